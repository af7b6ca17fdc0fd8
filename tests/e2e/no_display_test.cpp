// A windowed run of the real binary on a machine without a display: it says so and stops, unless
// SDL_VIDEODRIVER asked for a driver that shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

constexpr const char* kNoDisplay = "no display found";

// A child without any display: the parent's (a desktop, xvfb-run) must not leak in, nor ctest's
// SDL_VIDEODRIVER=offscreen unless a case puts it back.
RunOptions windowedWithoutDisplay(std::optional<std::string> videoDriver) {
    RunOptions o;
    o.headless = false;
    o.timeout = std::chrono::seconds(30);
    o.environment = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", videoDriver}};
    return o;
}

// SDL can draw straight on a graphics card from a text console; such a machine has a screen after all.
bool consoleGraphicsReachable() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("card", 0) == 0) return true;
    return false;
}

TEST(NoDisplay, AWindowedRunSaysSoAndStopsAtOnce) {
    if (consoleGraphicsReachable()) GTEST_SKIP() << "/dev/dri has a graphics card SDL may draw on";
    GameRun run = runGame({"--frames", "30"}, windowedWithoutDisplay(std::nullopt));
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_NE(run.exitCode, 0) << run.describe();
    EXPECT_NE(run.stderrText.find(kNoDisplay), std::string::npos) << run.describe();
    EXPECT_NE(run.stderrText.find("--headless"), std::string::npos) << "the way out is named";
    EXPECT_TRUE(run.scenes().empty()) << "not a single scene runs unseen";
    EXPECT_EQ(run.stderrText.rfind(kNoDisplay, 0), 0u) << "the game's line comes first:\n" << run.stderrText;
}

// Without a runtime folder no Wayland display can be reached, and its library's complaint about it
// would come before the game's own line.
TEST(NoDisplay, NoOtherLibrarysComplaintComesFirst) {
    if (consoleGraphicsReachable()) GTEST_SKIP() << "/dev/dri has a graphics card SDL may draw on";
    RunOptions o = windowedWithoutDisplay(std::nullopt);
    o.environment.push_back({"XDG_RUNTIME_DIR", std::nullopt});
    GameRun run = runGame({"--frames", "30"}, o);
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_NE(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.stderrText.find("XDG_RUNTIME_DIR"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.rfind(kNoDisplay, 0), 0u) << run.stderrText;
}

TEST(NoDisplay, AStandInDriverThatWasAskedForStillRuns) {
    for (const char* driver : {"offscreen", "dummy", "x11,offscreen"}) {
        SCOPED_TRACE(driver);
        GameRun run = runGame({"--frames", "30"}, windowedWithoutDisplay(driver));
        ASSERT_TRUE(run.exitedNormally()) << run.describe();
        EXPECT_EQ(run.exitCode, 0) << run.describe();
        EXPECT_EQ(run.stderrText.find(kNoDisplay), std::string::npos) << run.describe();
        EXPECT_FALSE(run.scenes().empty()) << run.describe();
    }
}

}  // namespace
}  // namespace pm::e2e
