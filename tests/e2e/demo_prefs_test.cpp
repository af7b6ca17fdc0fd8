// Runs that play by themselves must leave a family's settings as they were: without --prefs they keep
// theirs in a temporary folder of their own, gone when they end. A run by a player still saves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

namespace fs = std::filesystem;

TEST(DemoRunPrefs, OnlyAPlayersOwnRunWritesTheUserFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool userFolder;  // the player's own preference folder is used
        bool writes;      // the run saves answers (the autoplay accepts the terms)
    };
    const std::vector<Case> cases = {
        {"a screenshot run", {"--frames", "240", "--screenshot", "menu.png@230"}, false, false},
        {"a monkey run", {"--frames", "240", "--monkey", "3"}, false, false},
        {"an autoplay run", {"--frames", "900", "--autoplay"}, false, true},
        {"a player's run", {"--frames", "240"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pattern = (fs::temp_directory_path() / "playmill-demo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path work = pattern;
        fs::create_directories(work / "tmp");
        fs::create_directories(work / "data");
        RunOptions o;
        o.givePrefs = false;
        o.environment = {{"XDG_DATA_HOME", (work / "data").string()},
                         {"HOME", work.string()},
                         {"TMPDIR", (work / "tmp").string()}};
        std::vector<std::string> args = c.args;
        for (auto& a : args)
            if (a == "menu.png@230") a = (work / "menu.png").string() + "@230";
        GameRun run = runGame(args, o);
        ASSERT_TRUE(run.exitedNormally()) << run.describe();
        if (c.writes) {
            EXPECT_FALSE(run.prefWrites().empty()) << run.describe();
        }
        EXPECT_EQ(fs::exists(work / "data/Playmill Studio/Playmill"), c.userFolder);
        EXPECT_TRUE(fs::is_empty(work / "tmp")) << "the temporary folder goes with the run";
        fs::remove_all(work);
    }
}

}  // namespace
}  // namespace pm::e2e

namespace pm::e2e {
namespace {

// A self-playing run that cannot start (no display) makes no folder at all.
TEST(DemoRunPrefs, AFailedStartLeavesNoFolder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("card", 0) == 0)
            GTEST_SKIP() << "SDL may draw on /dev/dri";
    std::string pattern = (fs::temp_directory_path() / "playmill-demo-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path work = pattern;
    RunOptions o;
    o.headless = false;
    o.givePrefs = false;
    o.environment = {{"DISPLAY", std::nullopt},         {"WAYLAND_DISPLAY", std::nullopt},
                     {"SDL_VIDEODRIVER", std::nullopt}, {"XDG_DATA_HOME", (work / "data").string()},
                     {"HOME", work.string()},           {"TMPDIR", work.string()}};
    GameRun run = runGame({"--autoplay"}, o);
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_NE(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(fs::is_empty(work)) << "neither a temporary nor a user folder";
    fs::remove_all(work);
}

}  // namespace
}  // namespace pm::e2e
