// Station 5 played through its real scene file: the belt brings the filled moulds under the cooling
// machine, each tap runs the machine for 2 s while the mould's mixture turns white, the belt moves on
// by one mould, and the last cooled mould shows the next button.
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/loading_scene.h"
#include "shell/sound_manager.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "6.0.MouldCoolingScene";
constexpr int kSecond = 60;
// One cycle: 2 s running, 1 s pause, 1 s belt move.
constexpr int kCycle = 4 * kSecond;

class MouldCoolingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        open(kScene);
        moulds_ = station().arrayOfMoulds;
        ASSERT_GE(moulds_.size(), 2u);
    }

    MouldCoolingScene& station() { return StationTest::station<MouldCoolingScene>(); }
    GameObject& machine() { return *station().coolingMachine; }
    float beltX() { return station().beltTransform->position().x; }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    static Color mixtureColour(const GameObject& mould) {
        return the<SpriteRenderer>(mould.findChild("Mixture")).color;
    }
    bool running() { return animating(machine()); }

    // A finger on the power button, down one frame and up the next; returns the press frame.
    long tapMachine() { return tapAt(station().coolingMachineButtonPlace->transform().position()); }
    void arrive() { step(kSecond); }
    // Taps and waits until the belt has brought the next mould (or the station is done).
    void coolOne() {
        tapMachine();
        ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kCycle + 10));
    }

    std::vector<GameObject*> moulds_;
};

TEST_F(MouldCoolingTest, StartsWithTheBeltArrivingAndTheHintOnTheMachine) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    EXPECT_TRUE(station().stop) << "the first mould is still on its way";
    EXPECT_EQ(station().currentMould, moulds_.front());
    EXPECT_EQ(station().coolMachineWindow, machine().findChild("coolertop"));
    ASSERT_NE(station().coolingPS, nullptr);
    ASSERT_NE(station().coolingMachineButtonPlace, nullptr);
    EXPECT_FALSE(station().coolingPS->gameObject().activeSelf());
    EXPECT_FALSE(running());
    EXPECT_FALSE(animating(*station().coolMachineWindow));
    GameObject* trails = machine().findChild("AirTrails");
    ASSERT_NE(trails, nullptr);
    ASSERT_GT(trails->childCount(), 0u);
    for (const auto& t : trails->children()) {
        EXPECT_EQ(the<TrailRenderer>(t.get()).sortingOrder, 49) << t->name;
    }

    GameObject& hand = *station().indicator;
    EXPECT_FALSE(hand.activeSelf());
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kSecond + 2));
    EXPECT_FLOAT_EQ(beltX(), 23.39f) << "taps are taken once the belt has arrived";
    EXPECT_TRUE(hand.activeSelf());
    step(15);  // half way through the hint's first half second
    EXPECT_NEAR(hand.transform().position().x, 0.73f + 0.75f * (0.44f - 0.73f), 1e-3f);
    EXPECT_NEAR(hand.transform().position().y, -0.28f + 0.75f * (0.28f + 0.28f), 1e-3f);

    for (GameObject* m : moulds_) EXPECT_NE(mixtureColour(*m), Color::white()) << m->name << " starts hot";
    EXPECT_TRUE(clipsSince(0).empty()) << "nothing sounds until the machine is pressed";
}

TEST_F(MouldCoolingTest, OneCycleCoolsTheMouldUnderTheMachineAndBringsTheNext) {
    arrive();
    GameObject& first = *moulds_[0];
    const Color hot = mixtureColour(first);
    const long pressed = tapMachine();

    // Running: click, the cooler's loop, the first frame, both animators, the cold air.
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"click", "cooling_machine"}));
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_TRUE(station().stop);
    EXPECT_FALSE(station().indicator->activeSelf());
    EXPECT_EQ(station().coolingMachineButtonPlace->sprite, station().arrayOfButtonFrames[0]);
    EXPECT_TRUE(running());
    EXPECT_TRUE(animating(*station().coolMachineWindow));
    EXPECT_TRUE(station().coolingPS->gameObject().activeSelf());
    EXPECT_EQ(station().arrayOfMoulds.size(), moulds_.size() - 1);
    EXPECT_EQ(station().arrayOfMoulds.front(), moulds_[1]);
    EXPECT_EQ(station().currentMould, &first) << "it stays current until the belt has moved";

    // Out-quad to white over 2 s: three quarters of the way after one.
    step(kSecond - 2);
    EXPECT_NEAR(mixtureColour(first).g, hot.g + 0.75f * (1 - hot.g), 0.02f);

    // Stopped after 2 s: the second frame, everything off, a burst on the cooled mould.
    ASSERT_TRUE(stepUntil([this] { return !running(); }, kSecond + 5));
    EXPECT_NEAR(frame() - pressed, 2 * kSecond, 1);
    EXPECT_EQ(mixtureColour(first), Color::white());
    EXPECT_EQ(station().coolingMachineButtonPlace->sprite, station().arrayOfButtonFrames[1]);
    EXPECT_FALSE(animating(*station().coolMachineWindow));
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FALSE(station().coolingPS->gameObject().activeSelf());
    EXPECT_TRUE(station().hitPS->isPlaying());
    EXPECT_EQ(station().hitPS->transform().position(), first.transform().position());
    EXPECT_EQ(heard(frame()), std::vector<std::string>{"hit"});

    // The belt waits a second, then moves one mould on; the next mould is then under the machine.
    const long stopped = frame();
    step(kSecond - 2);
    EXPECT_FLOAT_EQ(beltX(), 23.39f);
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kSecond + 5));
    EXPECT_NEAR(frame() - stopped, 2 * kSecond, 1);
    EXPECT_FLOAT_EQ(beltX(), 29.39f);
    EXPECT_NEAR(moulds_[1]->transform().position().x, 0, 1e-4f);
    EXPECT_EQ(heard(frame()), std::vector<std::string>{"cheer"});
    EXPECT_EQ(station().currentMould, moulds_[1]);
    EXPECT_TRUE(station().indicator->activeSelf());
    EXPECT_NEAR(station().indicator->transform().position().x, 0.73f, 0.3f);
    EXPECT_FALSE(station().nextButton->activeSelf());
}

// Taps while a cycle runs, at moments across its 4 s: none starts anything or shifts the timing.

class TapDuringACycle : public MouldCoolingTest, public ::testing::WithParamInterface<BusyTap> {};

TEST_P(TapDuringACycle, IsIgnored) {
    arrive();
    const long pressed = tapMachine();
    step(GetParam().afterFrames - 2);
    const Vec3 elsewhere = machine().transform().position() + Vec3{-1.2f, 2.0f, 0};
    tapAt(elsewhere);
    EXPECT_FLOAT_EQ(station().location.x, elsewhere.x) << "the press is still recorded";
    EXPECT_EQ(station().arrayOfMoulds.size(), moulds_.size() - 1);
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kCycle + 10));
    EXPECT_NEAR(frame() - pressed, kCycle, 2);
    EXPECT_FLOAT_EQ(beltX(), 29.39f);
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"click", "cooling_machine", "hit", "cheer"}));
}

INSTANTIATE_TEST_SUITE_P(Cycle, TapDuringACycle,
                         ::testing::Values(BusyTap{"WhileRunning", 60}, BusyTap{"JustBeforeItStops", 118},
                                           BusyTap{"InThePause", 150}, BusyTap{"WhileTheBeltMoves", 210},
                                           BusyTap{"InTheBeltsLastFrames", 236}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(MouldCoolingTest, TapsOutsideTheMachineDoNothing) {
    arrive();
    for (Vec3 at : {Vec3{-4, 0, 0}, Vec3{0, -3, 0}, Vec3{3.5f, 2, 0}}) {
        tapAt(at);
        EXPECT_EQ(station().location, at);
    }
    EXPECT_FALSE(station().stop);
    EXPECT_EQ(station().arrayOfMoulds.size(), moulds_.size());
    EXPECT_TRUE(clipsSince(0).empty());
}

// The mould still sliding in is not cooled: taps during the belt's first second do nothing, and the
// first tap after it cools the mould where it stands.
TEST_F(MouldCoolingTest, TapsWhileTheBeltArrivesDoNothing) {
    for (int at : {1, 10, 50}) {
        step(at - static_cast<int>(frame()));
        tapMachine();
        EXPECT_FALSE(running()) << "at frame " << at;
    }
    EXPECT_TRUE(clipsSince(0).empty());
    EXPECT_EQ(station().arrayOfMoulds.size(), moulds_.size());
    ASSERT_TRUE(stepUntil([this] { return !station().stop; }, kSecond));
    coolOne();
    EXPECT_FLOAT_EQ(beltX(), 29.39f) << "the move on starts from where the belt arrived";
    EXPECT_EQ(mixtureColour(*moulds_[0]), Color::white());
}

TEST_F(MouldCoolingTest, ASingleMouldShowsTheNextButtonAfterOneCycle) {
    station().arrayOfMoulds.resize(1);  // a belt of one mould
    arrive();
    coolOne();
    EXPECT_TRUE(station().nextButton->activeSelf());
    EXPECT_TRUE(station().arrayOfMoulds.empty());
    EXPECT_EQ(station().currentMould, nullptr);
    EXPECT_FALSE(station().indicator->activeSelf()) << "no hint once there is nothing to cool";
}

TEST_F(MouldCoolingTest, AfterTheLastMouldTapsDoNothing) {
    arrive();
    for (std::size_t i = 0; i < moulds_.size(); ++i) coolOne();
    ASSERT_TRUE(station().nextButton->activeSelf());
    for (GameObject* m : moulds_) EXPECT_EQ(mixtureColour(*m), Color::white()) << m->name;
    EXPECT_FLOAT_EQ(beltX(), 23.39f + 6.0f * static_cast<float>(moulds_.size()));

    const long after = frame() + 1;  // the last cheer sounds in this frame
    tapMachine();
    step(kSecond);
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(running());
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_TRUE(heard(after).empty());
}

TEST_F(MouldCoolingTest, AutoplayCoolsEveryMouldAndLeavesForStationSix) {
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 6);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < moulds_.size(); ++i)
        expected.insert(expected.end(), {"click", "cooling_machine", "hit", "cheer"});
    long left = 0;
    for (const auto& l : trace)
        if (l["kind"] == "scene" && l["name"] == kLoadingScene) left = l["frame"].get<long>();
    EXPECT_EQ(heard(0, left), expected);
}

}  // namespace
}  // namespace pm::testing
