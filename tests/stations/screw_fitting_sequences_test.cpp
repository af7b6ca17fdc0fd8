// Station 8 walked part by part on the fixed 1/60 s clock: how each part is picked up, which state and
// sequence each tap starts, when every hole and screw appears and in what order, the loop channel
// stopped by every drill and screw, the hand-over's mirroring and the put-down heights.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tween_api.h"
#include "stations/screw_fitting_test_support.h"

namespace pm::testing {
namespace {

constexpr float kFps = 60;

// One drill or screw: which joint place, when it starts after the tap, how long its tween runs.
struct Timed {
    std::size_t place;
    float start;
    float seconds;
};

struct PartCase {
    const char* part;
    // Picking it up.
    float desPosY, jaws, rotation;
    // The tap on the hole machine.
    const char* drillState;
    std::optional<Vec3> drilledFrom;  // the second arm and thigh are set here and mirrored first
    std::vector<Timed> drills;
    float handOver;        // seconds after the tap
    float scaleAfterHand;  // the picking machine's local x scale from then on
    // The tap on the nail machine.
    const char* screwState;
    std::vector<Timed> screws;
    float putDown;  // seconds after the tap
    float height;
};

const PartCase kParts[] = {
    {"LeftArm",
     2.24f,
     10,
     0,
     "Drillling_1",
     std::nullopt,
     {{0, 0.25f, 1}},
     1.5f,
     -1,  //
     "Nailing_1",
     {{0, 0.25f, 0.7f}},
     1.25f,
     2.21f},
    {"LeftThigh",
     2.24f,
     10,
     0,
     "Drillling_2",
     std::nullopt,
     {{0, 0.25f, 1}},
     1.5f,
     -1,  //
     "Nailing_2",
     {{0, 0.25f, 0.7f}},
     1.25f,
     2.21f},
    {"LowerBody",
     3.26f,
     10,
     -74.68f,
     "Drillling_3",
     std::nullopt,
     {{0, 0.15f, 0.25f}, {1, 1.0f, 0.4f}, {2, 1.4f, 0.4f}},
     2.65f,
     -1,  //
     "Nailing_3",
     {{1, 0.2f, 0.16f}, {2, 1.2f, 0.7f}, {0, 2.3f, 0.7f}},
     3.3f,
     3.24f},
    {"Neck",
     2.44f,
     10,
     -70.48f,
     "Drillling_4",
     std::nullopt,
     {{0, 0.3f, 1}},
     1.15f,
     -1,  //
     "Nailing_4",
     {{0, 0.3f, 0.7f}},
     1.15f,
     2.56f},
    {"RightArm",
     2.24f,
     10,
     0,
     "Drillling_1",
     Vec3{-0.102f, -4.23f, 0},
     {{0, 0.25f, 1}},
     1.5f,
     1,  //
     "Nailing_1",
     {{0, 0.25f, 0.7f}},
     1.25f,
     2.21f},
    {"RightThigh",
     2.24f,
     10,
     0,
     "Drillling_2",
     Vec3{-0.102f, -4.11f, 0},
     {{0, 0.25f, 1}},
     1.5f,
     1,  //
     "Nailing_2",
     {{0, 0.25f, 0.7f}},
     1.25f,
     2.21f},
    {"UpperBody",
     3.3f,
     12.08f,
     0,
     "Drillling_5",
     std::nullopt,
     {{0, 0.2f, 0.9f}, {1, 1.0f, 0.7f}, {2, 1.5f, 0.4f}},
     2.75f,
     -1,  //
     "Nailing_5",
     {{2, 0.2f, 0.3f}, {1, 1.4f, 0.3f}, {0, 2.6f, 0.3f}},
     4.6f,
     3.24f},
};

long frames(float seconds) {
    return static_cast<long>(std::lround(seconds * kFps));
}

// What one sequence showed, frame by frame, until `done`.
struct Observed {
    std::vector<long> firstShown;  // per joint place: first frame its hole or screw was visible
    std::vector<long> complete;    // per joint place: first frame it was fully shown
    std::vector<bool> loopOffAtComplete;
    long endFrame = -1;
};

class ScrewFittingSequencesTest : public ScrewFittingTest {
  protected:
    // `shown` reads how far a joint place's hole or screw is shown, 0 to 1.
    template <class Shown, class Done>
    Observed watch(GameObject& part, Shown shown, Done done, int limit = 600) {
        const std::size_t n = part.childCount();
        Observed o{std::vector<long>(n, -1), std::vector<long>(n, -1), std::vector<bool>(n, false)};
        for (int i = 0; i < limit; ++i) {
            step();
            for (std::size_t k = 0; k < n; ++k) {
                float v = shown(*part.child(k));
                if (v > 0 && o.firstShown[k] < 0) o.firstShown[k] = frame();
                if (v >= 1 && o.complete[k] < 0) {
                    o.complete[k] = frame();
                    o.loopOffAtComplete[k] = !loop().isPlaying();
                }
            }
            if (done()) {
                o.endFrame = frame();
                return o;
            }
        }
        return o;
    }
    // Every joint place of the shipped scene has both (a missing one fails loudly here).
    static SpriteRenderer& holeOf(GameObject& place) {
        GameObject* hole = place.findChild("Hole");
        auto* sprite = hole ? hole->getComponent<SpriteRenderer>() : nullptr;
        if (!sprite) throw std::logic_error(place.name + " has no hole sprite");
        return *sprite;
    }
    static GameObject& screwOf(GameObject& place) {
        GameObject* s = place.findChild("Screw");
        if (!s) throw std::logic_error(place.name + " has no screw");
        return *s;
    }
    static float holeShown(GameObject& place) { return holeOf(place).color.a; }
    static float screwShown(GameObject& place) { return screwOf(place).transform().localScale.x; }

    // The drills or screws of one sequence against the table: start frames (each with the drill
    // sound), order, length, and the loop channel off as each one completes.
    void expectTimed(const Observed& o, const std::vector<Timed>& table, long tapped, long soundFrom) {
        std::vector<long> sounds = clipFrames("screw_drill", soundFrom);
        ASSERT_EQ(sounds.size(), table.size()) << "one drill sound per hole or screw";
        for (std::size_t i = 0; i < table.size(); ++i) {
            const Timed& t = table[i];
            SCOPED_TRACE("joint place " + std::to_string(t.place));
            EXPECT_EQ(sounds[i] - tapped, frames(t.start)) << "the drill sound starts it";
            // Its tween runs from the next frame and ends `seconds` later.
            EXPECT_EQ(o.firstShown[t.place] - tapped, frames(t.start) + 1);
            EXPECT_NEAR(static_cast<double>(o.complete[t.place] - tapped), frames(t.start) + t.seconds * kFps,
                        1.0);
            // Where the next one starts in the very frame this one ends, the loop is on again by the
            // frame's end (the lower body's second and third holes).
            const bool nextStartsNow = i + 1 < table.size() && sounds[i + 1] == o.complete[t.place];
            EXPECT_TRUE(nextStartsNow || o.loopOffAtComplete[t.place])
                << "its completion stops the loop channel";
        }
    }
};

TEST_F(ScrewFittingSequencesTest, EveryPartThroughItsPickUpHolesScrewsAndPutDown) {
    long soundFrom = 0;
    for (std::size_t k = 0; k < std::size(kParts); ++k) {
        const PartCase& c = kParts[k];
        SCOPED_TRACE(c.part);
        GameObject& part = *parts_[k];
        ASSERT_EQ(part.name, c.part) << "the belt holds the parts in processing order";

        // Picked up: the jaws close on it at its height, and it is turned once gripped.
        ASSERT_TRUE(stepUntil([&] { return part.parent() == screw().pickingMachine; }, 400));
        EXPECT_EQ(screw().currentItemOfProcess, &part);
        EXPECT_NEAR(picker().position().y, c.desPosY, 1e-4);
        EXPECT_EQ(picker().localScale.x, 1) << "every pick-up ends the mirroring";
        EXPECT_NEAR(screw().pickingMachine->child(0)->transform().eulerAngles().z, c.jaws, 1e-3);
        EXPECT_NEAR(screw().pickingMachine->child(1)->transform().eulerAngles().z, -c.jaws, 1e-3);
        EXPECT_NEAR(belt().position().x, 8.91f + 6 * static_cast<float>(k), 1e-3);
        EXPECT_FALSE(indicator().activeSelf());
        ASSERT_TRUE(untilReady());
        EXPECT_NEAR(angleZ(part.transform()), c.rotation, 1e-2);
        EXPECT_NEAR(picker().position().y, 4.68f, 1e-4);
        EXPECT_FALSE(loop().isPlaying()) << "the robot stops when the lift ends";
        EXPECT_TRUE(mainMachine().enabled());
        EXPECT_TRUE(indicator().activeSelf());
        EXPECT_EQ(indicator().transform().position(), (Vec3{2.97f, 0.08f, 0}));
        EXPECT_NEAR(indicator().transform().eulerAngles().z, -43.58f, 1e-4);

        // The hole machine.
        soundFrom = frame() + 1;
        const long drilled = tap(holeMachine());
        EXPECT_EQ(screw().currentStep, static_cast<int>(2 * k + 1));
        EXPECT_EQ(mainMachine().currentState(), c.drillState);
        if (c.drilledFrom) {
            EXPECT_EQ(part.transform().localPosition, *c.drilledFrom);
            EXPECT_EQ(picker().localScale.x, -1) << "mirrored for drilling";
        }
        Observed holes = watch(part, holeShown, [this] { return !screw().stop; });
        ASSERT_GE(holes.endFrame, 0) << "the hole sequence never handed over";
        EXPECT_EQ(holes.endFrame - drilled, frames(c.handOver));
        EXPECT_EQ(picker().localScale, (Vec3{c.scaleAfterHand, 1, 1}));
        EXPECT_TRUE(indicator().activeSelf());
        EXPECT_EQ(indicator().transform().position(), (Vec3{-3.26f, 0.08f, 0}));
        ASSERT_TRUE(stepUntil([&] { return holeShown(*part.child(c.drills.back().place)) >= 1; }, 60));
        // The neck's hole may still be fading in at the hand-over; it is complete now.
        for (std::size_t p = 0; p < part.childCount(); ++p)
            if (holes.complete[p] < 0)
                holes.complete[p] = frame(), holes.loopOffAtComplete[p] = !loop().isPlaying();
        expectTimed(holes, c.drills, drilled, soundFrom);

        // The nail machine; the hand stays away until the next part is ready.
        soundFrom = frame() + 1;
        const long screwed = tap(nailMachine());
        EXPECT_EQ(screw().currentStep, static_cast<int>(2 * k + 2));
        EXPECT_EQ(mainMachine().currentState(), c.screwState);
        EXPECT_FALSE(indicator().activeSelf());
        const long robotFrom = frame();
        Observed screws =
            watch(part, screwShown, [&] { return !clipFrames("screw_robot", robotFrom).empty(); });
        ASSERT_GE(screws.endFrame, 0) << "the screw sequence never put the part down";
        EXPECT_EQ(clipFrames("screw_robot", robotFrom).front() - screwed, frames(c.putDown));
        expectTimed(screws, c.screws, screwed, soundFrom);
        EXPECT_EQ(picker().localScale.x, c.scaleAfterHand) << "the screws leave the mirroring alone";

        // Put down at its height, upright, onto the belt.
        ASSERT_TRUE(stepUntil([&] { return part.parent() == screw().beltTransform; }, 120));
        EXPECT_NEAR(picker().position().y, c.height, 1e-4);
        EXPECT_NEAR(angleZ(part.transform()), 0, 1e-2);
        EXPECT_TRUE(screw().stop);
        EXPECT_FALSE(indicator().activeSelf());
        for (std::size_t p = 0; p < part.childCount(); ++p) {
            EXPECT_EQ(holeOf(*part.child(p)).color, Color::white());
            EXPECT_EQ(screwShown(*part.child(p)), 1);
        }
    }
    ASSERT_TRUE(stepUntil([this] { return screw().nextButton->activeSelf(); }, 240));
    EXPECT_NEAR(belt().position().x, 8.91f + 6 * 7, 1e-3);
    EXPECT_EQ(screw().currentStep, 14);
}

// Every drill and screw tween stops the loop as it ends, also while a later one has already started it
// again: in the upper body drill 1 starts 0.8 s after drill 0, whose tween lasts 0.9 s.
TEST_F(ScrewFittingSequencesTest, AnEndingDrillStopsTheLoopWhileTheNextStillRuns) {
    playTaps(12);
    ASSERT_TRUE(untilReady());
    GameObject& upper = *parts_[6];
    const long tapped = tap(holeMachine());
    std::vector<long> loopStopped;
    bool was = loop().isPlaying();
    for (int i = 0; i < frames(2.0f); ++i) {
        step();
        bool now = loop().isPlaying();
        if (was && !now) loopStopped.push_back(frame() - tapped);
        if (frame() - tapped == frames(1.1f) + 2) {
            EXPECT_EQ(holeShown(*upper.child(0)), 1);
            EXPECT_GT(holeShown(*upper.child(1)), 0);
            EXPECT_LT(holeShown(*upper.child(1)), 1) << "drill 1 still runs";
        }
        was = now;
    }
    // Drill 0 ends at 1.1 s, drill 1 at 1.7 s (drill 2 has run since 1.5 s), drill 2 at 1.9 s.
    ASSERT_EQ(loopStopped.size(), 2u);
    EXPECT_NEAR(static_cast<double>(loopStopped[0]), frames(1.1f), 1.0);
    EXPECT_NEAR(static_cast<double>(loopStopped[1]), frames(1.7f), 1.0);
}

}  // namespace
}  // namespace pm::testing
