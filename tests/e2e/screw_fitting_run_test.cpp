// Station 8 through the real game binary: the autoplay fits every part with its screws and leaves for
// station 9 through the loading screen (the monkey's cases are in monkey_test.cpp).
#include <gtest/gtest.h>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

constexpr const char* kScene = "8.ScrewFittingScene";

bool solvedHere(const Record& r) {
    return r.value("kind", std::string()) == "autoplay" && r.value("solved", std::string()) == kScene;
}

TEST(ScrewFittingRun, AutoplayFitsEveryPartAndLeavesForStationNine) {
    ASSERT_TRUE(sceneBuilt(kScene));
    GameRun run = runGame({"--scene", kScene, "--autoplay"}, {.timeout = std::chrono::seconds(120)});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    std::vector<std::string> scenes = run.scenes();
    if (scenes.size() > 2) scenes.resize(2);  // then station 9 and on, as far as they are built
    EXPECT_EQ(scenes, (std::vector<std::string>{kScene, "LoadingScene"})) << run.describe();
    EXPECT_FALSE(run.where(solvedHere).empty()) << run.describe();
    auto drills = run.where([](const Record& r) {
        return r.value("kind", std::string()) == "sound" && r.value("clip", std::string()) == "screw_drill";
    });
    EXPECT_EQ(drills.size(), 2u * 11) << "a drill for each of the eleven holes and each of their screws";
    auto autoplay = run.autoplay();
    ASSERT_FALSE(autoplay.empty()) << run.describe();
    EXPECT_NE(autoplay.back().value("outcome", std::string()).find(autoplayOutcomeAfter(8)),
              std::string::npos)
        << autoplay.back().dump();
}

}  // namespace
}  // namespace pm::e2e
