// Opening links from the game: the store page ("market://details?id=PACKAGE") and https pages, and
// nothing else. Programs are started with an argument vector (posix_spawnp), never through a shell,
// so no character of a link can become a command.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// Starts argv[0] (looked up on PATH) with exactly these arguments and does not wait for it; false
// when it could not be started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
// Runs argv the same way and returns what it printed on stdout, or nullopt when it could not run,
// failed, or did not finish in time.
using CommandRunner = std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;

// The real ones. The started program is reaped by a waiting thread, so it never lingers as a zombie.
// runCaptured starts its program in a process group of its own, and one that overruns its time is
// killed with everything it started.
bool spawnDetached(const std::vector<std::string>& argv);
std::optional<std::string> runCaptured(const std::vector<std::string>& argv, int timeoutMs = 1000);

// A store identifier: dot-separated segments of ASCII letters, digits and underscores, each segment
// non-empty and starting with a letter ("com.example.game").
bool isValidPackageName(std::string_view name);

// Text from a file or a link as it may appear in a log line: control and non-ASCII bytes escaped as
// \xNN, so no byte of it can split or garble the line; long ones shortened.
std::string printable(std::string_view text);

// Why `url` may not be opened, or an empty string when it may. Allowed: "https://HOST..." and
// "market://details?id=PACKAGE" (PACKAGE valid or empty, the bare store link); printable ASCII only.
std::string urlRefusal(std::string_view url);

// `pageTemplate` with every "{package}" replaced by `package`.
std::string storeWebPage(std::string_view pageTemplate, std::string_view package);

class UrlOpener {
  public:
    // Uses the desktop's xdg-open and xdg-mime. A store link is handed to a thread of its own, which
    // asks for a store app and opens the link or the web store page: open() never waits for it.
    UrlOpener();
    UrlOpener(Launcher launcher, CommandRunner runner);
    // Starts nothing and behaves as if a store app were installed: headless runs trace each link
    // exactly as the game asked for it, and never pop up a browser.
    static UrlOpener offline();

    // Opens `url` if it is allowed (a refusal is logged). A market: link opens in the store app when
    // the desktop has one; otherwise the web store page from `storeWebTemplate` ("...?id={package}")
    // opens instead, and with no template nothing opens. Every link opened is traced ("url"); the
    // desktop's store links are traced as asked for, with the web page that stands in for a missing
    // store app ("webPage"), and true means handed over.
    bool open(std::string_view url, std::string_view storeWebTemplate = {}) const;

  private:
    Launcher launcher_;
    CommandRunner runner_;
    bool onDesktop_ = false;
};

}  // namespace pm
