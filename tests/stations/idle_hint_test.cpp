// Idle hints over the real scenes: after four seconds without a touch a hand shows the gesture the
// station's solver would make next, a trace line of kind "hint" names it, a line is spoken with it,
// and the next touch takes the hand away. The solver's own player then confirms the place: its first
// press lands where the hand pointed.
#include <cmath>

#include "shell/audio_settings.h"
#include "shell/scene_table.h"
#include "stations/common/idle_hints.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr int kIdleFrames = static_cast<int>(IdleHints::kIdleSeconds * 60);
constexpr float kNearPixels = 40;  // the hand and the press aim at the same spot, give or take

class IdleHintTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        IdleHints::install(engine());
    }
    IdleHints& hints() { return *IdleHints::current(); }

    // Steps until the first hint line since `from`; null when none comes within `frames`.
    const nlohmann::json* waitForHint(std::size_t from, int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            for (std::size_t k = from; k < trace.size(); ++k)
                if (trace[k]["kind"] == "hint") return &trace[k];
        }
        return nullptr;
    }
    // Lets the solver's player act until it first presses; where it pressed, or nothing.
    std::optional<Vec2> solverPress(int frames) {
        AutoplayDriver driver;
        for (int i = 0; i < frames; ++i) {
            driver.beforeStep(engine(), frame());
            step();
            if (engine().input.pressedThisFrame()) return engine().input.position();
        }
        return std::nullopt;
    }
};

class EveryStation : public IdleHintTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryStation, AfterFourIdleSecondsTheHandShowsTheSolversNextMoveUntilATouch) {
    const std::string scene = *sceneNameForNumber(GetParam());
    open(scene);
    // Whatever the station does by itself first (a belt, a truck), the hint waits for a quiet child.
    const std::size_t before = trace.size();
    const long opened = frame();
    const nlohmann::json* line = waitForHint(before, 40 * 60);
    ASSERT_NE(line, nullptr) << "no idle hint in " << scene;
    EXPECT_GE((*line)["frame"].get<long>() - opened, kIdleFrames);
    EXPECT_EQ((*line)["scene"], scene);
    const std::string gesture = (*line)["gesture"];
    EXPECT_FALSE((*line)["points"].empty());

    // It is said, too, and the station's own line was said at its start.
    auto clips = clipsSince(opened);
    EXPECT_NE(std::find(clips.begin(), clips.end(), IdleHints::startLineClip(GetParam())), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "hint_" + gesture), clips.end());

    // The hand goes on showing it, gently, while the child waits.
    ASSERT_TRUE(hints().shown());
    auto path = hints().shownPath();
    ASSERT_TRUE(path);
    step(static_cast<int>(kHandCycleSeconds * 60 * 1.5f));
    ASSERT_TRUE(hints().shown()) << "the hint stopped by itself";

    // The solver's first press lands on the hand's first point, and takes the hand away.
    auto press = solverPress(10 * 60);
    ASSERT_TRUE(press) << "the solver never pressed";
    Vec2 pointed = path->points.front();
    EXPECT_LT(std::hypot(press->x - pointed.x, press->y - pointed.y), kNearPixels)
        << gesture << " hint at (" << pointed.x << ", " << pointed.y << "), press at (" << press->x << ", "
        << press->y << ")";
    EXPECT_FALSE(hints().shown());
    EXPECT_FALSE(hints().pose());
}

INSTANTIATE_TEST_SUITE_P(Stations, EveryStation, ::testing::Range(1, 14),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Station" + std::to_string(p.param);
                         });

TEST_F(IdleHintTest, TheMenuHintsUntilTheFirstPlayOnly) {
    const std::string menu = *sceneNameForNumber(0);
    open(menu);
    const nlohmann::json* line = waitForHint(0, 10 * 60);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((*line)["gesture"], "tap");
    EXPECT_EQ(traced("hint").size(), 1u) << "one line per hint, not one per showing";

    // Back on the menu after a station, the child knows the way: no hand, no line.
    open(*sceneNameForNumber(1));
    open(menu);
    const std::size_t back = trace.size();
    EXPECT_EQ(waitForHint(back, 10 * 60), nullptr);
    EXPECT_FALSE(hints().shown());
}

TEST_F(IdleHintTest, TheSoundsSettingSilencesTheLinesButNotTheHand) {
    audio_settings::setSoundsOn(false);
    open(*sceneNameForNumber(1));
    const nlohmann::json* line = waitForHint(0, 10 * 60);
    audio_settings::setSoundsOn(true);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(hints().shown());
    for (const std::string& clip : clipsSince(0))
        EXPECT_NE(clip.rfind("hint_", 0), 0u) << clip << " was heard";
}

}  // namespace
}  // namespace pm::testing
