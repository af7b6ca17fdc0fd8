#include "platform/app/url_opener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/app/trace.h"
#include "platform/core/log.h"

extern char** environ;

namespace pm {

namespace {

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::size_t kMaxUrlLength = 2048;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters a URL may hold (RFC 3986: unreserved, reserved and '%').
bool isUrlChar(char c) {
    if (isLetter(c) || isDigit(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// argv as posix_spawn wants it; the strings must outlive the call.
std::vector<char*> argvPointers(std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Children start with default signal handling and nothing blocked, whatever the game set up. A child
// that leads a process group of its own can be stopped together with everything it started.
struct SpawnAttributes {
    posix_spawnattr_t attr;
    explicit SpawnAttributes(bool ownGroup = false) {
        posix_spawnattr_init(&attr);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (ownGroup) {
            posix_spawnattr_setpgroup(&attr, 0);
            flags |= POSIX_SPAWN_SETPGROUP;
        }
        posix_spawnattr_setflags(&attr, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

void waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// posix_spawnp of argv; a page starts no programs (its links open in a tab: platform/app/browser_page.h).
int startProgram(pid_t* pid, std::vector<char*>& argv, const posix_spawn_file_actions_t& actions,
                 const posix_spawnattr_t& attributes) {
#ifdef __EMSCRIPTEN__
    (void)pid, (void)argv, (void)actions, (void)attributes;
    return ENOSYS;
#else
    return posix_spawnp(pid, argv[0], &actions, &attributes, argv.data(), environ);
#endif
}

// Starts argv and reaps it on a thread of its own; an empty string, or why it could not start.
std::string spawnAndReap(const std::vector<std::string>& argv) {
    if (argv.empty()) return "nothing to start";
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = argvPointers(args);
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    SpawnAttributes attributes;
    pid_t pid = 0;
    const int rc = startProgram(&pid, pointers, files.actions, attributes.attr);
    if (rc != 0) return "cannot start " + argv[0] + " (" + std::strerror(rc) + ")";
    // Waiting on this one pid (rather than ignoring SIGCHLD) leaves every other child's exit status
    // to whoever started it.
    std::thread([pid] { waitFor(pid); }).detach();
    return {};
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
    const std::string failure = spawnAndReap(argv);
    if (!failure.empty()) logLine("url: " + failure);
    return failure.empty();
}

std::optional<std::string> runCaptured(const std::vector<std::string>& argv, int timeoutMs) {
    if (argv.empty()) return std::nullopt;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = argvPointers(args);
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    SpawnAttributes attributes(/*ownGroup=*/true);
    pid_t pid = 0;
    const int rc = startProgram(&pid, pointers, files.actions, attributes.attr);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string output;
    bool finished = false;
    while (!finished) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[1024];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            finished = true;  // end of output (or an error, which ends it just the same)
        } else if (output.size() < 65536) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipeFds[0]);
    // A helper that overran is stopped with everything it started (a shell script's own children
    // would otherwise run on). The group is signalled before the leader is reaped, so its id cannot
    // have been reused.
    if (!finished) ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

std::string printable(std::string_view url) {
    std::string out;
    for (const char c : url.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

bool isValidPackageName(std::string_view name) {
    if (name.empty()) return false;
    bool segmentStart = true;
    for (const char c : name) {
        if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
        } else if (c == '.') {
            segmentStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    return !segmentStart;  // no trailing dot
}

std::string urlRefusal(std::string_view url) {
    if (url.empty()) return "empty";
    if (url.size() > kMaxUrlLength) return "longer than " + std::to_string(kMaxUrlLength) + " characters";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return "contains a space, a control character or a non-ASCII byte";
        if (!isUrlChar(c)) return std::string("contains '") + c + "'";
    }
    if (startsWithNoCase(url, "https:")) {
        if (!startsWithNoCase(url, "https://")) return "an https link must start with https://";
        const std::string_view rest = url.substr(8);
        const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (authority.empty()) return "no host";
        // "https://store.example@elsewhere/" would really go to "elsewhere".
        if (authority.find('@') != std::string_view::npos) return "user information in the host";
        return {};
    }
    if (startsWithNoCase(url, "market:")) {
        if (!startsWithNoCase(url, kMarketPrefix)) return "a store link must be market://details?id=PACKAGE";
        const std::string_view package = url.substr(kMarketPrefix.size());
        if (!package.empty() && !isValidPackageName(package)) return "not a package name after id=";
        return {};
    }
    return "only https: and market: links are opened";
}

std::string storeWebPage(std::string_view pageTemplate, std::string_view package) {
    constexpr std::string_view kField = "{package}";
    std::string page;
    std::size_t from = 0;
    for (std::size_t at; (at = pageTemplate.find(kField, from)) != std::string_view::npos;
         from = at + kField.size()) {
        page.append(pageTemplate.substr(from, at - from));
        page.append(package);
    }
    page.append(pageTemplate.substr(from));
    return page;
}

UrlOpener::UrlOpener()
    : UrlOpener(spawnDetached, [](const std::vector<std::string>& argv) { return runCaptured(argv); }) {
    onDesktop_ = true;
}

UrlOpener::UrlOpener(Launcher launcher, CommandRunner runner)
    : launcher_(std::move(launcher)), runner_(std::move(runner)) {}

UrlOpener UrlOpener::offline() {
    return UrlOpener(
        [](const std::vector<std::string>&) { return true; },
        [](const std::vector<std::string>&) { return std::optional<std::string>("store.desktop\n"); });
}

namespace {

const std::vector<std::string> kStoreAppQuery = {"xdg-mime", "query", "default", "x-scheme-handler/market"};

bool hasStoreApp(const std::optional<std::string>& answer) {
    return answer && !trimmed(*answer).empty();
}

// The web store page for a market: link, or an empty string with the log line that says why none.
std::string webStorePage(std::string_view url, std::string_view storeWebTemplate, std::string& whyNone) {
    if (storeWebTemplate.empty()) {
        whyNone = "url: no app opens store links and no web store page is set; not opening \"" +
                  std::string(url) + "\"";
        return {};
    }
    std::string page = storeWebPage(storeWebTemplate, url.substr(kMarketPrefix.size()));
    const std::string pageRefusal = urlRefusal(page);
    if (!pageRefusal.empty() || !startsWithNoCase(page, "https://")) {
        whyNone = "url: refused the web store page \"" + printable(page) +
                  "\": " + (pageRefusal.empty() ? "not an https link" : pageRefusal);
        return {};
    }
    return page;
}

// The desktop's part of a store link, on a thread of its own: asking for a store app may take up to a
// second, and the game's frame never waits for it. Nothing here touches the log or the trace (they
// belong to the main thread); what goes wrong is written to stderr.
void openStoreLinkOnDesktop(std::string url, std::string page, std::string whyNoPage) {
    std::thread([url = std::move(url), page = std::move(page), whyNoPage = std::move(whyNoPage)] {
        const std::string& target = hasStoreApp(runCaptured(kStoreAppQuery)) ? url : page;
        if (target.empty()) {
            std::fprintf(stderr, "%s\n", whyNoPage.c_str());
            return;
        }
        if (const std::string failure = spawnAndReap({"xdg-open", target}); !failure.empty())
            std::fprintf(stderr, "url: %s\n", failure.c_str());
    }).detach();
}

}  // namespace

bool UrlOpener::open(std::string_view url, std::string_view storeWebTemplate) const {
    const std::string refusal = urlRefusal(url);
    if (!refusal.empty()) {
        logLine("url: refused to open \"" + printable(url) + "\": " + refusal);
        return false;
    }
    std::string target(url);
    if (startsWithNoCase(url, "market:")) {
        std::string whyNoPage;
        const std::string page = webStorePage(url, storeWebTemplate, whyNoPage);
        if (onDesktop_) {
            nlohmann::json fields = {{"url", target}};
            if (!page.empty()) fields["webPage"] = page;
            Trace::write("url", std::move(fields));
            openStoreLinkOnDesktop(target, page, whyNoPage);
            return true;
        }
        if (!hasStoreApp(runner_ ? runner_(kStoreAppQuery) : std::nullopt)) {
            if (page.empty()) {
                logLine(whyNoPage);
                return false;
            }
            target = page;
        }
    }
    nlohmann::json fields = {{"url", target}};
    if (target != url) fields["requested"] = std::string(url);
    Trace::write("url", std::move(fields));
    return launcher_ && launcher_({"xdg-open", target});
}

}  // namespace pm
