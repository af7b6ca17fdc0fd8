// `playmill --check` as a release script runs it: every scene and prefab loads, and it says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

TEST(ContentCheck, EverySceneAndPrefabLoadsWithoutProblems) {
    GameRun run = runGame({"--check"});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.stdoutText;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        run.stdoutText, m, std::regex(R"(content check: (\d+) scenes? and (\d+) prefabs?, (\d+) problems?)")))
        << run.stdoutText;
    EXPECT_EQ(m[3].str(), "0") << run.stdoutText;

    // It must have looked at every file there is, not stopped early.
    auto count = [](const char* folder) {
        long n = 0;
        for (const auto& e :
             std::filesystem::directory_iterator(std::string(PLAYMILL_ASSET_DIR) + "/" + folder))
            n += e.path().extension() == ".json";
        return n;
    };
    EXPECT_EQ(std::stol(m[1]), count("scenes"));
    EXPECT_EQ(std::stol(m[2]), count("prefabs"));
}

}  // namespace
}  // namespace pm::e2e
