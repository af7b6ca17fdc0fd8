// Station 6 played through its real scene file: the belt brings the cooled moulds under the picking
// machine, each tap on the gripper sends it down to grip the piece, lift it up into the machine and
// let the belt bring the next mould; the last piece taken out shows the next button.
#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_api.h"
#include "shell/loading_scene.h"
#include "shell/sound_manager.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "6.1.MouldPouringOutScene";
// Test time is counted in frames. The waits below treat 60 of them as one second, so kCycle is 180
// frames.
constexpr int kSecond = 60;
constexpr int kCycle = 3 * kSecond;  // down, up, and the belt's move

// Opens the real scene for each test and keeps its own list of the moulds. The station takes
// entries out of ArrayOfParts as it works, so tests compare that shrinking list, and the belt's
// travel, with the untouched copy here.
class MouldPouringOutTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        open(kScene);
        // This copies the list of pointers, not the moulds. Resizing or emptying ArrayOfParts
        // later leaves moulds_ at its full length.
        moulds_ = station().ArrayOfParts;
        // Tests read moulds_[1] as the next mould on the belt, so one mould is not enough. A fatal
        // failure here keeps the test body from running.
        ASSERT_GE(moulds_.size(), 2u);
        for (GameObject* m : moulds_) ASSERT_NE(m->findChild("Mixture"), nullptr) << m->name;
    }

    // The base class is named explicitly because this function hides the base's template of the
    // same name.
    MouldPouringOutScene& station() { return StationTest::station<MouldPouringOutScene>(); }
    GameObject& gripper() { return *station().pickingMachine; }
    float gripperY() { return gripper().transform().position().y; }
    float jawAngle(std::size_t i) { return gripper().child(i)->transform().eulerAngles().z; }
    float beltX() { return station().beltTransform->position().x; }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    // Read from the collider at the moment of the call, so a tap made in mid-cycle lands where the
    // gripper is then, not at its rest position.
    Vec3 onGripper() { return the<BoxCollider2D>(&gripper()).bounds().center(); }
    long tapGripper() { return tapAt(onGripper()); }
    // A cleared stop flag is the sign that the belt has come to rest and a tap will be taken. The
    // ASSERT inside needs a function returning void, which is why this returns nothing.
    void arrive() {
        ASSERT_TRUE(stepUntil([this] { return !station().stop; }, 2 * kSecond));
    }
    // After the last mould stop stays true and the next button appears instead. Waiting for stop
    // alone would run into the time limit on that cycle.
    bool cycleOver() { return !station().stop || station().nextButton->activeSelf(); }
    // Call this with the belt at rest. The tap raises stop at once, so cycleOver() cannot be true
    // from the state before the tap. The limit is 190 frames for a cycle of about 180.
    void emptyOne() {
        tapGripper();
        ASSERT_TRUE(stepUntil([this] { return cycleOver(); }, kCycle + 10));
    }

    std::vector<GameObject*> moulds_;
};

TEST_F(MouldPouringOutTest, WaitsForTheBeltBeforeTakingATap) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    EXPECT_TRUE(station().stop);
    EXPECT_FALSE(station().indicator->activeSelf());

    step(20);
    tapGripper();  // while the belt is still arriving
    EXPECT_FLOAT_EQ(station().location.x, onGripper().x) << "the press is still recorded";
    EXPECT_FLOAT_EQ(gripperY(), 5.36f);
    EXPECT_EQ(station().ArrayOfParts.size(), moulds_.size());
    EXPECT_TRUE(heard().empty());

    arrive();
    // The belt needs one second counted from frame 1, so it arrives at frame 61, give or take one.
    EXPECT_NEAR(frame(), 1 + kSecond, 1);
    EXPECT_FLOAT_EQ(beltX(), 23.31f);
    EXPECT_NEAR(moulds_.front()->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(station().indicator->activeSelf());
    EXPECT_EQ(station().indicator->transform().position(), (Vec3{0.52f, 0.85f, 0}));
    EXPECT_FLOAT_EQ(gripperY(), 5.36f) << "the tap before the belt came started nothing";
}

TEST_F(MouldPouringOutTest, OneCycleLiftsThePieceOutAndBringsTheNextMould) {
    arrive();
    GameObject& mould = *moulds_[0];
    // A weak handle, because the piece is destroyed during the cycle. It then tests false, which
    // is what the wait further down looks for, where a plain pointer would dangle.
    Weak<GameObject> piece(mould.findChild("Mixture"));
    const Vec3 pieceAt = piece->transform().position();
    // Taken before the grip, so that the count afterwards shows whether the piece, which becomes a
    // child of the gripper for a while, has left again.
    const std::size_t gripperChildren = gripper().childCount();

    const long pressed = tapGripper();
    EXPECT_TRUE(station().stop);
    EXPECT_FALSE(station().indicator->activeSelf());
    EXPECT_EQ(heard(pressed), std::vector<std::string>{"robot_gripper"}) << "no click here";
    EXPECT_TRUE(loop().isPlaying());

    // Down onto the mould, closing the jaws on the way.
    ASSERT_TRUE(stepUntil([&] { return piece->parent() == &gripper(); }, kSecond + 5));
    EXPECT_FLOAT_EQ(gripperY(), 2.61f);
    EXPECT_NEAR(jawAngle(0), 9.34f, 1e-3f);
    EXPECT_NEAR(jawAngle(1), -9.34f, 1e-3f);
    EXPECT_EQ(station().currentPart, &mould);
    // The mould leaves the list when its piece is gripped, not when the cycle ends, so the next
    // mould is already at the front while the gripper is still down.
    EXPECT_EQ(station().ArrayOfParts.front(), moulds_[1]);
    EXPECT_EQ(station().ArrayOfParts.size(), moulds_.size() - 1);
    EXPECT_NEAR(piece->transform().position().y, pieceAt.y, 1e-4f) << "gripped where it lay";

    // Up into the machine with the piece, then all at once: a burst on the emptied mould, the jaws
    // open, the gripper back to rest, the belt on by one mould, and the piece gone.
    ASSERT_TRUE(stepUntil([&] { return !piece; }, kSecond + 5));
    EXPECT_NEAR(frame() - pressed, 2 * kSecond, 2);
    EXPECT_TRUE(station().hitPS->isPlaying());
    EXPECT_EQ(station().hitPS->transform().position(), mould.transform().position())
        << "on the emptied mould, before the belt sets off";
    // Starting one frame after the press leaves out robot_gripper, which sounded in the press
    // frame itself.
    EXPECT_EQ(heard(pressed + 1), std::vector<std::string>{"hit"});
    EXPECT_EQ(gripper().childCount(), gripperChildren) << "nothing of the piece left on the gripper";
    EXPECT_EQ(mould.findChild("Mixture"), nullptr);
    EXPECT_NE(moulds_[1]->findChild("Mixture"), nullptr);

    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kSecond + 5));
    EXPECT_NEAR(frame() - pressed, kCycle, 2);
    EXPECT_FLOAT_EQ(gripperY(), 5.36f);
    EXPECT_NEAR(jawAngle(0), 23.62f, 1e-3f);
    EXPECT_NEAR(jawAngle(1), -23.62f, 1e-3f);
    // One mould's move is 6 units: 23.31 + 6 = 29.31, which puts moulds_[1] at x = 0.
    EXPECT_FLOAT_EQ(beltX(), 29.31f);
    EXPECT_NEAR(moulds_[1]->transform().position().x, 0, 1e-4f);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"robot_gripper", "hit", "cheer"}));
    EXPECT_TRUE(station().indicator->activeSelf());
    EXPECT_FALSE(station().nextButton->activeSelf());
}

TEST_F(MouldPouringOutTest, TheSoundStopsAsTheGripperRestsAndTapsWaitForTheBelt) {
    arrive();
    Weak<GameObject> piece(moulds_[0]->findChild("Mixture"));
    const long pressed = tapGripper();
    ASSERT_TRUE(stepUntil([&] { return !piece; }, 2 * kSecond + 5));
    // The return and the belt's move run together; until the belt has arrived a tap does nothing.
    int framesMoving = 0, framesHeard = 0;
    // The frame limit ends the loop even if stop never clears. The check after the loop then
    // reports it.
    while (station().stop && framesMoving < kSecond + 5) {
        ASSERT_TRUE(tween::isTweening(*station().beltTransform));
        framesHeard += loop().isPlaying();
        if (!loop().isPlaying()) {
            ASSERT_FLOAT_EQ(gripperY(), 5.36f) << "the sound stops with the gripper at rest";
        }
        // Press and release lie on either side of a single step, so each pass is one frame with a
        // fresh press in it and framesMoving counts frames.
        downAt(onGripper());
        step();
        upAt(onGripper());
        ++framesMoving;
        ASSERT_EQ(station().ArrayOfParts.size(), moulds_.size() - 1) << "a tap during the move took a piece";
    }
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FLOAT_EQ(beltX(), 29.31f);
    EXPECT_GE(framesMoving, kSecond - 2);
    // At most one frame of the move may be silent, since the loop sound should last about as long
    // as the belt's travel.
    EXPECT_GE(framesHeard, framesMoving - 1) << "the gripper whirrs on while the belt moves";
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"robot_gripper", "hit", "cheer"}));
}

// Runs the same cycle once per entry in the table below, with a second tap at a different moment
// each time.
class TapDuringAGrip : public MouldPouringOutTest, public ::testing::WithParamInterface<BusyTap> {};

TEST_P(TapDuringAGrip, IsIgnored) {
    arrive();
    const long pressed = tapGripper();
    step(GetParam().afterFrames - 2);
    tapAt(onGripper());
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kCycle + 10));
    EXPECT_NEAR(frame() - pressed, kCycle, 2);
    // A second tap that was taken would show up in these checks: one more mould off the list, the
    // belt beyond 29.31, or a second robot_gripper among the sounds.
    EXPECT_EQ(station().ArrayOfParts.size(), moulds_.size() - 1);
    EXPECT_FLOAT_EQ(beltX(), 29.31f);
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"robot_gripper", "hit", "cheer"}));
}

// The delays follow the cycle's three seconds: 30, 90 and 150 fall in the middle of going down,
// lifting and the belt's move, while 60 and 121 fall at the changes between them. The lambda makes
// each entry's name part of the test name.
INSTANTIATE_TEST_SUITE_P(Cycle, TapDuringAGrip,
                         ::testing::Values(BusyTap{"GoingDown", 30}, BusyTap{"AtTheBottom", 60},
                                           BusyTap{"Lifting", 90}, BusyTap{"AtTheTop", 121},
                                           BusyTap{"WhileTheBeltMoves", 150}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MouldPouringOutTest, ASingleMouldShowsTheNextButtonAfterOneCycle) {
    // Cut before the first tap, so the station finds the list empty after one cycle. moulds_ keeps
    // its full length.
    station().ArrayOfParts.resize(1);  // a belt of one mould
    arrive();
    emptyOne();
    EXPECT_TRUE(station().nextButton->activeSelf());
    EXPECT_TRUE(station().stop) << "done for good";
    EXPECT_FALSE(station().indicator->activeSelf());
}

TEST_F(MouldPouringOutTest, AfterTheLastMouldNothingRespondsNotEvenTheMethod) {
    arrive();
    // Counts with the fixture's copy. ArrayOfParts loses an entry per cycle, so using its size as
    // the limit would end the loop halfway.
    for (std::size_t i = 0; i < moulds_.size(); ++i) emptyOne();
    ASSERT_TRUE(station().nextButton->activeSelf());
    EXPECT_TRUE(station().ArrayOfParts.empty());
    for (GameObject* m : moulds_) EXPECT_EQ(m->findChild("Mixture"), nullptr) << m->name;
    // The belt moves on after the last mould too, so n moulds give n moves: two would end at 23.31
    // + 12 = 35.31.
    EXPECT_FLOAT_EQ(beltX(), 23.31f + 6.0f * static_cast<float>(moulds_.size()));

    const long after = frame() + 1;  // the last cheer sounds in this frame
    tapGripper();
    // A button wired to the gripper's cycle has nothing left to take either.
    station().PutThisItem();
    // Two seconds would cover a whole trip down and up, so a cycle started by mistake would have
    // made itself heard by then.
    step(2 * kSecond);
    EXPECT_FLOAT_EQ(gripperY(), 5.36f);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_TRUE(heard(after).empty());
}

TEST_F(MouldPouringOutTest, AutoplayEmptiesEveryMouldAndLeavesForStationSeven) {
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 7);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < moulds_.size(); ++i)
        expected.insert(expected.end(), {"robot_gripper", "hit", "cheer"});
    long left = 0;
    // Finds the frame in which the loading scene was entered, so that the comparison below is
    // limited to the station's own sounds. If several entries match, the last one counts.
    for (const auto& l : trace)
        if (l["kind"] == "scene" && l["name"] == kLoadingScene) left = l["frame"].get<long>();
    EXPECT_EQ(heard(0, left), expected);
}

}  // namespace
}  // namespace pm::testing
