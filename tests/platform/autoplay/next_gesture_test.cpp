// Reading a solver's plan as a hint: the first tap, drag, hold or turn is the gesture, a pause before
// it does not hide it, and a wait for the scene (or going back) means there is nothing to show yet.
#include "platform/autoplay/next_gesture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/core/game_object.h"

namespace pm {
namespace {

// One row of the table: moves plays a plan through the AutoplayActions interface, and the other
// members say what the peek should hold afterwards.
struct Plan {
    const char* name;
    std::function<void(AutoplayActions&, GameObject&)> moves;
    std::optional<GestureKind> gesture;  // nothing: no hint yet
    // Checked only when a gesture is expected; plans that aim at a bare point or expect no gesture
    // leave it false.
    bool onObject = false;
};

class PeekCase : public ::testing::TestWithParam<Plan> {};

TEST_P(PeekCase, KeepsTheFirstGestureUnlessTheSceneIsAwaitedFirst) {
    GameObject button("Button");
    GesturePeek peek;
    EXPECT_TRUE(peek.peeking());
    GetParam().moves(peek, button);
    const auto& g = peek.gesture();
    // Fatal on a mismatch, so past this line both sides hold a gesture or neither does, and the
    // dereferences below need no check of their own.
    ASSERT_EQ(g.has_value(), GetParam().gesture.has_value());
    if (!g) return;
    EXPECT_EQ(g->kind, *GetParam().gesture);
    EXPECT_EQ(g->onObject, GetParam().onObject);
    if (g->onObject) {
        EXPECT_TRUE(g->object.is(&button));
    }
}

const Vec3 kA{1, 2, 0}, kB{3, 4, 0};

INSTANTIATE_TEST_SUITE_P(
    Plans, PeekCase,
    ::testing::Values(
        Plan{"TapOnAPoint", [](AutoplayActions& a, GameObject&) { a.tapWorld(kA); }, GestureKind::Tap},
        Plan{"TapOnAButton", [](AutoplayActions& a, GameObject& b) { a.tap(b); }, GestureKind::Tap, true},
        Plan{"HoldAButton",
             [](AutoplayActions& a, GameObject& b) {
                 // The condition never comes true, yet the hold is still the expected gesture,
                 // with its button.
                 a.hold(
                     b, [] { return false; }, 5);
             },
             GestureKind::Hold, true},
        Plan{"DragThenTap",
             [](AutoplayActions& a, GameObject& b) {
                 // Both moves are gestures; expecting Drag shows that the later tap does not
                 // replace the first one.
                 a.dragWorld(kA, kB, 1);
                 a.tap(b);
             },
             GestureKind::Drag},
        Plan{"TurnAWheel",
             [](AutoplayActions& a, GameObject&) {
                 a.turnAround({0, 0, 0}, 1, kA, kB, 1);
             },
             GestureKind::Turn},
        Plan{"PauseThenTap",
             [](AutoplayActions& a, GameObject& b) {
                 a.wait(0.6f);
                 a.tap(b);
             },
             GestureKind::Tap, true},
        Plan{"WaitForTheSceneThenTap",
             [](AutoplayActions& a, GameObject& b) {
                 // The condition holds at once, and the tap after it must still stay hidden: the
                 // wait itself ends the hint, whatever its condition would answer.
                 a.waitUntil([] { return true; }, 2);
                 a.tap(b);
             },
             std::nullopt},
        Plan{"BackThenTap",
             [](AutoplayActions& a, GameObject& b) {
                 a.pressBack();
                 a.tap(b);
             },
             std::nullopt},
        Plan{"OnlyWaiting", [](AutoplayActions& a, GameObject&) { a.wait(0.2f); }, std::nullopt}),
    [](const ::testing::TestParamInfo<Plan>& p) { return std::string(p.param.name); });

TEST(PeekTurn, KeepsTheWheelAndTheStartOfTheSwipe) {
    GesturePeek peek;
    // The start and end of the swipe differ in x (1 and 3), so keeping the wrong end would fail
    // the check on from.
    peek.turnAround({5, 6, 0}, 1.5f, kA, kB, 1);
    ASSERT_TRUE(peek.gesture());
    EXPECT_EQ(peek.gesture()->centre.x, 5);
    EXPECT_EQ(peek.gesture()->radius, 1.5f);
    EXPECT_EQ(peek.gesture()->from.x, kA.x);
}

}  // namespace
}  // namespace pm
