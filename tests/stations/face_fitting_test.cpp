// Station 7 through its real scene file with a simulated finger: the face arrives and is lifted, the
// six machine steps run in turn, and the parts are carried from the belt onto the face.
#include <cmath>
#include <optional>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/doll/face_fitting_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// Plays the station by pressing and dragging at world positions, then reads the result from the
// scene's public fields, sprite colours, belt position and recorded sounds. A test usually calls
// ready() to wait out the opening, makeFace() to run the six machine steps, and carry() or place()
// to move parts; this order matters because the parts come under the face after the sixth step.
// The scene's stop flag is the shared signal: it is set while the opening or a machine step runs,
// and the helpers wait for it to clear. Times are checked in frames counted from the tap or drop
// that began them.
constexpr const char* kScene = "7.FaceFittingScene";
const Vec3 kCuttingHint{3.33f, 0.14f, 0};
const Vec3 kGlueHint{-3.65f, 0.08f, 0};
const Vec3 kPartHint{0.016f, 0.352f, 0};

// Turns seconds into frames at 60 a second. It rounds instead of cutting off, so 1.13 s, which is
// 67.8 frames, gives 68 and not 67.
int frames(float seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

// Opens a fresh scene for each test. The small accessors look their object up again at every call,
// so they give its present position and state.
class FaceFittingTest : public StationTest {
  protected:
    // The base set-up runs first and the scene pointer is fetched after open(), since the scene
    // object has to exist by then. A failed assertion here keeps the test body from running, so
    // the tests can index parts_[0] to parts_[2].
    void SetUp() override {
        StationTest::SetUp();
        open(kScene);
        station_ = &station<FaceFittingScene>();
        // A copy of the list: the scene takes a part out of its own list when it is dropped on the
        // face, and the tests still need to reach that part afterwards.
        parts_ = station_->arrayOfDraggableItems;
        ASSERT_GE(parts_.size(), 3u);
    }

    FaceFittingScene& s() { return *station_; }
    GameObject& cutter() { return *s().cuttingMachine; }
    GameObject& gluer() { return *s().GlueMachine; }
    GameObject& machineOf(bool cutting) { return cutting ? cutter() : gluer(); }
    GameObject& hand() { return *s().indicator; }
    // The name must be that of a child of the face object, because the result is dereferenced at
    // once.
    GameObject& slot(const std::string& name) { return *s().faceObject->findChild(name); }
    static SpriteRenderer& spriteOf(GameObject& o) { return *o.getComponent<SpriteRenderer>(); }
    static Vec3 boxCentre(GameObject& o) { return o.getComponent<BoxCollider2D>()->bounds().center(); }
    float beltX() { return s().beltsTranform->transform().position().x; }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    // The clip must be non-null before it is compared; otherwise an empty source and an unset
    // RobotSound would count as a match.
    bool robotRunning() { return loop().isPlaying() && loop().clip() && loop().clip() == s().RobotSound; }

    // The opening takes about 241 frames, so 400 leaves room. A failed ASSERT returns from this
    // helper alone, and the calling test carries on.
    void ready() {
        ASSERT_TRUE(stepUntil([this] { return !s().stop; }, 400)) << "the machines never arrived";
    }
    // Aims at the middle of the collider as it stands at the call, so the machines must have
    // arrived for the tap to land where later steps expect them.
    void tapMachine(bool cutting) { tapAt(boxCentre(machineOf(cutting))); }
    // Every face step, each tapped once the one before has finished.
    void makeFace() {
        // Even steps belong to the cutting machine and odd ones to the glue machine, in the same
        // order as kSteps: step 0 cuts, step 5 glues.
        for (int i = 0; i < 6; ++i) {
            tapMachine(i % 2 == 0);
            ASSERT_TRUE(stepUntil([this] { return !s().stop; }, 400)) << "step " << i << " never finished";
        }
        // The belt may still be moving when stop clears after the sixth step. Without this wait a
        // caller would press on a part that is still travelling.
        ASSERT_TRUE(stepUntil([this] { return !tween::isTweening(s().beltsTranform->transform()); }, 120));
    }
    // Presses on a part, moves the finger through `via` to `to` over `framesEach` frames a leg.
    void carry(GameObject& part, std::vector<Vec3> via, bool release = true, int framesEach = 8) {
        // The finger starts at the middle of the part's collider, and each leg begins where the
        // one before ended.
        Vec3 at = boxCentre(part);
        downAt(at);
        step();
        for (Vec3 to : via) {
            for (int i = 1; i <= framesEach; ++i) {
                // Counting starts at 1 because the finger is already at the start. With 8 frames a
                // leg, the first move covers one eighth and the eighth lands exactly on the
                // target.
                moveTo(Vec3::lerp(at, to, static_cast<float>(i) / framesEach));
                step();
            }
            at = to;
        }
        // With release false the finger stays down, and the caller has to end the press with its
        // own upAt().
        if (!release) return;
        upAt(at);
        step();
    }
    // A part and its slot are paired by name: the slot is the child of the face object that
    // carries the part's name.
    Vec3 slotCentre(GameObject& part) { return spriteOf(slot(part.name)).bounds().center(); }
    // The scene takes the part when its sprite first touches the slot's, so the drop comes during
    // the drag and the release at the end finds nothing held.
    void place(GameObject& part) { carry(part, {slotCentre(part)}); }
    // Asks the scene's live list, not the copy in parts_, which keeps placed parts.
    bool listed(const GameObject* part) {
        auto& l = s().arrayOfDraggableItems;
        return std::find(l.begin(), l.end(), part) != l.end();
    }

    FaceFittingScene* station_ = nullptr;
    std::vector<GameObject*> parts_;
};

TEST_F(FaceFittingTest, ArrivesLiftsTheFaceAndWaitsAtTheCuttingMachine) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    auto* trail = cutter().getComponentInChildren<TrailRenderer>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->sortingOrder, 24);
    EXPECT_FALSE(trail->gameObject().activeSelf()) << "the trail hides until a cut";
    EXPECT_FALSE(animating(cutter()));
    EXPECT_FALSE(animating(gluer()));

    // Read before the lift. The face becomes a child of the picking machine and rises with it from
    // 3.58 to 4.65, so it must end 1.07 higher than this.
    const float faceY = s().faceObject->transform().position().y;

    // Presses before the machines are ready do nothing, not even a pick-up of a part in view.
    GameObject& nose = *parts_.front();
    const Vec3 nosePlace = {-6, -2, 0};
    for (int at : {30, 120, 200}) {
        // step() takes a number of frames, so the current frame is subtracted to reach the wanted
        // one. All three moments lie before the opening ends near frame 241.
        step(at - static_cast<int>(frame()));
        // Put back in every round, because the parts ride on the belt and a belt move carries them
        // along.
        nose.transform().setPosition(nosePlace);
        const long from = frame();
        for (Vec3 p : {boxCentre(cutter()), boxCentre(nose)}) {
            downAt(p);
            step();
            // The pointer's location is followed even while presses are blocked; what must not
            // follow is a step or a pick-up.
            EXPECT_NEAR(s().location.x, p.x, 1e-4f);
            EXPECT_EQ(s().location.z, 0);
            upAt(p);
            step();
        }
        EXPECT_EQ(s().stepToMakeFace, 0);
        EXPECT_EQ(s().selectedItem, nullptr);
        for (const auto& c : clipsSince(from)) EXPECT_NE(c, "click") << "at frame " << at;
    }

    ready();
    // The opening has three phases of 1.5, 1 and 1.5 s, which is 240 frames counted from frame 1,
    // so stop should clear at about frame 241.
    EXPECT_NEAR(static_cast<float>(frame()), 1 + frames(1.5f + 1 + 1.5f), 3);
    EXPECT_FLOAT_EQ(s().faceObject->transform().position().x, 0);
    EXPECT_FLOAT_EQ(beltX(), 10.79f);
    EXPECT_EQ(s().faceObject->parent(), s().pickingMachine);
    EXPECT_NEAR(s().faceObject->transform().position().y, faceY + (4.65f - 3.58f), 1e-4f) << "lifted with it";
    EXPECT_FLOAT_EQ(s().pickingMachine->transform().position().y, 4.65f);
    EXPECT_NEAR(s().pickingMachine->child(0)->transform().eulerAngles().z, -17.1f, 1e-3f);
    EXPECT_NEAR(s().pickingMachine->child(1)->transform().eulerAngles().z, 17.1f, 1e-3f);
    EXPECT_FLOAT_EQ(gluer().transform().position().x, -3.71f);
    EXPECT_FLOAT_EQ(cutter().transform().position().x, 3.28f);
    EXPECT_TRUE(animating(cutter()));
    EXPECT_TRUE(animating(gluer()));
    EXPECT_FALSE(loop().isPlaying()) << "the robot sound stops once the face is up";
    auto robot = traced("sound", "clip", "face_robot");
    ASSERT_EQ(robot.size(), 1u) << "the robot sound runs while the face is picked and lifted";
    // The robot sound starts with the second phase: 1.5 s is 90 frames, so it is due at about
    // frame 91.
    EXPECT_NEAR(robot[0]["frame"].get<double>(), 1 + frames(1.5f), 2);

    ASSERT_TRUE(hand().activeSelf());
    EXPECT_FLOAT_EQ(hand().transform().position().x, kCuttingHint.x);
    EXPECT_NEAR(hand().transform().position().y, kCuttingHint.y, 0.03f);
    EXPECT_NEAR(wrapDegrees(hand().transform().eulerAngles().z), -43.58f, 1e-3f);
}

// The six steps as a child meets them, with what each one changes on the face and when.
struct StepCase {
    // Which machine the step is due on; the other one must ignore the tap.
    bool cutting;
    const char* state;
    const char* first;  // null: none
    // The colour the first sprite ends with. It is set exactly when `first` is, and is read only
    // then.
    std::optional<Color> firstTo;
    // Seconds from the tap until the first sprite starts to change. The two rows without a first
    // sprite carry a value that the test does not read.
    float firstWait;
    const char* last;
    float lastAlpha;
    float lastEnds;  // seconds after the tap at which its colour change ends
    // Where the hint goes when the step is over. Empty means it stays hidden, as after the sixth
    // step, when no machine is due.
    std::optional<Vec3> hintAfter;
};
// The row number equals stepToMakeFace before the tap, so the rows must stay in playing order.
const StepCase kSteps[] = {
    {true, "CuttingMachine_EyesCuttingAnimatin", "eyecut1 (1)", Color{1, 1, 1, 0}, 1.2f, "eyecut1", 0, 3.6f,
     kGlueHint},
    {false, "GluMachine_EyesGluePuttingAnimatin", "eyeBall1", Color{1, 1, 1, 1}, 0.08f, "eyeBall1 (1)", 1,
     1.5f, kCuttingHint},
    {true, "CuttingMachine_EyesBrowCuttingAnimatin", "eyebrow2", Color{1, 1, 1, 1}, 1.13f, "eyebrow1", 1,
     3.52f, kGlueHint},
    {false, "GluMachine_EyesBrowGluePuttingAnimatin", "eyebrow1 (1)", Color{1, 1, 1, 1}, 0.45f,
     "eyebrow2 (1)", 1, 2.0f, kCuttingHint},
    {true, "CuttingMachine_LipseCuttingAnimatin", nullptr, std::nullopt, 1.5f, "lipsCutting", 1, 2.0f,
     kGlueHint},
    {false, "GluMachine_LipseGluePuttingAnimatin", nullptr, std::nullopt, 0.5f, "lipsGlu", 1, 1.0f,
     std::nullopt},
};

// All six steps run in one scene, because a step becomes due only after the one before it has
// finished.
TEST_F(FaceFittingTest, SixFaceStepsRunInTurnOnTheDueMachineOnly) {
    ready();
    const Color lipsCutStart = spriteOf(slot("lipsCutting")).color;
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const StepCase& c = kSteps[i];
        SCOPED_TRACE(c.state);
        // The machine that is not due starts nothing.
        long from = frame();
        tapMachine(!c.cutting);
        EXPECT_EQ(s().stepToMakeFace, static_cast<int>(i));
        EXPECT_FALSE(s().stop);
        EXPECT_TRUE(clipsSince(from).empty());
        EXPECT_TRUE(hand().activeSelf());

        // The starting colour has to be read before the tap, so that the check just before the
        // change has something to compare with.
        const Color firstStart = c.first ? spriteOf(slot(c.first)).color : Color{};
        downAt(boxCentre(machineOf(c.cutting)));
        step();
        // The frame in which the press was handled; the step's times below are measured from it.
        const long tapped = frame();
        EXPECT_EQ(s().stepToMakeFace, static_cast<int>(i) + 1);
        EXPECT_TRUE(s().stop);
        EXPECT_FALSE(hand().activeSelf());
        EXPECT_TRUE(robotRunning());
        EXPECT_EQ(machineOf(c.cutting).getComponent<Animator>()->currentState(), c.state);
        EXPECT_EQ(clipsSince(tapped), std::vector<std::string>{"face_robot"}) << "no click on a machine";
        upAt(boxCentre(machineOf(c.cutting)));
        step();

        // The due machine again while its sequence runs: nothing.
        tapMachine(c.cutting);
        EXPECT_EQ(s().stepToMakeFace, static_cast<int>(i) + 1);

        if (c.first) {
            // Stops two frames before the change is due. For eyeBall1, 0.08 s rounds to 5 frames,
            // so the target is tapped + 3, which leaves just three frames for the release and the
            // extra tap above.
            step(static_cast<int>(tapped + frames(c.firstWait) - 2 - frame()));
            EXPECT_EQ(spriteOf(slot(c.first)).color, firstStart) << c.first << " changed early";
            // Half a second and four frames: from two frames before the start, that covers a
            // half-second change with two frames to spare. For a wait of 1.2 s it runs from tapped
            // + 70 to tapped + 104.
            step(frames(0.5f) + 4);
            EXPECT_EQ(spriteOf(slot(c.first)).color, *c.firstTo) << c.first;
        }
        ASSERT_TRUE(stepUntil([this] { return !s().stop; }, 400));
        // The step is over when its last colour change ends: 3.6 s for the first step means 216
        // frames, give or take 3.
        EXPECT_NEAR(static_cast<float>(frame() - tapped), static_cast<float>(frames(c.lastEnds)), 3)
            << c.last;
        EXPECT_EQ(spriteOf(slot(c.last)).color.a, c.lastAlpha) << c.last;
        EXPECT_FALSE(loop().isPlaying());

        // The firework and the cheer came half a second before the end, and the hint moved on.
        EXPECT_TRUE(s().fireworkPS->isAlive());
        EXPECT_EQ(s().fireworkPS->transform().position(), (Vec3{0, 0, 0}));
        auto heardNow = heard(tapped);
        EXPECT_EQ(std::count(heardNow.begin(), heardNow.end(), "cheer"), 1);
        if (c.hintAfter) {
            ASSERT_TRUE(hand().activeSelf());
            EXPECT_FLOAT_EQ(hand().transform().position().x, c.hintAfter->x);
        } else {
            EXPECT_FALSE(hand().activeSelf());
        }
    }

    // What the steps leave: the eye cut-outs gone, the other eight opaque; the cut lips keep their tint.
    for (const char* name : kFaceSlots) {
        // rfind() with position 0 tests for a prefix, so both "eyecut1" and "eyecut1 (1)" count as
        // cut away.
        const bool cutAway = std::string(name).rfind("eyecut1", 0) == 0;
        EXPECT_EQ(spriteOf(slot(name)).color.a, cutAway ? 0 : 1) << name;
    }
    const Color lipsCut = spriteOf(slot("lipsCutting")).color;
    EXPECT_EQ(lipsCut, lipsCutStart.withAlpha(1));
    // Guards the check above: with a white starting tint, keeping the tint could not be told from
    // resetting it to white.
    EXPECT_NE(lipsCutStart.withAlpha(1), Color::white()) << "the scene's cut lips are tinted";
    ASSERT_TRUE(stepUntil([this] { return !tween::isTweening(s().beltsTranform->transform()); }, 120));
    EXPECT_FLOAT_EQ(beltX(), 19.8f);

    // After the sixth step neither machine answers.
    const long from = frame();
    tapMachine(true);
    tapMachine(false);
    EXPECT_EQ(s().stepToMakeFace, 6);
    EXPECT_FALSE(s().stop);
    EXPECT_TRUE(clipsSince(from).empty());
}

// A part placed before the face is made would show the next button on an unfinished face and
// move the belt out of step: the parts answer only once the belt has brought them in.
TEST_F(FaceFittingTest, ThePartsAnswerOnlyOnceTheFaceIsMade) {
    StationScreen wide(2520, 1080);  // the waiting parts show at the left edge of a wide view
    ready();
    GameObject& nose = *parts_.front();
    const Vec3 waiting = nose.transform().position();

    // The press that starts a face step, with a part under it: the step starts, the part stays.
    const Vec3 at = boxCentre(cutter());
    nose.transform().setPosition(at);
    downAt(at);
    step();
    EXPECT_EQ(s().stepToMakeFace, 1);
    EXPECT_EQ(s().selectedItem, nullptr);
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"face_robot"});
    upAt(at);
    step();
    nose.transform().setPosition(waiting);
    ASSERT_TRUE(stepUntil([this] { return !s().stop; }, 400));

    // Between the face steps, and while the belt brings the parts after the last one, a part
    // carried onto its slot is not taken and the hint stays where it was.
    auto triesToPlace = [&](const char* when) {
        SCOPED_TRACE(when);
        const Vec3 from = nose.transform().localPosition;  // on the belt, which may be moving
        const bool hinted = hand().activeSelf();
        const long before = frame();
        carry(nose, {slotCentre(nose)});
        EXPECT_TRUE(listed(&nose));
        EXPECT_EQ(nose.transform().localPosition, from);
        EXPECT_EQ(hand().activeSelf(), hinted);
        for (const auto& c : clipsSince(before)) EXPECT_NE(c, "click");
    };
    triesToPlace("between face steps");
    EXPECT_FLOAT_EQ(hand().transform().position().x, kGlueHint.x);
    for (int i = 1; i < 6; ++i) {
        tapMachine(i % 2 == 0);
        ASSERT_TRUE(stepUntil([this] { return !s().stop; }, 400)) << "step " << i << " never finished";
    }
    ASSERT_TRUE(tween::isTweening(s().beltsTranform->transform())) << "the belt is still bringing the parts";
    triesToPlace("while the belt moves");
    EXPECT_FALSE(s().nextButton->activeSelf());

    ASSERT_TRUE(stepUntil([this] { return !tween::isTweening(s().beltsTranform->transform()); }, 120));
    EXPECT_FLOAT_EQ(beltX(), 19.8f) << "the belt never runs backwards";
    place(nose);
    EXPECT_FALSE(listed(&nose)) << "now it is taken";
}

TEST_F(FaceFittingTest, HintFollowsAPickedPartAndHidesOnItsRelease) {
    ready();
    makeFace();
    ASSERT_FALSE(hand().activeSelf());
    GameObject& nose = *parts_.front();
    const Vec3 where = nose.transform().position();
    carry(nose, {where + Vec3{2, 1.5f, 0}}, false);
    ASSERT_EQ(s().selectedItem, &nose);
    EXPECT_TRUE(hand().activeSelf());
    EXPECT_FLOAT_EQ(hand().transform().position().x, kPartHint.x);
    EXPECT_NEAR(wrapDegrees(hand().transform().eulerAngles().z), 130, 1e-3f);
    upAt(where + Vec3{2, 1.5f, 0});
    step();
    EXPECT_EQ(nose.transform().position(), where) << "back where it was picked up";
    EXPECT_FALSE(s().stop);
    EXPECT_FALSE(hand().activeSelf());
}

TEST_F(FaceFittingTest, APartDropsOnlyOnItsOwnSlotAndFliesIntoPlace) {
    ready();
    makeFace();
    GameObject& nose = *parts_[0];
    ASSERT_NEAR(nose.transform().position().x, 0, 1e-3f) << "the belt brings the first part under the face";

    // Round another part's slot, clear of its own: refused, and back it goes.
    const Vec3 from = nose.transform().position();
    const Vec3 cheekSlot = slotCentre(*parts_[1]);
    // Goes left at belt height, then up, then right into the cheek's slot. A straight path could
    // brush the nose's own slot, and the first touch there would drop it.
    carry(nose, {{-1.8f, from.y, 0}, {-1.8f, cheekSlot.y, 0}, cheekSlot}, false);
    // Proves that the sprites really overlap; without that the refusal would mean nothing.
    EXPECT_TRUE(spriteOf(slot(parts_[1]->name)).bounds().intersects(spriteOf(nose).bounds()));
    EXPECT_EQ(s().selectedItem, &nose) << "held over the cheek's slot, not taken";
    upAt(cheekSlot);
    step();
    EXPECT_TRUE(listed(&nose));
    EXPECT_EQ(nose.transform().position(), from);

    // Onto its own slot: dropped on the first frame the sprites touch, while still held.
    const int order = spriteOf(nose).sortingOrder;
    const Bounds target = spriteOf(slot("nose")).bounds();
    Vec3 at = boxCentre(nose);
    downAt(at);
    step();
    long dropped = -1;
    for (int i = 1; i <= 40 && dropped < 0; ++i) {
        // Measured before the finger moves, so it sees the result of the last step. Contact here
        // means the scene kept holding the part through a frame in which it touched its slot.
        const bool touching = target.intersects(spriteOf(nose).bounds());
        ASSERT_FALSE(touching) << "it touched without dropping";
        moveTo(Vec3::lerp(at, target.center(), i / 40.0f));
        step();
        if (!s().selectedItem) dropped = frame();
    }
    ASSERT_GT(dropped, 0);
    EXPECT_FALSE(listed(&nose));
    EXPECT_FALSE(s().stop) << "the next part may be picked while this one flies";
    EXPECT_FALSE(hand().activeSelf());
    EXPECT_EQ(heard(dropped), std::vector<std::string>{"cheer"});
    upAt(target.center());
    step();
    EXPECT_EQ(s().selectedItem, nullptr);

    const float beltBefore = beltX();
    // The landing is due in exactly this frame, since heard(frame()) below starts at the current
    // frame and would miss a hit that came earlier.
    step(static_cast<int>(dropped + 59 - frame()));
    EXPECT_NEAR(nose.transform().position().x, slot("nose").transform().position().x, 1e-4f);
    EXPECT_NEAR(nose.transform().position().y, slot("nose").transform().position().y, 1e-4f);
    // Adding 360 before the remainder folds the angle into one turn: 360 becomes 720 and then 0.
    EXPECT_NEAR(std::fmod(nose.transform().eulerAngles().z + 360, 360), 0, 1e-2f) << "one whole turn";
    EXPECT_EQ(spriteOf(slot("nose")).color, Color::white());
    EXPECT_EQ(spriteOf(nose).color.a, 0);
    EXPECT_EQ(spriteOf(nose).sortingOrder, order + 100) << "a placed part keeps its raised order";
    EXPECT_EQ(heard(frame()), std::vector<std::string>{"hit"});
    EXPECT_TRUE(s().hitPS->isPlaying());
    EXPECT_NEAR(s().hitPS->transform().position().x, nose.transform().position().x, 1e-4f);
    step(61);
    // The parts sit 4 units apart on the belt, so a move from 19.8 to 23.8 puts the second one at
    // x = 0.
    EXPECT_FLOAT_EQ(beltX(), beltBefore + 4) << "parts are left: the belt brings the next";
    EXPECT_NEAR(parts_[1]->transform().position().x, 0, 1e-3f);
    EXPECT_FALSE(s().nextButton->activeSelf());
}

// Belt or button is decided at each landing: the last two parts dropped close together both find
// the list empty when they land, so both show the button and neither moves the belt.
TEST_F(FaceFittingTest, TwoQuickLastDropsBothShowTheNextButton) {
    ready();
    makeFace();
    place(*parts_[0]);
    step(62);  // landed; the belt brings the next part
    // The belt must be at rest before the two drags, since their paths start from where the parts
    // are at the press.
    ASSERT_TRUE(stepUntil([this] { return !tween::isTweening(s().beltsTranform->transform()); }, 200));
    const float belt = beltX();
    GameObject& a = *parts_[1];
    GameObject& b = *parts_[2];
    place(a);
    const long firstDrop = frame();
    // The last part is taken from its waiting place, 4 units left of the face. A drag lasts ten
    // frames (press, eight moves, release), so it fits well within the first part's 60-frame
    // flight.
    place(b);
    ASSERT_TRUE(s().arrayOfDraggableItems.empty());
    ASSERT_LT(frame() - firstDrop, 60) << "the second drop came within the first one's flight";
    ASSERT_TRUE(stepUntil([this] { return s().nextButton->activeSelf(); }, 120));
    EXPECT_EQ(heard(firstDrop, frame() + 1).back(), "hit") << "shown by the first landing";
    // Long enough for the second landing and for a belt move that would wrongly follow it.
    step(120);
    EXPECT_FLOAT_EQ(beltX(), belt);
    auto clips = heard(firstDrop);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "hit"), 2);
}

TEST_F(FaceFittingTest, AutoplayPlaysTheStationToItsNextButton) {
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    EXPECT_EQ(s().stepToMakeFace, 6);
    EXPECT_TRUE(s().arrayOfDraggableItems.empty());
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 8);
    // Ends as the frame of the last trace entry for the loading scene, so sounds made after
    // leaving the station are not compared.
    long left = 0;
    for (const auto& l : trace)
        if (l["kind"] == "scene" && l["name"] == kLoadingScene) left = l["frame"].get<long>();
    // The robot lifting the face, a robot and a cheer per face step, then a click, a cheer and a
    // landing per part.
    std::vector<std::string> expected{"face_robot"};
    // With three parts the whole list is 1 + 6 * 2 + 3 * 3 = 22 clips, and the comparison also
    // fixes their order.
    for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"face_robot", "cheer"});
    for (std::size_t i = 0; i < parts_.size(); ++i)
        expected.insert(expected.end(), {"click", "cheer", "hit"});
    EXPECT_EQ(heard(0, left), expected);
}

}  // namespace
}  // namespace pm::testing
