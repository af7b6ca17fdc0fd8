// Station 1 played through its real scene file with a simulated finger: the truck drives in, bottles
// are picked, dragged, dropped, sent back, loaded, and the truck drives off to the next button.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/autoplay/autoplay_driver.h"
#include "platform/audio/audio_source.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/core/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "2.WastePlasticCollectionScene";
// The hint hand travels between these two points, and they differ only in y (0.31 apart). That is
// why the tests compare the hand's x exactly while y needs the tween's timing.
const Vec3 kHintAt{2.19f, -0.79f, 0};
const Vec3 kHintTowards{2.19f, -0.48f, 0};

// Where the truck first stands past `limit` when it moves `step` a frame from `x` (float sums, as the
// game adds them).
float firstPast(float x, float limit, float step) {
    while (x <= limit) x = x + step;
    // A start at or below the limit ends in the range just above it, at most about one step past:
    // from 3.0 with limit 3.18 and step 0.1 the sums run 3.1, 3.2 and 3.2 is returned. A start
    // already past the limit comes back unchanged, and the step must be positive or the loop never
    // ends.
    return x;
}

// Opens the real scene for each test and reads the controller's own public fields to judge it,
// while the finger does the playing. The helpers act in whole frames: input is queued first, and
// the following step() lets the game see it.
class WastePlasticCollectionTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        scene_ = &open(kScene);
        station_ = findInScene<WastePlasticCollectionScene>(*scene_);
        ASSERT_NE(station_, nullptr);
        // This is a copy of the list as it was at the start. The station removes a bottle from its
        // own list when it is loaded, so tests keep using this one to reach loaded bottles and to
        // know how many there were.
        bottles_ = station_->arrayOfBottlesToDrag;
        // Tests index bottles up to number 4, so fewer than five must stop the test here; a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GE(bottles_.size(), 5u);
    }

    // This hides the base fixture's station<T>() template, so tests in this fixture call it
    // without a type.
    WastePlasticCollectionScene& station() { return *station_; }
    GameObject& truck() { return *station_->truck; }
    GameObject& button() { return *station_->truckMovementButton; }
    Transform& camera() { return Camera::main()->transform(); }
    // Every bottle carries a sprite renderer (the scene's content; a missing one fails loudly here).
    static SpriteRenderer& spriteOf(const GameObject& o) {
        auto* r = o.getComponent<SpriteRenderer>();
        if (!r) throw std::logic_error(o.name + " has no sprite renderer");
        return *r;
    }
    // The middle of the sprite as drawn, which need not be the transform's position. Presses aim
    // here so that they land on the picture.
    static Vec3 centreOf(const GameObject& o) { return spriteOf(o).bounds().center(); }
    static int orderOf(const GameObject& o) { return spriteOf(o).sortingOrder; }
    // Read afresh on each call because the area moves with the truck; a value taken before
    // driveIn() would describe the wrong place.
    Bounds loadingArea() { return station_->truckBack->getComponent<PolygonCollider2D>()->bounds(); }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    bool held(const GameObject& b) const { return station_->selectedItem == &b; }

    // Holds the truck button until the truck has arrived, then lets go.
    void driveIn() {
        Vec2 at = screenOf(button());
        down(at);
        // The station holds `stop` true until the truck arrives, so its fall marks the arrival. A
        // failed assertion returns from this helper only, and the finger then stays down.
        ASSERT_TRUE(stepUntil([this] { return !station_->stop; }, 600)) << "the truck never arrived";
        up(at);
        step();
    }
    // Presses on a bottle where it shows and drags it onto the middle of the loading area, then lets go.
    void carry(GameObject& bottle, int frames = 12) {
        // Both ends are fixed before the press, so the path is a straight line in equal parts. It
        // takes frames + 2 steps in all: one for the press, one for each move and one for the
        // release, so 14 by default.
        Vec3 from = centreOf(bottle), to = loadingArea().center();
        downAt(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            moveTo(Vec3::lerp(from, to, static_cast<float>(i) / frames));
            step();
        }
        // The bottle may already have dropped by now, since entering the loading area during the
        // drag is enough; the release then finds nothing held.
        upAt(to);
        step();
    }
    // Every bottle into the truck, each landing before the next is carried.
    void loadAll() {
        for (GameObject* b : bottles_) {
            carry(*b);
            // A landing takes 1 s and counts the drop frame as its first, so 60 more frames cover
            // it even when the drop came in carry()'s last step.
            step(60);
        }
    }

    Scene* scene_ = nullptr;
    WastePlasticCollectionScene* station_ = nullptr;
    std::vector<GameObject*> bottles_;
};

TEST_F(WastePlasticCollectionTest, StartsWaitingForTheTruckWithTheBannerHidden) {
    // The whole list is compared, so a second call by this point would fail as well as a late one.
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    // The two flags do different work: `stop` keeps bottles from being picked, while `allowToRun`
    // is what lets the truck move. Before the first press the station is blocked and the truck is
    // standing.
    EXPECT_TRUE(station().stop);
    EXPECT_FALSE(station().allowToRun);
    EXPECT_EQ(station().truckBack, truck().findPath("Body/FrontLayer"));
    EXPECT_EQ(station().myCamera, Camera::main());
    EXPECT_TRUE(button().activeSelf());
    EXPECT_TRUE(animating(button())) << "the truck button invites a press";
    EXPECT_FALSE(animating(truck()));
    EXPECT_FALSE(station().nextButton->activeSelf());
    EXPECT_FALSE(station().indicator->activeSelf());
    for (GameObject* b : bottles_) EXPECT_FALSE(tween::isTweening(b->transform())) << b->name;
}

TEST_F(WastePlasticCollectionTest, TruckStopsAtTheFirstStepPastTheCollectionPoint) {
    const Vec3 start = truck().transform().position();
    // Worked out from the starting place before anything moves, adding in the same order as the
    // truck does, so that rounding builds up alike on both sides.
    const float expected = firstPast(start.x, 3.18f, 0.1f);
    Vec2 at = screenOf(button());
    down(at);
    step();  // the press: the button starts the truck after this frame's update
    EXPECT_TRUE(station().allowToRun);
    // Asking from the current frame on returns just what started in the step that has this moment
    // finished. The other tests use the same form to tie a sound to one exact frame.
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"truck_engine"});
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_TRUE(animating(truck()));
    EXPECT_TRUE(truck().findPath("Body/WhiteSmoke")->getComponent<ParticleEffect>()->isPlaying());
    EXPECT_FALSE(animating(button())) << "the button stops inviting while it drives";

    int moves = 0;
    float last = truck().transform().position().x;
    // The count keeps a truck that never arrives from hanging the test; the position checks after
    // the loop would then fail.
    while (station().stop && moves < 400) {
        step();
        float x = truck().transform().position().x;
        ASSERT_FLOAT_EQ(x, last + 0.1f) << "0.1 a frame, every frame";
        // Here `last` is still the place before this step. Each move must therefore begin at or
        // before 3.18, which together with the check after the loop shows that the truck stopped
        // on the first step beyond it.
        ASSERT_LE(last, 3.18f) << "it kept going after passing the collection point";
        last = x;
        ++moves;
    }
    EXPECT_FLOAT_EQ(last, expected);
    EXPECT_GT(last, 3.18f);
    EXPECT_EQ(truck().transform().position().y, start.y);
    EXPECT_EQ(truck().transform().position().z, 0);

    // Arrived: everything stops in that same frame, and the bottles start pulsing.
    EXPECT_FALSE(station().allowToRun);
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FALSE(animating(truck()));
    EXPECT_FALSE(truck().findPath("Body/WhiteSmoke")->getComponent<ParticleEffect>()->isPlaying());
    EXPECT_FALSE(button().activeSelf());
    // The finger lifts from a button that is already hidden. The position check below shows that
    // this late release does not disturb the parked truck.
    up(at);
    step(29);  // half a second of pulse, counting the arrival frame
    EXPECT_FLOAT_EQ(truck().transform().position().x, expected) << "and it stays there";
    for (GameObject* b : bottles_) {
        // Out-quad from 0.9 towards 0.9 - 0.1: three quarters of the way at half time.
        EXPECT_NEAR(b->transform().localScale.x, 0.825f, 1e-3f) << b->name;
        EXPECT_NEAR(b->transform().localScale.y, 0.825f, 1e-3f) << b->name;
    }
    // That makes 61 frames of a 60-frame loop, so the second round is one frame old: 0.9 - 0.1 *
    // (1 - (59/60)^2) is about 0.8967, inside the tolerance. A pulse that swung back instead of
    // restarting would still be near 0.8.
    step(31);  // each loop starts again from the bottle's own scale
    for (GameObject* b : bottles_) EXPECT_NEAR(b->transform().localScale.x, 0.9f, 6e-3f) << b->name;
}

TEST_F(WastePlasticCollectionTest, LettingGoHalfwayStopsTheTruckAndPressingAgainDrivesOn) {
    const float expected = firstPast(truck().transform().position().x, 3.18f, 0.1f);
    const float cameraStart = camera().position().x;
    Vec2 at = screenOf(button());
    down(at);
    step(60);
    up(at);
    step();
    // Read only after the release has been processed, so the test does not depend on whether the
    // truck still moves in that frame.
    const float stoppedAt = truck().transform().position().x;
    EXPECT_FALSE(station().allowToRun);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FALSE(animating(truck()));
    EXPECT_FALSE(truck().findPath("Body/WhiteSmoke")->getComponent<ParticleEffect>()->isPlaying());
    EXPECT_TRUE(animating(button())) << "the button invites again";
    step(30);
    // Exact equality is meant: a standing truck must not drift at all.
    EXPECT_EQ(truck().transform().position().x, stoppedAt);
    EXPECT_TRUE(station().stop) << "still not arrived";

    down(at);
    step();
    EXPECT_EQ(truck().transform().position().x, stoppedAt) << "the press starts it after this frame's work";
    step();
    EXPECT_FLOAT_EQ(truck().transform().position().x, stoppedAt + 0.1f);
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, 400));
    // Stopping must leave the position untouched, because the drive goes on adding 0.1 to it. Any
    // snapping or correction at the stop could shift the final place.
    EXPECT_FLOAT_EQ(truck().transform().position().x, expected) << "the same place as without the stop";
    EXPECT_EQ(camera().position().x, cameraStart) << "the camera waits at the collection point";
}

// A press while the station is busy only records where it was.
struct BusyPress {
    const char* name;
    bool truckArrived;
    friend void PrintTo(const BusyPress& b, std::ostream* os) { *os << b.name; }
};

// Runs the same press for both ways the station can be blocked: before the truck has come, and
// after it has come with `stop` set again.
class PressWhileStopped : public WastePlasticCollectionTest,
                          public ::testing::WithParamInterface<BusyPress> {};

TEST_P(PressWhileStopped, RecordsTheLocationAndPicksNothing) {
    if (GetParam().truckArrived) {
        driveIn();
        // Set directly on the controller, so the press is tested against the flag alone without a
        // real action running.
        station().stop = true;  // as while an action runs
    }
    GameObject& bottle = *bottles_[1];
    const Vec3 before = bottle.transform().position();
    const int order = orderOf(bottle);
    // Off centre on purpose, so the recorded location can only match if it is the finger's place
    // and not the bottle's.
    const Vec3 at = centreOf(bottle) + Vec3{0.05f, 0.1f, 0};
    downAt(at);
    step();
    EXPECT_NEAR(station().location.x, at.x, 1e-4f);
    EXPECT_NEAR(station().location.y, at.y, 1e-4f);
    EXPECT_EQ(station().location.z, 0);
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_TRUE(clipsSince(frame()).empty()) << "no click";
    EXPECT_EQ(orderOf(bottle), order);
    EXPECT_FALSE(station().indicator->activeSelf());
    // The finger is still down here, so this would drag the bottle if the press had picked it.
    moveTo(at + Vec3{2, 0, 0});
    step(3);
    EXPECT_EQ(bottle.transform().position(), before) << "nothing is dragged";
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Busy, PressWhileStopped,
                         ::testing::Values(BusyPress{"BeforeTheTruckArrives", false},
                                           BusyPress{"WhileStopIsSet", true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WastePlasticCollectionTest, PickUpRaisesTheBottlePausesItsPulseAndShowsTheHint) {
    driveIn();
    // Brings the pulse to a value between its ends, so a scale that stays put during the hold
    // shows a real pause.
    step(20);
    GameObject& bottle = *bottles_[2];
    const Vec3 where = bottle.transform().position();
    const int order = orderOf(bottle);
    downAt(centreOf(bottle));
    step();
    EXPECT_TRUE(held(bottle));
    EXPECT_TRUE(station().stop);
    EXPECT_EQ(station().previousPosition, where);
    // The raise is relative, which lets a put-back return the bottle to its earlier order; a
    // bottle that is loaded gets a fixed order instead.
    EXPECT_EQ(orderOf(bottle), order + 100);
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"click"});
    const float scale = bottle.transform().localScale.x;
    step(10);
    EXPECT_EQ(bottle.transform().localScale.x, scale) << "the pulse holds while the bottle is held";
    // The finger's place goes through screen pixels and back to world units, so x and y are
    // compared with a small tolerance.
    EXPECT_NEAR(bottle.transform().position().x, where.x, 1e-4f) << "a still finger leaves it where it was";
    EXPECT_NEAR(bottle.transform().position().y, where.y, 1e-4f);
    EXPECT_EQ(bottle.transform().position().z, 0);

    GameObject& hand = *station().indicator;
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_NEAR(hand.transform().eulerAngles().z, 130, 1e-3f);
    // Only x and z are checked here, as the hand is already moving in y.
    EXPECT_EQ(hand.transform().position().x, kHintAt.x);
    EXPECT_EQ(hand.transform().position().z, 0);
}

TEST_F(WastePlasticCollectionTest, ListOrderWinsOverDrawingOrderWhereBottlesOverlap) {
    driveIn();
    GameObject& first = *bottles_[0];
    GameObject& second = *bottles_[1];
    // The second bottle stands half over the first and is drawn on top of it.
    second.transform().setPosition(first.transform().position() + Vec3{0.2f, 0, 0});
    spriteOf(second).sortingOrder = orderOf(first) + 10;
    const Vec3 overlap = first.transform().position() + Vec3{0.1f, 0, 0};
    // Without these two checks a press that hit only one bottle could pass and prove nothing about
    // the choice between them.
    ASSERT_TRUE(spriteOf(first).bounds().contains(overlap));
    ASSERT_TRUE(second.getComponent<SpriteRenderer>()->bounds().contains(overlap));

    downAt(overlap);
    step();
    EXPECT_TRUE(held(first)) << "the earlier bottle in the list is taken";
    upAt(overlap);
    step(2);
    ASSERT_EQ(station().selectedItem, nullptr);

    // Only the station's list is turned round. Positions and sorting orders stay as they were, and
    // `first` and `second` refer to the bottles themselves, so the list order is the one thing
    // that can change the result.
    std::swap(station().arrayOfBottlesToDrag[0], station().arrayOfBottlesToDrag[1]);
    downAt(overlap);
    step();
    EXPECT_TRUE(held(second)) << "and with the list turned round, the other one";
}

TEST_F(WastePlasticCollectionTest, PressAndReleaseInOneFrameHoldsForThatFrameThenPutsBack) {
    driveIn();
    step(13);
    GameObject& bottle = *bottles_[3];
    const Vec3 where = bottle.transform().position();
    const int order = orderOf(bottle);
    const Vec2 at = screenOf(centreOf(bottle));
    // Both events are queued before a single step. The press must be taken in that step and the
    // release in the next, giving exactly one frame of holding.
    down(at);
    up(at);
    step();
    EXPECT_TRUE(held(bottle)) << "the release waits for the next frame";
    EXPECT_TRUE(station().stop);
    EXPECT_EQ(orderOf(bottle), order + 100);
    EXPECT_TRUE(station().indicator->activeSelf());
    step();
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_FALSE(station().stop);
    EXPECT_EQ(bottle.transform().position(), where);
    EXPECT_EQ(orderOf(bottle), order);
    EXPECT_FALSE(station().indicator->activeSelf());
}

TEST_F(WastePlasticCollectionTest, ReleaseAwayFromTheTruckPutsTheBottleBackAndRestartsItsPulse) {
    driveIn();
    step(25);  // well into the pulse
    GameObject& bottle = *bottles_[4];
    const Vec3 where = bottle.transform().position();
    const int order = orderOf(bottle);
    downAt(centreOf(bottle));
    step();
    const float pickedAt = bottle.transform().localScale.x;
    // The pulse is about 27 frames in, at roughly 0.83. Being clearly below full size here is what
    // lets the later check tell a restart from a pulse that merely resumes.
    ASSERT_LT(pickedAt, 0.85f);
    const Vec3 road{-4, -3.4f, 0};
    for (int i = 1; i <= 10; ++i) {
        // The start of each lerp is the bottle's current centre, so the steps are uneven: a tenth
        // of the way, then a fifth of what is left, and so on. The last factor is 1, so the finger
        // does end on the road.
        moveTo(Vec3::lerp(centreOf(bottle), road, 0.1f * i));
        step();
    }
    // Shows that the drag really moved the bottle; otherwise being back in place would mean
    // nothing.
    EXPECT_NE(bottle.transform().position(), where);
    upAt(road);
    step();
    EXPECT_EQ(bottle.transform().position(), where) << "back exactly where it was picked up";
    EXPECT_EQ(orderOf(bottle), order);
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_FALSE(station().stop);
    EXPECT_EQ(station().arrayOfBottlesToDrag.size(), bottles_.size());
    // The pulse starts again from the bottle's full scale (one frame of out-quad into it).
    EXPECT_NEAR(bottle.transform().localScale.x, 0.9f - 0.1f * (1 - (1 - kFrame) * (1 - kFrame)), 1e-4f);
    GameObject& hand = *station().indicator;
    EXPECT_FALSE(hand.activeSelf());
    const Vec3 handAt = hand.transform().position();
    step(10);
    EXPECT_EQ(hand.transform().position(), handAt) << "the hidden hint is paused";
    EXPECT_LT(bottle.transform().localScale.x, 0.9f - 0.01f) << "the pulse runs";
}

TEST_F(WastePlasticCollectionTest, HintLoopsFromItsStartEveryHalfSecondUntilHidden) {
    driveIn();
    GameObject& bottle = *bottles_[0];
    downAt(centreOf(bottle));
    step();  // the hint's move tween starts in this frame and has run one frame
    Transform& hand = station().indicator->transform();
    // Gives the height after a number of frames, with an out-quad ease that starts over each half
    // second. For 15 frames t is 0.5 and e is 0.75, so y is -0.79 + 0.31 * 0.75 = -0.5575; 45
    // frames give the same.
    auto expectedY = [](int framesRun) {
        float t = std::fmod(framesRun * kFrame, 0.5f) / 0.5f;
        float e = 1 - (1 - t) * (1 - t);
        return kHintAt.y + (kHintTowards.y - kHintAt.y) * e;
    };
    int run = 1;
    // A loop lasts 30 frames, so 36 and 66 repeat the place of 6, and 45 and 75 that of 15,
    // covering three rounds. Multiples of 30 are left out because rounding could put them on
    // either side of the jump back.
    for (int at : {6, 15, 24, 36, 45, 66, 75}) {
        step(at - run);
        run = at;
        EXPECT_NEAR(hand.position().y, expectedY(run), 2e-3f) << "after " << run << " frames";
        EXPECT_FLOAT_EQ(hand.position().x, kHintAt.x);
    }
    upAt(centreOf(bottle));
    step();
    EXPECT_FALSE(station().indicator->activeSelf());
}

TEST_F(WastePlasticCollectionTest, DraggingOntoTheBedDropsWithoutARelease) {
    driveIn();
    GameObject& bottle = *bottles_[2];
    const Vec3 from = centreOf(bottle), to = loadingArea().center();
    downAt(from);
    step();
    long dropFrame = -1;
    bool wasOutside = true;
    for (int i = 1; i <= 40 && dropFrame < 0; ++i) {
        // Taken before each move, so when the loop ends it tells where the bottle was just before
        // the step that dropped it.
        wasOutside = !loadingArea().contains(bottle.transform().position());
        moveTo(Vec3::lerp(from, to, i / 40.0f));
        step();
        if (!station().selectedItem) dropFrame = frame();
    }
    ASSERT_GT(dropFrame, 0) << "no drop while dragging over the bed";
    EXPECT_TRUE(wasOutside) << "it dropped only once inside";
    EXPECT_TRUE(loadingArea().contains(bottle.transform().position()));
    // As a child of the truck's back the bottle travels with the truck, and its landing place is
    // measured in that parent's space.
    EXPECT_EQ(bottle.parent(), station().truckBack);
    EXPECT_EQ(orderOf(bottle), 4);
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(station().indicator->activeSelf());
    // A reference to the live list, so the size check after the finger has wandered off sees later
    // changes too.
    auto& list = station().arrayOfBottlesToDrag;
    EXPECT_EQ(list.size(), bottles_.size() - 1);
    EXPECT_EQ(std::find(list.begin(), list.end(), &bottle), list.end());
    auto cheer = clipsSince(dropFrame);
    ASSERT_EQ(cheer.size(), 1u);
    EXPECT_TRUE(isCheerUp(cheer[0])) << cheer[0];

    // The finger goes on and lets go somewhere else: nothing of that reaches the bottle.
    moveTo({-6, -3, 0});
    step(3);
    upAt({-6, -3, 0});
    step();
    EXPECT_EQ(bottle.parent(), station().truckBack);
    EXPECT_EQ(orderOf(bottle), 4);
    EXPECT_EQ(list.size(), bottles_.size() - 1);
    EXPECT_EQ(station().selectedItem, nullptr);

    // The landing: one jump into the bed over 1 s, shrinking to half and turning once.
    step(static_cast<int>(dropFrame + 59 - frame()));
    // Here 59 frames have passed since the drop, the last of the jump's 60. The local values are
    // relative to the truck's back; x is drawn from a range, so only its limits can be checked,
    // while y is fixed.
    Transform& t = bottle.transform();
    EXPECT_GE(t.localPosition.x, -0.813f);
    EXPECT_LE(t.localPosition.x, 0.851f);
    EXPECT_NEAR(t.localPosition.y, -0.094f, 1e-5f);
    EXPECT_NEAR(t.localScale.x, 0.5f, 1e-5f);
    // A full turn may read as 0 or as 360, and the remainder treats both alike.
    EXPECT_NEAR(std::fmod(t.localEulerAngles.z, 360.0f), 0, 1e-3f);
    auto landed = sounds(frame());
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].clip, "hit");
    EXPECT_TRUE(station().hitPS->isPlaying());
    EXPECT_NEAR(station().hitPS->transform().position().x, t.position().x, 1e-4f);
    EXPECT_NEAR(station().hitPS->transform().position().y, t.position().y, 1e-4f);
}

TEST_F(WastePlasticCollectionTest, LoadedTruckBringsTheCameraAFireworkAndTheButtonBack) {
    driveIn();
    std::vector<float> landings;
    for (GameObject* b : bottles_) {
        carry(*b);
        step(60);
        EXPECT_EQ(b->parent(), station().truckBack) << b->name;
        landings.push_back(b->transform().localPosition.x);
        EXPECT_NEAR(b->transform().localPosition.y, -0.094f, 1e-5f) << b->name;
    }
    float lowest = landings.at(0), highest = landings.at(0);
    for (float x : landings) {
        EXPECT_GE(x, -0.813f);
        EXPECT_LE(x, 0.851f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // The places are drawn by chance, so the test asks only that they are spread out, not where
    // each one is.
    EXPECT_GT(highest - lowest, 0.05f) << "each bottle draws its own place";
    ASSERT_TRUE(station().arrayOfBottlesToDrag.empty());

    ASSERT_TRUE(stepUntil([this] { return button().activeSelf(); }, 120)) << "the button never came back";
    EXPECT_FLOAT_EQ(camera().position().x, 9.19f);
    EXPECT_EQ(camera().position().y, 0);
    EXPECT_TRUE(station().fireworkPS->isPlaying());
    EXPECT_FLOAT_EQ(station().fireworkPS->transform().position().x, 9.19f);
    // The firework's sound is the same clip as a landing, so it is told apart by its frame: the
    // one in which the button returns.
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"hit"});

    // The list is empty: a press on a loaded bottle picks nothing.
    downAt(centreOf(*bottles_[0]));
    step();
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_TRUE(clipsSince(frame()).empty());
}

// The list empties at the last drop, while the bottle before it may still be in the air: the
// celebration must wait for the last landing and happen once.
TEST_F(WastePlasticCollectionTest, LastTwoBottlesLandingTogetherCelebrateOnce) {
    driveIn();
    // Leaves the last two bottles for the quick pair below. Each earlier one lands before `before`
    // is read, so its sound is not counted.
    for (std::size_t i = 0; i + 2 < bottles_.size(); ++i) {
        carry(*bottles_[i]);
        step(60);
    }
    long before = frame();
    // With 4 moves a carry takes 6 frames, so both bottles are dropped within 12 frames, far less
    // than the 60 a landing lasts.
    carry(*bottles_[bottles_.size() - 2], 4);
    carry(*bottles_.back(), 4);  // dropped well within the first one's 1 s landing
    ASSERT_TRUE(station().arrayOfBottlesToDrag.empty());
    // Long enough for both landings, the camera's move and a second celebration, if one were
    // wrongly started.
    step(200);
    auto clips = clipsSince(before);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "hit"), 3) << "two landings and one celebration";
    EXPECT_FLOAT_EQ(camera().position().x, 9.19f);
    EXPECT_TRUE(button().activeSelf());
}

TEST_F(WastePlasticCollectionTest, DrivingOffFollowsWithTheCameraAndEndsWithTheNextButton) {
    driveIn();
    loadAll();
    ASSERT_TRUE(stepUntil([this] { return button().activeSelf(); }, 120));
    step(5);
    Vec2 at = screenOf(button());
    down(at);
    step();
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"truck_engine"});
    for (int i = 0; i < 40; ++i) {
        Vec3 t0 = truck().transform().position(), c0 = camera().position();
        step();
        ASSERT_FLOAT_EQ(truck().transform().position().x, t0.x + 0.1f);
        // The camera is slower than the truck, which therefore gains 0.04 a frame on screen: 1.6
        // units over these 40 frames.
        ASSERT_FLOAT_EQ(camera().position().x, c0.x + 0.06f);
        ASSERT_EQ(camera().position().z, c0.z);
    }
    // Stop and go: both wait where they are and go on from there.
    up(at);
    step();
    const Vec3 truckAt = truck().transform().position(), cameraAt = camera().position();
    step(20);
    EXPECT_EQ(truck().transform().position(), truckAt);
    EXPECT_EQ(camera().position(), cameraAt);
    down(at);
    // The first step only takes the press and the second one moves, so the camera is expected
    // exactly one 0.06 further on.
    step(2);
    EXPECT_FLOAT_EQ(camera().position().x, cameraAt.x + 0.06f);

    float last = camera().position().x;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Once driving has ended `last` is no longer updated, so it keeps the camera's place
            // from the latest check that still found the truck running. Comparing both sides of
            // 20.21 shows the stop came at the first step to reach it. From 9.19 the whole way
            // takes about 184 frames.
            if (!station().allowToRun) return true;
            last = camera().position().x;
            return false;
        },
        400));
    EXPECT_LT(last, 20.21f);
    EXPECT_GE(camera().position().x, 20.21f);
    EXPECT_FALSE(button().activeSelf());
    EXPECT_FALSE(animating(truck()));
    EXPECT_FALSE(truck().findPath("Body/WhiteSmoke")->getComponent<ParticleEffect>()->isPlaying());
    EXPECT_TRUE(station().fireworkPS->isPlaying());
    EXPECT_FLOAT_EQ(station().fireworkPS->transform().position().x, camera().position().x);
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"hit"});
    EXPECT_TRUE(loop().isPlaying()) << "the engine hums through the truck's last second";
    const long leftAt = frame();

    up(at);
    // Every burst of the firework goes off with the truck still in view; then it takes its last second.
    const float halfWidth = Camera::main()->orthographicSize * static_cast<float>(Screen::width()) /
                            static_cast<float>(Screen::height());
    long burstsEnd = leftAt;
    // Ends when the firework does, leaving `burstsEnd` at the first frame in which it no longer
    // plays. The limit of 120 frames keeps an endless effect from hanging the test.
    while (station().fireworkPS->isPlaying() && frame() - leftAt < 120) {
        ASSERT_LT(truck().transform().position().x, camera().position().x + halfWidth)
            << "the truck is gone " << frame() - leftAt << " frames into the firework";
        step();
        burstsEnd = frame();
    }
    ASSERT_TRUE(stepUntil([this] { return station().nextButton->activeSelf(); }, 120));
    // The frame in which the firework ends already counts as the first of the tween's 60, so 59
    // more remain, as with a bottle's landing.
    EXPECT_EQ(frame() - burstsEnd, 59) << "the next button comes as the last 1 s tween ends";
    EXPECT_FLOAT_EQ(truck().transform().position().x, 37.34f);
    EXPECT_FALSE(loop().isPlaying());
}

TEST_F(WastePlasticCollectionTest, AutoplayPlaysTheStationToItsNextButton) {
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    // The driver reports success at the press of the next button; the change of scene follows in
    // later frames and has to be waited for.
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
    EXPECT_EQ(scenesLoaded(), (std::vector<std::string>{kScene, kLoadingScene}));

    // What a child hears: the engine, a click, a cheer and a landing per bottle, the loaded-truck
    // firework, the engine again and the firework at the end of the street.
    long left = 0;
    // The frame of the scene change is the end of the listening window, and heard() leaves that
    // frame itself out. If no such line existed, `left` would stay 0 and the list heard would be
    // empty, failing the comparison.
    for (const auto& l : trace)
        if (l["kind"] == "scene" && l["name"] == kLoadingScene) left = l["frame"].get<long>();
    std::vector<std::string> expected{"truck_engine"};
    // Only the number of bottles is used, and no pointer in the list is followed, since another
    // scene is active by now. With five bottles the full list has 1 + 15 + 3 = 19 entries.
    for (std::size_t i = 0; i < bottles_.size(); ++i)
        expected.insert(expected.end(), {"click", "cheer", "hit"});
    expected.insert(expected.end(), {"hit", "truck_engine", "hit"});
    EXPECT_EQ(heard(0, left), expected);
    // Only the first call is checked, so further ones during the play are allowed.
    EXPECT_EQ(adCallFrames("HideBanner").front(), 1);
}

}  // namespace
}  // namespace pm::testing
