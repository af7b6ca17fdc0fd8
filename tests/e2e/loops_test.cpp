// Several plays in one process (--loops): the autoplay goes round again from the end panel, by retry
// and home in turn, and traces the process's memory at the end of every play.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/game_run.h"
#include "shell/scene_table.h"

namespace pm::e2e {
namespace {

TEST(Loops, TheEndPanelLeadsRoundAgainByRetryThenHome) {
    ASSERT_TRUE(sceneBuilt("13.DeliveryToShopScene")) << "station 13 is not built yet";
    // Starting at the shop keeps the first play short; the next two are the whole road.
    GameRun run = runGame({"--scene", "13.DeliveryToShopScene", "--loops", "3"},
                          {.timeout = std::chrono::seconds(60 + 2 * 40 * 14)});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();

    std::vector<Record> ends = run.where([](const Record& r) { return r.contains("play"); });
    ASSERT_EQ(ends.size(), 3u) << run.describe();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].value("play", 0L), static_cast<long>(i + 1));
        EXPECT_GT(ends[i].value("residentKiB", 0L), 0);
    }

    // Retry leads to the first station, home to the menu, each through the loading screen.
    const std::vector<SceneVisit> visits = run.visits();
    auto secondSceneAfter = [&](const Record& end) {
        auto next = std::find_if(visits.begin(), visits.end(),
                                 [&](const SceneVisit& v) { return v.frame > end.value("frame", 0L); });
        if (next == visits.end() || next->name != kLoadingScene || next + 1 == visits.end())
            return std::string();
        return (next + 1)->name;
    };
    EXPECT_EQ(secondSceneAfter(ends[0]), *sceneNameForNumber(1)) << run.describe();
    EXPECT_EQ(secondSceneAfter(ends[1]), *sceneNameForNumber(0)) << run.describe();
    const std::vector<std::string> scenes = run.scenes();
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "13.DeliveryToShopScene"), 3);

    Record done = run.autoplay().back();
    EXPECT_EQ(done.value("finished", false), true);
    EXPECT_NE(done.value("outcome", std::string()).find("3 times"), std::string::npos) << run.describe();
}

}  // namespace
}  // namespace pm::e2e
