/*
 * Checks which links may leave the game and how they are handed to the desktop. Most link tests
 * drive a UrlOpener built on FakeDesktop, which records the argument vectors instead of starting
 * programs, while the fixture collects log lines and trace records. The later tests use real
 * processes: they run small shell scripts, learn process ids or results through files in a
 * temporary folder, and poll until the expected state appears. The desktop test temporarily
 * replaces PATH, so it must put it back before it can return.
 */
#include "platform/app/url_opener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/app/trace.h"
#include "platform/core/log.h"

namespace pm {
namespace {

using Argv = std::vector<std::string>;

// storeWebPage puts the package name in place of {package}; the result is the page opened when no
// store app answers.
constexpr const char* kWebStore = "https://play.google.com/store/apps/details?id={package}";

// An opener that records what it would start, with a chosen answer to "is there a store app?".
struct FakeDesktop {
    std::vector<Argv> launched;
    std::vector<Argv> queried;
    // Stands for the output of the query: text names a handler, empty or blank text means there is
    // none, and nullopt means the query itself failed.
    std::optional<std::string> storeHandler = std::string("store.desktop\n");

    // Both functions capture this, so the desktop must outlive the opener made from it. Launching
    // always reports success, so a false from open() comes from the opener's own decision. The
    // tests read the lists as soon as open() returns, so with these functions the query has to be
    // finished by then.
    UrlOpener opener() {
        return UrlOpener(
            [this](const Argv& argv) {
                launched.push_back(argv);
                return true;
            },
            [this](const Argv& argv) {
                queried.push_back(argv);
                return storeHandler;
            });
    }
};

// Gathers what the opener logs and traces, so that a test can assert on both, including that
// nothing was written.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Trace::capture(&trace);
        // The former sink is kept so that TearDown can hand it back; the new one captures this and
        // must not remain installed after the fixture is gone.
        previousSink = setLogSink([this](std::string_view line) { logs.emplace_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogToStderr(true);
        // The trace vector is a member of the fixture, so capturing has to end before it is
        // destroyed.
        Trace::capture(nullptr);
        setLogSink(std::move(previousSink));
    }
    std::vector<std::string> logs;
    std::vector<nlohmann::json> trace;
    LogSink previousSink;
};

TEST_F(UrlOpenerTest, OnlyHttpsAndStoreLinksOpen) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.playmill.factory", true},
        {"HTTPS://example.com", true},
        {"https://example.com/a%20b?q=1&r=2#top", true},
        {"market://details?id=com.playmill.factory", true},
        {"market://details?id=", true},  // an empty package name opens the bare store link
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://example.com", false},
        {"ftp://example.com", false},
        {"intent://details?id=x#Intent;end", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=x; rm -rf", false},
        {"market://details?id=x;rm", false},
        {"market://details?id=x&referrer=y", false},
        {"market://search?q=dolls", false},
        {"market:details?id=x", false},
        {"market://details?id=1x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\nhttps://other.example", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://exa\tmple.com", false},
        {"https://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com\\@evil.example", false},
        {"https://play.google.com@evil.example/", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.com", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("url: " + c.url);
        // urlRefusal returns the reason, or an empty string for a link that may open.
        EXPECT_EQ(urlRefusal(c.url).empty(), c.allowed) << urlRefusal(c.url);

        // A new desktop per row starts with empty lists; logs and trace belong to the fixture and
        // have to be cleared by hand.
        FakeDesktop desktop;
        logs.clear();
        trace.clear();
        EXPECT_EQ(desktop.opener().open(c.url, kWebStore), c.allowed);
        if (c.allowed) {
            ASSERT_EQ(desktop.launched.size(), 1u);
            // Holds for the market rows too, because the default handler of FakeDesktop says that
            // a store app exists.
            EXPECT_EQ(desktop.launched[0], (Argv{"xdg-open", c.url}));
            EXPECT_TRUE(logs.empty());
        } else {
            EXPECT_TRUE(desktop.launched.empty());
            // The link is judged before the desktop is asked anything, so a refused store link
            // doesn't even cause a query.
            EXPECT_TRUE(desktop.queried.empty());
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0].find('\n'), std::string::npos) << "control bytes are escaped in the log";
            EXPECT_TRUE(trace.empty()) << "a refused link is not traced as opened";
        }
    }
}

// Characters a shell would act on reach the program as one untouched argument.
TEST_F(UrlOpenerTest, LinkIsOneArgumentPassedVerbatim) {
    // $, parentheses, single quotes, ';' and '*' are allowed in an https link, whereas the
    // backtick, double quote and backslash are refused in the table above.
    const std::string url = "https://example.com/?a=1&b=$(id)&c='x';d=*";
    ASSERT_EQ(urlRefusal(url), "");
    FakeDesktop desktop;
    EXPECT_TRUE(desktop.opener().open(url));
    ASSERT_EQ(desktop.launched.size(), 1u);
    EXPECT_EQ(desktop.launched[0], (Argv{"xdg-open", url}));
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["kind"], "url");
    EXPECT_EQ(trace[0]["url"], url);
}

TEST_F(UrlOpenerTest, StoreLinkFallsBackToTheWebPageWithoutAStoreApp) {
    const std::string market = "market://details?id=com.playmill.factory";
    const std::string web = "https://play.google.com/store/apps/details?id=com.playmill.factory";
    struct Case {
        const char* name;
        std::optional<std::string> handler;
        std::string expected;
    };
    // Only an answer with something other than white space counts as a store app; " \n" is treated
    // like an empty answer, and a failed query like no app.
    const std::vector<Case> cases = {
        {"store app present", "vending.desktop\n", market},
        {"empty answer", "", web},
        {"blank answer", " \n", web},
        {"query failed", std::nullopt, web},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        FakeDesktop desktop;
        desktop.storeHandler = c.handler;
        EXPECT_TRUE(desktop.opener().open(market, kWebStore));
        ASSERT_EQ(desktop.queried.size(), 1u);
        EXPECT_EQ(desktop.queried[0], (Argv{"xdg-mime", "query", "default", "x-scheme-handler/market"}));
        ASSERT_EQ(desktop.launched.size(), 1u);
        EXPECT_EQ(desktop.launched[0], (Argv{"xdg-open", c.expected}));
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_EQ(trace[0]["url"], c.expected);
        // The "requested" field appears only when the opened address differs from the link that
        // was asked for, so it marks the fallback in the trace.
        EXPECT_EQ(trace[0].contains("requested"), c.expected != market);
    }
}

TEST_F(UrlOpenerTest, StoreLinkWithoutAStoreAppOrAUsableWebPageOpensNothing) {
    // The page has to pass the https rule as well: these are an empty template, plain http, a
    // missing scheme, and a space that remains after the package name is filled in.
    for (const std::string pageTemplate : {"", "http://store.example/{package}", "store.example/{package}",
                                           "https://store.example/ {package}"}) {
        SCOPED_TRACE("template: " + pageTemplate);
        logs.clear();
        FakeDesktop desktop;
        // The query succeeds but names no app, which forces the opener to turn to the template.
        desktop.storeHandler = "";
        EXPECT_FALSE(desktop.opener().open("market://details?id=com.playmill.factory", pageTemplate));
        EXPECT_TRUE(desktop.launched.empty());
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST(StoreWebPage, FillsEveryPackageField) {
    EXPECT_EQ(storeWebPage(kWebStore, "com.a.b"), "https://play.google.com/store/apps/details?id=com.a.b");
    // Every occurrence is replaced, and a template without the field comes back unchanged, as the
    // next line shows.
    EXPECT_EQ(storeWebPage("https://s.example/{package}/{package}", "x"), "https://s.example/x/x");
    EXPECT_EQ(storeWebPage("https://s.example/", "x"), "https://s.example/");
    EXPECT_EQ(storeWebPage(kWebStore, ""), "https://play.google.com/store/apps/details?id=");
}

TEST(PackageName, StoreIdentifiers) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is one or more parts joined by single dots; each part starts with an ASCII letter and
    // goes on with letters, digits or underscores. "com.1example" fails at its second part. The
    // empty name is invalid here, although a store link with an empty id is let through above.
    const std::vector<Case> cases = {
        {"com.playmill.factory", true},
        {"a", true},
        {"Com.Example.Game", true},
        {"com.example_2.x9", true},
        {"com.ex_", true},
        {"", false},
        {".com.example", false},
        {"com.example.", false},
        {"com..example", false},
        {"1com.example", false},
        {"com.1example", false},
        {"_com.example", false},
        {"com._example", false},
        {"com.exa-mple", false},
        {"com example", false},
        {"com.example;rm", false},
        {"com/example", false},
        {"c\xc3\xb6m.example", false},
        {"com.example\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidPackageName(c.name), c.valid) << "'" << c.name << "'";
}

// The real process helpers, on programs every system has.
TEST(RunCaptured, ReturnsOutputAndGivesUpOnFailureOrTimeout) {
    // No shell is involved: ';' and "$(c)" come back as plain text, joined by echo with a space
    // and ended with a newline.
    EXPECT_EQ(runCaptured({"echo", "a;b", "$(c)"}), "a;b $(c)\n");
    EXPECT_EQ(runCaptured({"playmill-no-such-program"}), std::nullopt);
    // The program runs but exits with a failure status, which gives nullopt rather than an empty
    // output.
    EXPECT_EQ(runCaptured({"false"}), std::nullopt);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runCaptured({"sleep", "5"}, 100), std::nullopt);
    // Two seconds leave room for a slow machine, yet stay well below the five that waiting for
    // sleep to finish would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Whether `pid` is still a live process (an exited one not yet reaped by its new parent counts as gone).
bool running(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    // The program name stands in parentheses and may itself contain ')' or spaces, so the last ')'
    // is the reliable mark. In "123 (sleep) S 1" it is at index 10 and the state letter at 12. Z
    // is a zombie and X a dead process.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' &&
           stat[close + 2] != 'X';
}

// Polls every 10 ms and returns as soon as the condition holds, so a generous limit costs time
// only when a test fails. The condition is tried before the clock is looked at.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A file that doesn't exist reads as an empty string, so callers can wait for non-empty content
// without first checking that the file is there.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A temporary folder that is gone again when the test ends.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer that
        // lives until the result has been copied into path.
        std::string pattern = (std::filesystem::temp_directory_path() / "playmill-url-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// A helper that overruns its time is killed with what it started: a shell script's own children
// would otherwise go on running with nobody to stop them.
TEST(RunCaptured, ATimedOutHelperTakesItsChildrenWithIt) {
    TempDir dir;
    const auto pidFile = dir.path / "child";
    // The argument after the script becomes $0, here the pid file, and $! is the id of the
    // background sleep. The wait keeps the shell alive, so the 300 ms limit is what ends it.
    EXPECT_EQ(runCaptured({"sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile.string()}, 300),
              std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !slurp(pidFile).empty(); }));
    const pid_t child = static_cast<pid_t>(std::stol(slurp(pidFile)));
    // sleep would run for 30 seconds while waitUntil gives up after 10, so a child that is gone in
    // time was killed and did not simply finish.
    EXPECT_TRUE(waitUntil([&] { return !running(child); })) << "the helper's child " << child << " runs on";
    // Clears up after a failed expectation, so the sleep doesn't outlive the test.
    if (running(child)) ::kill(child, SIGKILL);
}

// On a desktop, asking for a store app runs beside the game: open() returns before the answer, and
// the answer still decides what opens.
TEST(DesktopOpener, StoreLinkNeverWaitsForTheStoreAppQuery) {
    TempDir dir;
    const auto gate = dir.path / "gate", opened = dir.path / "opened";
    // Writes an executable script under the name of a desktop tool. The stream is a temporary,
    // closed at the end of its statement, before the script can be run.
    auto script = [&](const char* name, const std::string& body) {
        const auto path = dir.path / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    };
    // The store app's name comes only once the test lets it, which it does after open() returned.
    script("xdg-mime", "while [ ! -e '" + gate.string() + "' ]; do sleep 0.01; done\necho store.desktop\n");
    // Writes to a side file and renames it, so that once the file named opened exists its content
    // is complete.
    script("xdg-open", "echo \"$1\" > '" + opened.string() + ".part' && mv '" + opened.string() + ".part' '" +
                           opened.string() + "'\n");
    // Copied into a string, because the pointer from getenv may not stay valid once setenv changes
    // the variable.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
    std::vector<nlohmann::json> trace;
    Trace::capture(&trace);

    const std::string market = "market://details?id=com.playmill.factory";
    // A default UrlOpener starts real programs, here the two scripts found first on PATH. The gate
    // is created only on the next line, so an open() that waited for the answer would be held up
    // by the script.
    EXPECT_TRUE(UrlOpener().open(market, kWebStore));
    std::ofstream(gate) << "go";
    EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(opened); }));
    EXPECT_EQ(slurp(opened), market + "\n") << "the store app's answer arrived after open() returned";

    // Capturing ends and PATH is restored before the ASSERT below, which could leave the test
    // early.
    Trace::capture(nullptr);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["url"], market);
    // The record carries the store link together with the page that would have replaced it.
    EXPECT_EQ(trace[0]["webPage"], "https://play.google.com/store/apps/details?id=com.playmill.factory");
}

TEST(SpawnDetached, StartsWithoutWaitingAndLeavesNoZombie) {
    setLogToStderr(false);
    // A program that can't be started is reported to the caller, even though nobody waits for a
    // started one to finish.
    EXPECT_FALSE(spawnDetached({"playmill-no-such-program", "x"}));
    setLogToStderr(true);

    // The child says who it is and exits. Reaped, it leaves /proc; a zombie would stay there.
    TempDir dir;
    const auto pidFile = dir.path / "pid";
    // $$ is the shell's own process id. Renaming the finished file means that stol below never
    // sees a half-written number.
    ASSERT_TRUE(
        spawnDetached({"sh", "-c", "echo $$ > \"$0.part\" && mv \"$0.part\" \"$0\"", pidFile.string()}));
    ASSERT_TRUE(waitUntil([&] { return !slurp(pidFile).empty(); }));
    const std::string proc = "/proc/" + std::to_string(std::stol(slurp(pidFile)));
    EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(proc); })) << proc << " was never reaped";
}

}  // namespace
}  // namespace pm
