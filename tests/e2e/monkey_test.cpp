// Random presses, drags, holds and back keys (--monkey SEED) against the real game: whatever a child
// does, the game neither crashes nor stops by itself, and afterwards the autoplay can still finish the
// station, so no tap sequence leaves a station stuck.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

struct MonkeyCase {
    const char* scene;
    const char* seed;
};
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed;
}

// "2.WastePlasticCollectionScene", "4" -> "2WastePlasticCollectionScene_seed4"
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char c : std::string(info.param.scene))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_seed" + info.param.seed;
}

constexpr long kMonkeyFrames = 3000;  // 50 s of play
// Frames drawn on the way (a headless run draws nothing else), early enough for every run below.
const std::vector<long> kDrawn = {300, 1000, 1700};

bool quitRecord(const Record& r) {
    return r.value("kind", std::string()) == "quit";
}

class Monkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(Monkey, PlaysWithoutCrashing) {
    ASSERT_TRUE(sceneBuilt(GetParam().scene)) << GetParam().scene << " is not built yet";
    GameRun run = runGame(
        {"--scene", GetParam().scene, "--monkey", GetParam().seed, "--frames", std::to_string(kMonkeyFrames)},
        {.timeout = std::chrono::seconds(120), .window = "480x270", .drawFrames = kDrawn});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.malformedTraceLines.empty());
    EXPECT_EQ(run.screenshots, static_cast<int>(kDrawn.size()));
    ASSERT_FALSE(run.trace.empty()) << run.describe();
    ASSERT_FALSE(run.scenes().empty());
    EXPECT_EQ(run.scenes().front(), GetParam().scene);

    // The run ends in order: all its frames, or earlier only through the exit dialog's quit.
    const Record& last = run.trace.back();
    ASSERT_EQ(last.value("kind", std::string()), "exit") << run.describe();
    if (run.where(quitRecord).empty()) {
        EXPECT_EQ(last.value("frames", 0L), kMonkeyFrames) << run.describe();
    }
}

// Seeds that take the game different ways (checked when they were picked):
// - menu: 8 and 12 each meet the grown-ups' gate once (it holds) and go on to station 1, 118 goes on
//   without meeting it;
// - station 1: 4 never drives the truck in, 36 drives it in and picks bottles up, 47 also loads one;
// - station 13: 6 delivers, goes home and on into station 1, 16 delivers and presses the end panel's
//   rate button (the gate holds), 21 drives in stops and starts and never arrives.
INSTANTIATE_TEST_SUITE_P(Menu, Monkey,
                         testing::Values(MonkeyCase{"1.MainScene", "8"}, MonkeyCase{"1.MainScene", "12"},
                                         MonkeyCase{"1.MainScene", "118"}),
                         caseName<MonkeyCase>);
INSTANTIATE_TEST_SUITE_P(Collection, Monkey,
                         testing::Values(MonkeyCase{"2.WastePlasticCollectionScene", "4"},
                                         MonkeyCase{"2.WastePlasticCollectionScene", "36"},
                                         MonkeyCase{"2.WastePlasticCollectionScene", "47"}),
                         caseName<MonkeyCase>);
// Station 4: 7 taps nothing that answers, 19 opens all three valves one by one.
INSTANTIATE_TEST_SUITE_P(Filling, Monkey,
                         testing::Values(MonkeyCase{"5.MoldFillingScene", "7"},
                                         MonkeyCase{"5.MoldFillingScene", "19"}),
                         caseName<MonkeyCase>);
INSTANTIATE_TEST_SUITE_P(Delivery, Monkey,
                         testing::Values(MonkeyCase{"13.DeliveryToShopScene", "6"},
                                         MonkeyCase{"13.DeliveryToShopScene", "16"},
                                         MonkeyCase{"13.DeliveryToShopScene", "21"}),
                         caseName<MonkeyCase>);

// The monkey first (no back key, so it cannot leave through the exit dialog), then the autoplay,
// which must finish the station from whatever state the monkey left. Every station's cases are in
// the one table below.
struct ThenAutoplayCase {
    const char* scene;
    const char* seed;
    long monkeyFrames;
};
void PrintTo(const ThenAutoplayCase& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed << " for " << c.monkeyFrames << " frames";
}

class MonkeyThenAutoplay : public testing::TestWithParam<ThenAutoplayCase> {};

TEST_P(MonkeyThenAutoplay, FinishesTheStation) {
    const ThenAutoplayCase& c = GetParam();
    ASSERT_TRUE(sceneBuilt(c.scene)) << c.scene << " is not built yet";
    GameRun run = runGame({"--scene", c.scene, "--monkey", c.seed, "--monkey-frames",
                           std::to_string(c.monkeyFrames), "--autoplay"},
                          {.timeout = std::chrono::seconds(150), .window = "480x270"});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.where(quitRecord).empty()) << "the monkey quit the game";
    EXPECT_EQ(run.scenes().front(), c.scene);

    auto autoplay = run.autoplay();
    ASSERT_FALSE(autoplay.empty()) << run.describe();
    EXPECT_GE(autoplay.front().value("frame", 0L), c.monkeyFrames)
        << "the autoplay started before the monkey ended";
    EXPECT_FALSE(run.where([&](const Record& r) {
                        return r.value("kind", std::string()) == "autoplay" &&
                               r.value("solved", std::string()) == c.scene;
                    })
                     .empty())
        << "the autoplay did not solve " << c.scene << "\n"
        << run.describe();
    const Record& verdict = autoplay.back();
    ASSERT_TRUE(verdict.contains("finished")) << run.describe();
    EXPECT_EQ(verdict.value("finished", false), true) << verdict.dump();
    const std::optional<int> number = sceneNumberOf(c.scene);
    ASSERT_TRUE(number) << c.scene << " is not in the scene table";
    EXPECT_NE(verdict.value("outcome", std::string()).find(autoplayOutcomeAfter(*number)), std::string::npos)
        << verdict.dump();
}

// Station 1: 36 leaves the truck arrived with a bottle picked up, 47 with one bottle loaded.
// Station 4: 11 leaves one valve open, 19 all three with the machines waiting.
// Stations 5 (cooling) and 6 (pouring out): 7 cools or empties every mould itself, leaving only the
// next button; 13 leaves some to do.
// Station 7: 7 taps the cutting machine once, so the autoplay starts from the glue step.
// Station 8: 3 drills and screws the first arm itself, 17 leaves it drilled with the nail machine due,
// 7 taps nothing that is due.
// Station 9: 12 picks the first part up and lets it go back onto the belt.
// Station 10: 3 dresses the first doll, sends it on and starts on the second.
// Station 11: 7 brings the first doll under the machine and leaves it unpacked.
// Station 12: 7 lets the first boxed doll go back once and then drops it into the carton.
// Station 13: 9 leaves the truck part of the way, 23 has delivered and the end panel is up.
INSTANTIATE_TEST_SUITE_P(Stations, MonkeyThenAutoplay,
                         testing::Values(ThenAutoplayCase{"2.WastePlasticCollectionScene", "36", 900},
                                         ThenAutoplayCase{"2.WastePlasticCollectionScene", "47", 1500},
                                         ThenAutoplayCase{"5.MoldFillingScene", "11", 1500},
                                         ThenAutoplayCase{"5.MoldFillingScene", "19", 1500},
                                         ThenAutoplayCase{"6.0.MouldCoolingScene", "7", 900},
                                         ThenAutoplayCase{"6.0.MouldCoolingScene", "13", 900},
                                         ThenAutoplayCase{"6.1.MouldPouringOutScene", "7", 900},
                                         ThenAutoplayCase{"6.1.MouldPouringOutScene", "13", 900},
                                         ThenAutoplayCase{"7.FaceFittingScene", "7", 900},
                                         ThenAutoplayCase{"8.ScrewFittingScene", "3", 900},
                                         ThenAutoplayCase{"8.ScrewFittingScene", "17", 900},
                                         ThenAutoplayCase{"8.ScrewFittingScene", "7", 900},
                                         ThenAutoplayCase{"9.DollAssemblingScene", "12", 900},
                                         ThenAutoplayCase{"10.DollDressupScene", "3", 900},
                                         ThenAutoplayCase{"11.PackingDollScene", "7", 900},
                                         ThenAutoplayCase{"12.LoadingDollToTruckScene", "7", 900},
                                         ThenAutoplayCase{"13.DeliveryToShopScene", "9", 900},
                                         ThenAutoplayCase{"13.DeliveryToShopScene", "23", 900}),
                         caseName<ThenAutoplayCase>);

}  // namespace
}  // namespace pm::e2e
