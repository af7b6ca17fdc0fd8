// Station 8 played through its real scene file: the start, the taps it ignores, the neck's early
// hand-over, the next button after the last belt move, the automated player, and a scene that lacks
// parts or joint places.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/particle_effect.h"
#include "platform/tween/tween_api.h"
#include "shell/loading_scene.h"
#include "stations/screw_fitting_test_support.h"

namespace pm::testing {
namespace {

TEST_F(ScrewFittingTest, ArrivesWithTheFirstPartBetweenTheMachinesAndOnlyThenTakesTaps) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    EXPECT_TRUE(screw().stop);
    EXPECT_EQ(screw().currentStep, 0);
    EXPECT_FALSE(mainMachine().enabled());
    EXPECT_FALSE(screw().nextButton->activeSelf());
    // The shipped scene has all the station asks of it, and every track of the ten states finds its
    // object under the main machine.
    EXPECT_EQ(logText().find(".ScrewFittingScene.json"), std::string::npos) << logText();
    ASSERT_NE(mainMachine().animations, nullptr);
    EXPECT_EQ(mainMachine().animations->missingPaths(mainMachine().gameObject()), std::vector<std::string>{});

    // The belt comes in over 1 s, then the first part is picked up: off the list, the robot heard.
    ASSERT_TRUE(stepUntil([this] { return screw().currentItemOfProcess != nullptr; }, 120));
    EXPECT_EQ(frame(), 60);
    EXPECT_FLOAT_EQ(belt().position().x, 8.91f);
    EXPECT_EQ(screw().currentItemOfProcess, parts_[0]);
    EXPECT_EQ(screw().arrayOfItems.size(), 6u);
    EXPECT_EQ(heard(), std::vector<std::string>{"screw_robot"});

    // Taps before the part is ready do nothing, on either machine.
    tap(holeMachine());
    tap(nailMachine());
    EXPECT_EQ(screw().currentStep, 0);
    EXPECT_EQ(mainMachine().currentState(), "");

    ASSERT_TRUE(untilReady());
    EXPECT_EQ(frame(), 60 + 120) << "1 s to grip, 1 s to lift";
    EXPECT_NEAR(holeMachine().transform().position().x, 2.87f, 1e-4);
    EXPECT_NEAR(nailMachine().transform().position().x, -3.32f, 1e-4);
    EXPECT_EQ(heard(), std::vector<std::string>{"screw_robot"}) << "no click on the way";
}

// A tap that is not due starts nothing and leaves the hand where it is.
struct IgnoredTap {
    const char* name;
    int stepsFirst;  // taps accepted before
    bool whileBusy;  // tapped while the sequence of the last accepted tap still runs
    enum Where { Hole, Nail, Belt } where;
    friend void PrintTo(const IgnoredTap& t, std::ostream* os) { *os << t.name; }
};

class IgnoredTaps : public ScrewFittingTest, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(IgnoredTaps, StartNothing) {
    const IgnoredTap& t = GetParam();
    playTaps(t.stepsFirst);
    if (!t.whileBusy) {
        ASSERT_TRUE(untilReady());
    }
    step(2);
    const int stepBefore = screw().currentStep;
    const bool hintShown = indicator().activeSelf();
    const Vec3 hintAt = indicator().transform().position();
    const std::string state = mainMachine().currentState();
    const long from = frame() + 1;
    const Vec3 where = t.where == IgnoredTap::Hole ? centreOf(holeMachine())
                       : t.where == IgnoredTap::Nail
                           ? centreOf(nailMachine())
                           : screw().currentItemOfProcess->transform().position() + Vec3{0, -0.5f, 0};
    tapAt(where);
    EXPECT_NEAR(screw().location.x, where.x, 1e-3) << "the press point is still kept";
    EXPECT_NEAR(screw().location.y, where.y, 1e-3);
    EXPECT_EQ(screw().location.z, 0);
    EXPECT_EQ(screw().currentStep, stepBefore);
    EXPECT_EQ(mainMachine().currentState(), state);
    EXPECT_EQ(indicator().activeSelf(), hintShown);
    if (hintShown) {
        // It bobs on from where it was towards the same target.
        EXPECT_NEAR(indicator().transform().position().x, hintAt.x, 1e-4);
        EXPECT_TRUE(tween::isTweening(indicator().transform()));
    }
    EXPECT_EQ(screw().selectedItem, nullptr);
    if (!t.whileBusy) {
        step(60);
        EXPECT_TRUE(clipFrames("screw_drill", from).empty()) << "no sequence started";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScrewFitting, IgnoredTaps,
    ::testing::Values(IgnoredTap{"NailMachineWhenTheHoleMachineIsDue", 0, false, IgnoredTap::Nail},
                      IgnoredTap{"HoleMachineWhenTheNailMachineIsDue", 1, false, IgnoredTap::Hole},
                      IgnoredTap{"ThePartItselfWhenTheHoleMachineIsDue", 0, false, IgnoredTap::Belt},
                      IgnoredTap{"NailMachineDuringAHoleSequence", 1, true, IgnoredTap::Nail},
                      IgnoredTap{"HoleMachineAgainDuringAHoleSequence", 1, true, IgnoredTap::Hole},
                      IgnoredTap{"HoleMachineDuringAScrewSequence", 2, true, IgnoredTap::Hole},
                      IgnoredTap{"NailMachineDuringTheLastScrews", 14, true, IgnoredTap::Nail}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrewFittingTest, TheNeckTakesTheNailMachineWhileItsHoleStillFadesIn) {
    playTaps(6);
    ASSERT_TRUE(untilReady());
    GameObject& neck = *parts_[3];
    GameObject* holeObject = neck.child(0)->findChild("Hole");
    ASSERT_NE(holeObject, nullptr);
    SpriteRenderer& hole = *holeObject->getComponent<SpriteRenderer>();
    tap(holeMachine());
    ASSERT_TRUE(untilReady(120));
    EXPECT_LT(hole.color.a, 1) << "the hand-over comes before the 1 s hole has faded in";
    tap(nailMachine());
    EXPECT_EQ(screw().currentStep, 8);
    EXPECT_EQ(mainMachine().currentState(), "Nailing_4");
    ASSERT_TRUE(stepUntil([&] { return hole.color.a >= 1; }, 30)) << "and the hole still completes";
}

TEST_F(ScrewFittingTest, TheNextButtonComesWithTheEndOfTheLastBeltMove) {
    playTaps(14);
    GameObject& upper = *parts_[6];
    ASSERT_TRUE(stepUntil([&] { return upper.parent() == screw().beltTransform; }, 600));
    // Release: the jaws open and the machine lifts over 1 s, then the belt moves 6 over 1 s.
    ASSERT_TRUE(stepUntil([this] { return tween::isTweening(belt()); }, 120));
    const long moving = frame();
    EXPECT_TRUE(screw().fireworkPS->isPlaying());
    EXPECT_EQ(screw().fireworkPS->transform().position(), Vec3{});
    ASSERT_TRUE(stepUntil([this] { return screw().nextButton->activeSelf(); }, 120));
    EXPECT_EQ(frame() - moving, 60);
    EXPECT_NEAR(belt().position().x, 50.91f, 1e-3);
    EXPECT_TRUE(screw().stop);
    EXPECT_FALSE(indicator().activeSelf());
    // The fourteenth tap was the last: the machines take no more.
    tap(holeMachine());
    tap(nailMachine());
    EXPECT_EQ(screw().currentStep, 14);
}

TEST_F(ScrewFittingTest, AutoplaySolvesTheStationWithFourteenTapsAndLeavesForStationNine) {
    ASSERT_TRUE(autoplayToNextButton(90)) << "the solver did not finish the station";
    EXPECT_EQ(screw().currentStep, 14);
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 9);

    // Per part: the robot picks it up, a drill per hole and per screw, the robot puts it down, a cheer.
    const int joints[] = {1, 1, 3, 1, 1, 1, 3};
    std::vector<std::string> expected;
    for (int n : joints) {
        expected.push_back("screw_robot");
        expected.insert(expected.end(), static_cast<std::size_t>(2 * n), "screw_drill");
        expected.insert(expected.end(), {"screw_robot", "cheer"});
    }
    EXPECT_EQ(heard(), expected);
}

// A scene that lacks parts or joint places says so in one line each, naming the file and the field,
// and still plays through to its next button.
class ScrewFittingBrokenSceneTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("playmill-screw-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const char* folder : {"sprites", "prefabs", "sounds", "animations", "effects", "config"})
            fs::create_directory_symlink(fs::path(PLAYMILL_ASSET_DIR) / folder, root_ / folder);
        std::ifstream in(fs::path(PLAYMILL_ASSET_DIR) / "scenes" / (std::string(kScrewScene) + ".json"));
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& o : scene["objects"]) {
            if (o.value("name", "") == "Controller") {
                auto& items = o["components"][0]["arrayOfItems"];
                items.erase(items.begin() + 5, items.end());  // five parts left
            }
            if (o.value("name", "") == "Belt")
                for (auto& c : o["children"])
                    if (c.value("name", "") == "LowerBody") c["children"][1]["children"].erase(0);  // a hole
        }
        std::ofstream(root_ / "scenes" / (std::string(kScrewScene) + ".json")) << scene.dump(1);
        useAssetRoot(root_.string());
    }
    void TearDown() override {
        StationTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

TEST_F(ScrewFittingBrokenSceneTest, SaysWhatIsMissingAndStillPlaysThrough) {
    open(kScrewScene);
    const std::string at =
        root_.filename().string() + "/scenes/" + kScrewScene + ".json: /objects/12/components/0/";
    EXPECT_EQ(logCount(at + "arrayOfItems: 5 parts, the station processes 7"), 1) << logText();
    EXPECT_EQ(
        logCount(at + "arrayOfItems/2: 'LowerBody': joint place 'RightHip' has no 'Hole' with a sprite"), 1)
        << logText();
    ASSERT_TRUE(autoplayToNextButton(90)) << logText();
    EXPECT_EQ(station<ScrewFittingScene>().currentStep, 14);
}

}  // namespace
}  // namespace pm::testing
