// Station 2 played through its real scene file with a simulated finger: the bottles into the melting
// machine, the colour pour, the burner, the two valve wheels, the temperature button and the final pour.
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"
#include "stations/plastic/plastic_melting_scene.h"
#include "stations/plastic/rotation_object.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "3.PlasticMelthingScene";
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Plays the station up to the stage a test needs. The helpers build on each other:
// machineOnAndOff() calls colourPoured(), which calls bottlesIn(), so a test calls just the latest
// one it wants and must not have gone through the earlier stages itself.
class PlasticMeltingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        open(kScene);
        station_ = &station<PlasticMeltingScene>();
        // A copy, because the station empties its own list as the bottles drop, while the tests
        // still need to reach them after that.
        bottles_ = station_->arrayOfBottlesToDrag;
        ASSERT_GE(bottles_.size(), 3u);
        step(70);  // the container rolls in
    }

    PlasticMeltingScene& s() { return *station_; }
    // The pivot of an object may lie away from its picture, so a press aims at the middle of the
    // sprite and falls back to the position when there is none.
    static Vec3 centreOf(const GameObject& o) {
        auto* r = o.getComponent<SpriteRenderer>();
        return r ? r->bounds().center() : o.transform().position();
    }
    Bounds mouth() {
        auto* area = s().meltingMachine->child(0)->getComponent<PolygonCollider2D>();
        // Throws because GoogleTest's ASSERT macros work just in functions that return void, and
        // this one returns the bounds.
        if (!area) throw std::logic_error("the machine's mouth has no polygon collider");
        return area->bounds();
    }
    GameObject& lamp() { return *s().meltingMachine->findChild("LightOffButton"); }
    // Without a renderer the answer is black, which equals neither kRed nor kGreen, so a lamp with
    // no sprite fails the colour checks instead of crashing them.
    Color lampColour() {
        auto* r = lamp().getComponent<SpriteRenderer>();
        return r ? r->color : Color::black();
    }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    AudioSource& loop2() { return *SoundManager::instance()->loop2Source; }
    float cameraX() { return Camera::main()->transform().position().x; }

    // Presses on the item and drags it towards the mouth until it drops (or the path ends); no release.
    void dragIntoMouth(GameObject& item, int frames = 10) {
        Vec3 from = centreOf(item), to = mouth().center();
        downAt(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            // With 10 frames the pointer goes a tenth of the way on the first step and stands
            // exactly on the mouth's centre on the last. The cast keeps i / frames from being an
            // integer division, which would give 0 until the last step.
            moveTo(Vec3::lerp(from, to, static_cast<float>(i) / frames));
            step();
        }
    }
    void tap(const SpriteRenderer& r) { tapAt(r.bounds().center()); }

    // Every bottle in, each landing before the next; then the colour bottle poured and the pan done.
    void bottlesIn() {
        for (GameObject* b : bottles_) {
            dragIntoMouth(*b);
            upAt(mouth().center());
            // Long enough for this bottle to land before the next is picked up; the test that
            // drops them in quick succession does without this wait.
            step(65);
        }
        step(62);  // the colour bottle arrives on its stand
    }
    void colourPoured() {
        bottlesIn();
        dragIntoMouth(*s().colorLiquidBottle);
        upAt(mouth().center());
        // The station clears colorLiquidBottle when the whole colour stage is over, not when the
        // bottle drops, so a null pointer is the signal that the burner can be used.
        ASSERT_TRUE(stepUntil([this] { return s().colorLiquidBottle == nullptr; }, 400));
    }
    // Two presses are enough, since the second may follow at once; it sets meltingMachineWorkDone
    // and offers the first valve.
    void machineOnAndOff() {
        colourPoured();
        tap(*s().meltingMachineOnOffButton);
        tap(*s().meltingMachineOnOffButton);
        ASSERT_TRUE(s().meltingMachineWorkDone);
    }

    // The pointer at `angle` degrees around the wheel, `radius` screen pixels out (y up).
    Vec2 around(GameObject& wheel, float angle, float radius = 60) {
        Vec2 c = screenOf(wheel.transform().position());
        // 57.29578 is the number of degrees in a radian.
        float a = angle / 57.29578f;
        // Angle 0 lies to the right of the wheel and 90 above it: with radius 60, angle 90 gives
        // c.x and c.y + 60. Falling angles therefore run clockwise, which is the direction the
        // valve counts.
        return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
    }
    // Holds the wheel at `from` and moves the pointer by `by` degrees in `frames` equal steps.
    void turn(GameObject& wheel, float from, float by, int frames, bool release = true) {
        down(around(wheel, from));
        // This frame lets the wheel take the press at the starting angle before the pointer moves,
        // so the jump from the last hold is not mixed with the first step of this one.
        step();
        for (int i = 1; i <= frames; ++i) {
            // Keep by / frames under 180 degrees, or the wheel reads the step as a turn the other
            // way. For example, -740 in 60 frames is about -12.3 a frame.
            move(around(wheel, from + by * static_cast<float>(i) / frames));
            step();
        }
        // With release false the pointer stays down, and the caller has to let go itself.
        if (!release) return;
        up(around(wheel, from + by));
        step();
    }
    // Gives null once the wheel is fully turned and its behaviour has been removed; tests use that
    // as the sign of completion.
    static RotationObject* valveOf(GameObject* wheel) { return wheel->getComponent<RotationObject>(); }
    // The bar shows the counted degrees as a part of 720, so 180 degrees read as 0.25.
    float fill() { return the<Image>(s().fillBarBg->child(0)).fillAmount(); }

    PlasticMeltingScene* station_ = nullptr;
    std::vector<GameObject*> bottles_;
};

TEST_F(PlasticMeltingTest, StartsWithTheMachineOffTheWheelsAsleepAndTheContainerIn) {
    EXPECT_EQ(PlasticMeltingScene::instance(), &s());
    // Comparing the whole list checks two things at once: the banner is hidden on frame 1, and it
    // is not asked for again.
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    EXPECT_FALSE(s().stop);
    EXPECT_FLOAT_EQ(s().plasticContainer->transform().position().x, -7.9f);
    EXPECT_EQ(lampColour(), kRed);
    EXPECT_FALSE(s().meltingMachine->findChild("CandleFires")->activeSelf());
    EXPECT_FALSE(animating(*s().meltingMachine->findChild("window")));
    EXPECT_FALSE(s().fillBarBg->activeSelf());
    EXPECT_FALSE(s().nextButton->activeSelf());
    // With its collider off a wheel cannot be grabbed, which keeps the valves out of play until
    // their stage comes.
    for (GameObject* wheel : {s().pipeWall1, s().pipeWall2}) {
        EXPECT_FALSE(the<CircleCollider2D>(wheel).enabled()) << wheel->name;
        EXPECT_FALSE(the<RotationObject>(wheel).indicator->activeSelf()) << wheel->name;
    }
    EXPECT_EQ(s().pipeWall1->name, "pipeWall (0)");
    for (GameObject* b : bottles_) EXPECT_TRUE(tween::isTweening(b->transform())) << b->name << " pulses";
}

TEST_F(PlasticMeltingTest, BottlesFlyTogetherAndOnlyTheLastLandingCallsTheColourBottle) {
    // A bottle carrying something of its own: only the bottle's sprite sinks to order 2.
    GameObject& first = *bottles_.front();
    auto sticker = std::make_unique<GameObject>("Sticker");
    sticker->addComponent<SpriteRenderer>().sortingOrder = 1;
    // The bottle takes ownership here, so the local pointer is empty from now on and the sticker
    // is looked up by name later.
    first.addChild(std::move(sticker));

    // Taken before the first drop, so that any early move of the colour bottle shows up in the
    // comparison below.
    const Vec3 colourStart = s().colorLiquidBottle->transform().position();
    long lastDrop = 0;
    for (GameObject* b : bottles_) {
        dragIntoMouth(*b);
        // A drop shows as a change of parent: the bottle becomes a child of the mouth object while
        // the finger is still down.
        ASSERT_EQ(b->parent(), s().meltingMachine->child(0)) << b->name << " did not drop";
        EXPECT_FALSE(s().stop) << "the next bottle may be taken while this one is in the air";
        upAt(mouth().center());
        step();
        lastDrop = frame();
    }
    EXPECT_EQ(the<SpriteRenderer>(&first).sortingOrder, 2);
    // The sticker began at 1 and ends at 101, so it was raised by 100 with the bottle but not set
    // to 2 on the drop.
    EXPECT_EQ(the<SpriteRenderer>(first.findChild("Sticker")).sortingOrder, 101);

    // Every bottle is in but some are still flying: the colour bottle has not been called.
    EXPECT_TRUE(s().arrayOfBottlesToDrag.empty());
    EXPECT_EQ(s().colorLiquidBottle->transform().position(), colourStart);
    // Presses both the place where the colour bottle will wait and the place where it is now;
    // neither may pick it up.
    tapAt(PlasticMeltingScene::kColorBottleWaits);
    tapAt(colourStart);
    EXPECT_EQ(s().selectedItem, nullptr) << "the colour bottle is not there to take yet";

    // Counts from the last drop, because the bottles overlap in the air and the last one taken is
    // the last to land.
    ASSERT_TRUE(stepUntil([&] { return frame() > lastDrop + 62; }, 120));
    int hits = 0;
    // Adds 1 for a match and 0 otherwise, over the whole run, so a bottle that sounds twice or not
    // at all spoils the total.
    for (const auto& clip : clipsSince(0)) hits += clip == "hit";
    EXPECT_EQ(hits, static_cast<int>(bottles_.size()));
    EXPECT_NEAR(bottles_.back()->transform().localScale.x, 0.5f, 1e-4f) << "the last one has just landed";
    step(60);
    for (GameObject* b : bottles_)
        EXPECT_FALSE(b->activeInHierarchy()) << b->name << " went down the funnel, not left on its rim";
    EXPECT_FLOAT_EQ(s().plasticContainer->transform().position().x, -16.01f);
    EXPECT_FALSE(s().plasticContainer->activeInHierarchy()) << "the empty container is out of every view";
    Vec3 at = s().colorLiquidBottle->transform().position();
    EXPECT_NEAR(at.x, -7.5f, 1e-4f);
    EXPECT_NEAR(at.y, -0.75f, 1e-4f);
}

TEST_F(PlasticMeltingTest, ColourBottleGoesBackWhenLetGoAndPoursOverTheMouth) {
    bottlesIn();
    GameObject& colour = *s().colorLiquidBottle;
    const Vec3 waiting = colour.transform().position();
    // Straight up from the stand and not over the mouth, so letting go here has to send the bottle
    // back.
    const Vec3 aside = waiting + Vec3{0, 1.2f, 0};
    downAt(centreOf(colour));
    step();
    ASSERT_EQ(s().selectedItem, &colour);
    moveTo(aside);
    step();
    upAt(aside);
    step();
    EXPECT_EQ(colour.transform().position(), waiting);
    EXPECT_FALSE(s().stop);

    const long pourFrom = frame() + 1;  // after the release's own soft sound
    dragIntoMouth(colour);
    // The drop happens on reaching the mouth, before the finger lifts, so the release that follows
    // finds nothing held.
    EXPECT_EQ(s().selectedItem, nullptr) << "dropped while held";
    EXPECT_TRUE(s().stop);
    upAt(mouth().center());
    step();
    EXPECT_EQ(s().colorLiquidBottle, &colour) << "the liquid stage lasts until the pan is over";
    // The second loop source carries the pouring sound, so its start and stop mark the two ends of
    // the pour.
    ASSERT_TRUE(stepUntil([&] { return loop2().isPlaying(); }, 90));
    EXPECT_TRUE(the<ParticleEffect>(colour.child(0)).isPlaying());
    EXPECT_NEAR(colour.transform().position().x, -2.369f, 1e-3f);
    ASSERT_TRUE(stepUntil([&] { return !loop2().isPlaying(); }, 90)) << "the pour stops as it tips back";
    EXPECT_FALSE(the<ParticleEffect>(colour.child(0)).isPlaying());
    EXPECT_TRUE(s().stop);
    ASSERT_TRUE(stepUntil([this] { return s().colorLiquidBottle == nullptr; }, 200));
    EXPECT_FALSE(s().stop);
    EXPECT_FLOAT_EQ(cameraX(), -3.72f);
    EXPECT_NEAR(colour.transform().position().y, 5.53f, 1e-3f);
    EXPECT_FALSE(colour.activeInHierarchy())
        << "the used bottle is gone, not left at the ceiling of a 4:3 view";
    EXPECT_TRUE(s().indicator->activeSelf()) << "the hint moves to the burner";
    // The full list in order, so a sound that is extra, missing or early fails here.
    EXPECT_EQ(heard(pourFrom), (std::vector<std::string>{"click", "cheer", "melting_pour"}));
}

// Tries the burner before the bottles, before the colour and after the pour. Only the last may
// change the lamp or make a sound.
TEST_F(PlasticMeltingTest, BurnerIsInertAndSilentBeforeThePourThenSwitchesOnAndAtOnceOff) {
    const long from = frame();
    tap(*s().meltingMachineOnOffButton);
    EXPECT_TRUE(heard(from).empty());
    EXPECT_EQ(lampColour(), kRed);
    bottlesIn();
    const long beforeColour = frame();
    tap(*s().meltingMachineOnOffButton);
    EXPECT_EQ(lampColour(), kRed);
    EXPECT_TRUE(heard(beforeColour).empty());
    EXPECT_EQ(s().selectedItem, nullptr);

    dragIntoMouth(*s().colorLiquidBottle);
    upAt(mouth().center());
    ASSERT_TRUE(stepUntil([this] { return s().colorLiquidBottle == nullptr; }, 400));

    GameObject& fires = *s().meltingMachine->findChild("CandleFires");
    GameObject& window = *s().meltingMachine->findChild("window");
    const long on = frame();
    tap(*s().meltingMachineOnOffButton);
    EXPECT_EQ(lampColour(), kGreen);
    EXPECT_TRUE(fires.activeSelf());
    EXPECT_TRUE(animating(window));
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_TRUE(the<ParticleEffect>(s().meltingMachine->findChild("MeltingSmoke")).isPlaying());
    EXPECT_FALSE(s().stop);
    EXPECT_EQ(heard(on), std::vector<std::string>{"melting_machine"}) << "no click on the burner";

    // The very next press switches it off: no minimum running time.
    tap(*s().meltingMachineOnOffButton);
    EXPECT_EQ(lampColour(), kRed);
    EXPECT_TRUE(s().meltingMachineWorkDone);
    EXPECT_EQ(s().meltingMachine->transform().eulerAngles().z, 0);
    EXPECT_FALSE(animating(window));
    EXPECT_TRUE(fires.activeSelf()) << "the melt stays hot";
    EXPECT_TRUE(loop().isPlaying());
    // Still measured from the first press, so the list holds both presses: the second adds just
    // the cheer.
    EXPECT_EQ(heard(on), (std::vector<std::string>{"melting_machine", "cheer"}));
    // A single reading of 0 could be a shake passing through its middle; reading it again 40
    // frames later rules out one that is still running.
    step(40);
    EXPECT_EQ(s().meltingMachine->transform().eulerAngles().z, 0) << "the shake stopped";
    // The first valve is offered.
    EXPECT_TRUE(the<CircleCollider2D>(s().pipeWall1).enabled());
    EXPECT_TRUE(the<RotationObject>(s().pipeWall1).indicator->activeSelf());
    EXPECT_TRUE(s().fillBarBg->activeSelf());
    EXPECT_FALSE(the<CircleCollider2D>(s().pipeWall2).enabled());
}

TEST_F(PlasticMeltingTest, TemperatureButtonWorksOnlyBetweenTheTwoValves) {
    machineOnAndOff();
    SpriteRenderer& button = *s().temperatureMachineButton;
    const long early = frame();
    tap(button);
    EXPECT_TRUE(heard(early).empty()) << "the first valve is still unturned";
    EXPECT_FALSE(s().stop);

    // 740 degrees is 20 more than the 720 a valve needs, so small rounding in the pointer
    // positions cannot leave it short.
    turn(*s().pipeWall1, 90, -740, 60);
    ASSERT_FALSE(PlasticMeltingScene::stillToTurn(s().pipeWall1));
    // The camera must come to rest at -0.37, over the temperature button, before the button is
    // pressed.
    ASSERT_TRUE(stepUntil([this] { return std::abs(cameraX() + 0.37f) < 1e-4f; }, 90));
    EXPECT_TRUE(s().indicator->activeSelf());

    const long press = frame();
    tap(button);
    EXPECT_TRUE(s().stop);
    EXPECT_EQ(heard(press), (std::vector<std::string>{"click", "cheer"}));
    EXPECT_FALSE(s().indicator->activeSelf());
    // The second wheel's collider coming on marks the end of the temperature stage; by then the
    // camera has to be at 4.73.
    ASSERT_TRUE(stepUntil([this] { return the<CircleCollider2D>(s().pipeWall2).enabled(); }, 200));
    EXPECT_FLOAT_EQ(cameraX(), 4.73f);
    EXPECT_TRUE(s().fillBarBg->activeSelf());

    // From here on only the second wheel answers.
    const long later = frame();
    tap(button);
    tap(*s().meltingMachineOnOffButton);
    EXPECT_TRUE(heard(later).empty());
    EXPECT_EQ(lampColour(), kRed);
}

// Starts with the first valve on offer, which takes the bottles, the colour pour and both burner
// presses in SetUp.
class ValveWheelTest : public PlasticMeltingTest {
  protected:
    void SetUp() override {
        PlasticMeltingTest::SetUp();
        machineOnAndOff();
        wheel_ = s().pipeWall1;
        valve_ = valveOf(wheel_);
        ASSERT_NE(valve_, nullptr);
    }
    GameObject* wheel_ = nullptr;
    // Good just until the wheel is fully turned, as the behaviour is then removed. Tests that go
    // that far ask valveOf(wheel_) again.
    RotationObject* valve_ = nullptr;
};

TEST_F(ValveWheelTest, CountsOnlyTheClockwiseParts) {
    const float angle = wheel_->transform().eulerAngles().z;
    turn(*wheel_, 0, 270, 30);  // counter-clockwise
    EXPECT_EQ(valve_->angleTillRotation, 0);
    EXPECT_EQ(fill(), 0);
    // The wheel itself must stay put as well: 270 degrees the wrong way neither count nor turn the
    // picture.
    EXPECT_EQ(wheel_->transform().eulerAngles().z, angle);

    // Back and forth within one hold: 90 clockwise, 90 back, 90 clockwise again. The first frame
    // stands still: it only compares against where the last hold left off.
    down(around(*wheel_, 0));
    step();
    // From 0 to -90 counts 90, the way back to 0 counts nothing, and down to -90 again counts
    // another 90. That makes 180, a quarter of the bar.
    for (float a : {0.f, -30.f, -60.f, -90.f, -60.f, -30.f, 0.f, -30.f, -60.f, -90.f}) {
        move(around(*wheel_, a));
        step();
    }
    EXPECT_NEAR(valve_->angleTillRotation, 180, 0.1f);
    EXPECT_NEAR(fill(), 180.0f / 720, 1e-3f);
    EXPECT_TRUE(loop2().isPlaying()) << "the ratchet sounds while held";
    up(around(*wheel_, -90));
    step();
    EXPECT_FALSE(loop2().isPlaying());
}

// The wheel's own hint goes away while it is held and comes back, spinning, whenever it is let go
// before it is fully turned.
TEST_F(ValveWheelTest, ItsHintLeavesWhileHeldAndReturnsWhenLetGoHalfway) {
    GameObject& hint = *valve_->indicator;
    ASSERT_TRUE(hint.activeSelf());
    // Two holds, because the hint has to come back after the second release as well as the first.
    for (int hold = 0; hold < 2; ++hold) {
        SCOPED_TRACE(hold);
        turn(*wheel_, 0, -180, 20, false);
        EXPECT_FALSE(hint.activeSelf()) << "a press puts the wheel's own hint away";
        EXPECT_FALSE(tween::isTweening(hint.transform()));
        up(around(*wheel_, -180));
        step();
        EXPECT_TRUE(hint.activeSelf());
        const float angle = hint.transform().eulerAngles().z;
        step(10);
        EXPECT_NE(hint.transform().eulerAngles().z, angle) << "and spins again";
    }
    // Two holds of 180 degrees add up to 360. The pointer's jump from -180 back to 0 between them
    // adds nothing.
    EXPECT_NEAR(valve_->angleTillRotation, 360, 0.5f);
}

// One case of a wheel turned in a single frame, where only the two end points are known and the
// direction has to be worked out from them.
struct FrameTurn {
    const char* name;
    float by;       // degrees the pointer moves between two frames (negative: clockwise)
    float counted;  // what the wheel counts
};
class OneFrameTurn : public ValveWheelTest, public ::testing::WithParamInterface<FrameTurn> {};

TEST_P(OneFrameTurn, IsReadTheShorterWay) {
    // One frame makes the whole angle a single jump. A jump of -200 is read as 160
    // counter-clockwise and counts 0, while 200 is read as 160 clockwise and counts 160. Exactly
    // half a turn has no shorter way and counts 0.
    turn(*wheel_, 0, GetParam().by, 1);
    EXPECT_NEAR(valve_->angleTillRotation, GetParam().counted, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Valve, OneFrameTurn,
    ::testing::Values(FrameTurn{"CwUnderHalf", -170, 170}, FrameTurn{"CwOverHalf", -200, 0},
                      FrameTurn{"CcwOverHalf", 200, 160}, FrameTurn{"HalfExactly", -180, 0}),
    [](const ::testing::TestParamInfo<FrameTurn>& p) { return std::string(p.param.name); });

TEST_F(ValveWheelTest, KeepsItsProgressAcrossHoldsAndCompletesOnceAt720) {
    turn(*wheel_, 90, -300, 30);
    EXPECT_NEAR(valve_->angleTillRotation, 300, 0.1f);
    // The first hold ended at -210, which is the same place as 150, and this one starts at 200.
    // The gap is not counted, so the total is 300 + 300.
    turn(*wheel_, 200, -300, 30);  // a new hold elsewhere on the wheel
    EXPECT_NEAR(valve_->angleTillRotation, 600, 0.1f);
    EXPECT_EQ(logCount("Completed Its work"), 0);

    // 15 degrees a frame: 600 + 8 * 15 = 720 on the eighth frame.
    down(around(*wheel_, 0));
    step();
    // Seven steps bring the count to 600 + 7 * 15 = 705, just short of the end, so the behaviour
    // must still be there.
    for (int i = 1; i <= 7; ++i) {
        move(around(*wheel_, -15.0f * i));
        step();
    }
    ASSERT_NE(valveOf(wheel_), nullptr);
    EXPECT_NEAR(fill(), 705.0f / 720, 1e-3f);
    move(around(*wheel_, -120));
    step();
    EXPECT_EQ(valveOf(wheel_), nullptr) << "the wheel's behaviour is gone";
    EXPECT_EQ(logCount("Completed Its work"), 1);
    EXPECT_FALSE(the<CircleCollider2D>(wheel_).enabled());
    EXPECT_FALSE(s().fillBarBg->activeSelf());
    EXPECT_EQ(fill(), 0);
    EXPECT_FALSE(loop2().isPlaying());
    // The finger keeps turning clockwise after the end. The completion must not run a second time,
    // neither on these moves nor on the release.
    for (float a : {-150.f, -200.f, -250.f}) {
        move(around(*wheel_, a));
        step();
    }
    up(around(*wheel_, -250));
    step();
    EXPECT_EQ(logCount("Completed Its work"), 1);
    // The station's own hint appears once the camera has moved on to the temperature button.
    ASSERT_TRUE(stepUntil([this] { return s().indicator->activeSelf(); }, 90));
    EXPECT_FLOAT_EQ(cameraX(), -0.37f);
}

TEST_F(ValveWheelTest, TheSecondWheelsPourOutlivesTheReleaseAndEndsTheStation) {
    turn(*wheel_, 90, -740, 60);
    ASSERT_TRUE(stepUntil([this] { return std::abs(cameraX() + 0.37f) < 1e-4f; }, 90));
    tap(*s().temperatureMachineButton);
    ASSERT_TRUE(stepUntil([this] { return the<CircleCollider2D>(s().pipeWall2).enabled(); }, 200));

    GameObject& second = *s().pipeWall2;
    // The finger stays down past the last degree, so the pour begins during the hold and the
    // release comes after it.
    turn(second, 90, -740, 60, false);
    ASSERT_EQ(valveOf(&second), nullptr);
    EXPECT_TRUE(s().finalPouringPS->isPlaying());
    // The hold began at 90 and turned by -740, so the pointer is let go where it stopped, at -650.
    up(around(second, 90 - 740));
    step();
    EXPECT_TRUE(loop2().isPlaying()) << "letting go after the last turn must not stop the pour";
    // The ratchet and the pour share this source, so the clip is checked too: a ratchet still
    // playing would pass the check above.
    EXPECT_EQ(loop2().clip(), s().LiquidSound);
    GameObject& mixture = *s().finalMaterialCollectorTub->findChild("Mixture");
    GameObject& ripples = *s().finalMaterialCollectorTub->findChild("ripples");
    // The tub fills in two stages: after 61 frames the mixture has its full size and the ripples
    // are still growing. The next button waits for the ripples.
    step(61);
    EXPECT_FLOAT_EQ(mixture.transform().localScale.x, 1);
    EXPECT_LT(ripples.transform().localScale.x, 1);
    EXPECT_FALSE(s().nextButton->activeSelf());
    ASSERT_TRUE(stepUntil([this] { return s().nextButton->activeSelf(); }, 70));
    EXPECT_FLOAT_EQ(ripples.transform().localScale.x, 1);
    EXPECT_FALSE(loop2().isPlaying());
    EXPECT_FALSE(s().finalPouringPS->isPlaying());
}

TEST_F(PlasticMeltingTest, AutoplaySolvesItThroughThePointer) {
    const long from = frame();
    ASSERT_TRUE(autoplayToNextButton(60)) << logText();
    auto clips = heard(from);
    // Checks that these clips were heard at some point, in whatever order and number, since the
    // solver's timing is not fixed here.
    for (const char* c : {"click", "hit", "cheer", "melting_pour", "melting_machine", "melting_valve"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), c), clips.end()) << c;
    // One completion for each of the two valve wheels.
    EXPECT_EQ(logCount("Completed Its work"), 2);
}

}  // namespace
}  // namespace pm::testing
