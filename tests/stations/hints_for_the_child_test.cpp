// Idle hints are for the child: they never point into a grown-up's part. On a first start the menu's
// hand shows play, not the privacy terms; and while a grown-ups' gate is open, in any scene that has
// one, no hand shows at all (it would point at the right key).
#include <string>

#include "shell/parental_gate.h"
#include "stations/common/idle_hints.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr int kWellPastIdle = static_cast<int>((IdleHints::kIdleSeconds + 4) * 60);

class HintsForTheChild : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        IdleHints::install(engine());
    }
    // The object the hand points at now, or "" for none (or a world point).
    std::string pointedAt() {
        const auto& shown = IdleHints::current()->shown();
        GameObject* o = shown ? shown->object.get() : nullptr;
        return o ? o->name : "";
    }
    void tapUi(const std::string& path) {
        GameObject& o = object(path);
        down(screenOf(o));
        step();
        up(screenOf(o));
        step();
    }
};

TEST_F(HintsForTheChild, TheMenusFirstStartShowsPlayAndNothingOfTheTerms) {
    open("1.MainScene");
    ASSERT_TRUE(object("Canvas/PrivacyCard").activeInHierarchy()) << "a first start shows the terms' card";
    step(kWellPastIdle);
    EXPECT_EQ(pointedAt(), "PlayButton");

    tapUi("Canvas/PrivacyCard/ReadButton");
    step(kWellPastIdle);
    EXPECT_EQ(pointedAt(), "") << "the terms are open: their accept is a grown-up's";
}

TEST_F(HintsForTheChild, NoHandShowsWhileAGateIsOpen) {
    MouldFillingScene::startValveOpening = true;  // the valves wait for the child's taps
    for (const char* scene : {"1.MainScene", "5.MoldFillingScene", "13.DeliveryToShopScene"}) {
        SCOPED_TRACE(scene);
        open(scene);
        ASSERT_NE(ParentalGate::current(), nullptr);
        ParentalGate::current()->request([] {});
        const std::size_t from = trace.size();
        step(kWellPastIdle);  // short of the gate's own 10 s
        ASSERT_TRUE(ParentalGate::current()->isOpen());
        EXPECT_FALSE(IdleHints::current()->shown());
        for (std::size_t i = from; i < trace.size(); ++i) EXPECT_NE(trace[i]["kind"], "hint");

        // Shut, the scene has its hint again: the hand was held back by the gate alone.
        ParentalGate::current()->cancel();
        step(kWellPastIdle);
        EXPECT_TRUE(IdleHints::current()->shown());
    }
}

}  // namespace
}  // namespace pm::testing
