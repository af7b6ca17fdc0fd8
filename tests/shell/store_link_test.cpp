// The store page link: only a store identifier goes into it, and a refused one is logged escaped.
#include "shell/store_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "support/log_capture.h"

namespace pm {
namespace {

// Gives openStoreLink two package names containing control characters and then a plain one, with
// an opener that only records, to check that the first two are logged and launch nothing while the
// third opens the store page.
struct Opened {
    std::vector<std::vector<std::string>> launched;
};

TEST(StoreLink, RefusedPackageNameIsLoggedOnOneEscapedLine) {
    Opened opened;
    Application::setUrlOpener(UrlOpener(
        [&](const std::vector<std::string>& argv) {
            opened.launched.push_back(argv);
            return true;
        },
        [](const std::vector<std::string>&) { return std::optional<std::string>("store.desktop\n"); }));
    testing::LogCapture log;

    EXPECT_FALSE(
        openStoreLink("com.example\nurl: opened https://evil.example", "https://s.example/{package}"));
    EXPECT_FALSE(openStoreLink("com.\x1b[2Jexample", ""));
    ASSERT_EQ(log.lines.size(), 2u);
    // The line break appears as the four characters \x0a, so the text after it cannot pass for a
    // log line of its own.
    EXPECT_NE(log.lines[0].find("'com.example\\x0aurl: opened https://evil.example'"), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[1].find("'com.\\x1b[2Jexample'"), std::string::npos) << log.lines[1];
    EXPECT_TRUE(opened.launched.empty());

    EXPECT_TRUE(openStoreLink("com.playmill.factory", "https://s.example/{package}"));
    ASSERT_EQ(opened.launched.size(), 1u);
    // The opener's query reports a store app, so the market link is used and the web template is
    // left aside.
    EXPECT_EQ(opened.launched[0],
              (std::vector<std::string>{"xdg-open", "market://details?id=com.playmill.factory"}));
    // The opener is application-wide and its callback refers to the local opened, so it is
    // replaced before that object goes out of scope.
    Application::setUrlOpener(UrlOpener::offline());
}

}  // namespace
}  // namespace pm
