// The seed of the game's random numbers, as the real binary's trace reports it: windowed play draws a
// new one each time; --seed and headless runs repeat theirs.
#include <gtest/gtest.h>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

using Seeds = std::vector<std::uint64_t>;

// The seeds of two runs in a row.
Seeds twoRuns(const std::vector<std::string>& args, bool headless) {
    RunOptions options;
    options.headless = headless;  // windowed, on the harness's offscreen video driver
    Seeds out;
    for (int i = 0; i < 2; ++i) {
        GameRun run = runGame(args, options);
        EXPECT_EQ(run.exitCode, 0) << run.describe();
        auto starts = run.ofKind("start");
        EXPECT_EQ(starts.size(), 1u) << run.describe();
        out.push_back(starts.empty() ? 0 : starts[0].value("seed", std::uint64_t{0}));
    }
    return out;
}

TEST(GameSeed, WindowedPlayDrawsItsOwnWhileSeededAndHeadlessRunsRepeat) {
    Seeds windowed = twoRuns({"--frames", "2"}, false);
    EXPECT_NE(windowed[0], windowed[1]) << "two windowed games play differently";
    EXPECT_NE(windowed[0], 1u);

    EXPECT_EQ(twoRuns({"--frames", "2"}, true), (Seeds{1, 1}));
    EXPECT_EQ(twoRuns({"--frames", "2", "--seed", "77"}, false), (Seeds{77, 77}));
    EXPECT_EQ(twoRuns({"--frames", "2", "--seed", "77"}, true), (Seeds{77, 77}));
}

}  // namespace
}  // namespace pm::e2e
