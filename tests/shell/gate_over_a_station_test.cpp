// The grown-ups' gate over a station that reads the finger itself: while the gate is open, a tap
// meant for the gate never reaches the machine under it.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "shell/shell_test_support.h"
#include "stations/plastic/mould_filling_scene.h"

namespace pm {
namespace {

class GateOverAStationTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        useAssetRoot(PLAYMILL_ASSET_DIR);
        MouldFillingScene::startValveOpening = true;  // the first visit: the valves wait for taps
    }
    void TearDown() override {
        MouldFillingScene::startValveOpening = true;
        ShellTest::TearDown();
    }
    void tapWorldPoint(Vec3 world) {
        downAt(world);
        step();
        upAt(world);
        step();
    }
};

TEST_F(GateOverAStationTest, TheStationUnderAnOpenGateGetsNoTaps) {
    open("5.MoldFillingScene");
    stepSeconds(1.5);
    auto* station = engine().scenes.activeScene()->root().getComponentInChildren<MouldFillingScene>(true);
    ASSERT_TRUE(station && !station->arrayOfValves.empty());
    GameObject* valve = station->arrayOfValves.front();
    const Vec3 onValve = valve->getComponent<SpriteRenderer>()->bounds().center();
    const std::size_t valves = station->arrayOfValves.size();

    bool passed = false;
    ParentalGate::current()->request([&] { passed = true; });
    tapWorldPoint(onValve);
    EXPECT_EQ(station->arrayOfValves.size(), valves) << "the valve turned under the gate";
    ParentalGate::current()->cancel();
    EXPECT_FALSE(passed);

    tapWorldPoint(onValve);
    EXPECT_EQ(station->arrayOfValves.size(), valves - 1) << "with the gate shut the valve answers";
}

}  // namespace
}  // namespace pm
