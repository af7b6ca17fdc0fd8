// The two mould stations through the real game binary: the autoplay plays station 5 into station 6
// and on to station 7's loading screen, and after a monkey's random play it still finishes each.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

using Strings = std::vector<std::string>;

// The kind is tested first, so clip and mode are read only from sound records.
bool loopOf(const Record& r, const std::string& clip) {
    return r.value("kind", std::string()) == "sound" && r.value("clip", std::string()) == clip &&
           r.value("mode", std::string()) == "loop";
}

TEST(MouldStations, AutoplayCoolsThenEmptiesTheMouldsAndGoesOnToStationSeven) {
    ASSERT_TRUE(sceneBuilt("6.0.MouldCoolingScene") && sceneBuilt("6.1.MouldPouringOutScene"));
    GameRun run =
        runGame({"--scene", "6.0.MouldCoolingScene", "--autoplay"}, {.timeout = std::chrono::seconds(120)});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    Strings scenes = run.scenes();
    // A shorter list is left as it is and fails the comparison below; a longer one is judged by
    // its first four names.
    if (scenes.size() > 4) scenes.resize(4);  // then station 7's scene, once it is built
    ASSERT_EQ(scenes,
              (Strings{"6.0.MouldCoolingScene", "LoadingScene", "6.1.MouldPouringOutScene", "LoadingScene"}))
        << run.describe();

    auto visits = run.visits();
    // Guards the fixed indices below: visit 0 is the cooling, visit 2 the pouring out, and 1 and 3
    // are the loading screens after them.
    ASSERT_GE(visits.size(), 4u);
    auto loops = [](const SceneVisit& v, const std::string& clip) {
        long n = 0;
        // The bool counts as 0 or 1.
        for (const Record& r : v.records) n += loopOf(r, clip);
        return n;
    };
    EXPECT_EQ(loops(visits[0], "cooling_machine"), 3) << "one cooling per mould";
    EXPECT_EQ(loops(visits[2], "robot_gripper"), 3) << "one grip per mould";
    auto autoplay = run.autoplay();
    ASSERT_FALSE(autoplay.empty()) << run.describe();
    const Record& verdict = autoplay.back();
    // The last autoplay record carries the verdict. The expected words follow the scene files:
    // "(scene number 7)" while station 7 has none, a later number or "played to the end" once it
    // has.
    EXPECT_NE(verdict.value("outcome", std::string()).find(autoplayOutcomeAfter(6)), std::string::npos)
        << verdict.dump();
}

struct MonkeyCase {
    const char* scene;
    const char* seed;
};
// GoogleTest finds this by argument type and uses it to print the parameter in failure messages.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed;
}
// Parameter names may hold only letters, digits and underscores, so the dots go:
// "6.0.MouldCoolingScene" with seed "7" becomes "60MouldCoolingScene_seed7". The seed keeps two
// cases of one scene apart, since names must be unique in a suite.
std::string caseName(const testing::TestParamInfo<MonkeyCase>& info) {
    std::string name;
    for (char c : std::string(info.param.scene))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_seed" + info.param.seed;
}

class MouldStationsMonkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(MouldStationsMonkey, ThenTheAutoplayFinishesTheStation) {
    const MonkeyCase& c = GetParam();
    // The monkey plays 900 frames before the autoplay takes over from whatever state it finds.
    GameRun run = runGame({"--scene", c.scene, "--monkey", c.seed, "--monkey-frames", "900", "--autoplay"},
                          {.timeout = std::chrono::seconds(150), .window = "480x270"});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    // Looks for the record that names this scene as solved, not at the last verdict, because the
    // autoplay may go on into later scenes.
    EXPECT_FALSE(run.where([&](const Record& r) {
                        return r.value("kind", std::string()) == "autoplay" &&
                               r.value("solved", std::string()) == c.scene;
                    })
                     .empty())
        << "the autoplay did not solve " << c.scene << "\n"
        << run.describe();
}

// 7 cools or empties every mould itself, leaving only the next button; 13 leaves some to do.
INSTANTIATE_TEST_SUITE_P(Stations, MouldStationsMonkey,
                         testing::Values(MonkeyCase{"6.0.MouldCoolingScene", "7"},
                                         MonkeyCase{"6.0.MouldCoolingScene", "13"},
                                         MonkeyCase{"6.1.MouldPouringOutScene", "7"},
                                         MonkeyCase{"6.1.MouldPouringOutScene", "13"}),
                         caseName);

}  // namespace
}  // namespace pm::e2e
