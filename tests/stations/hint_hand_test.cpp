// The idle hint's hand over one showing: it fades in and out, presses where the gesture presses,
// carries a drag to its end, goes once round a wheel at the wheel's radius, and trails its glove away
// from the point (from below, or from above for a point low on the screen).
#include "stations/common/hint_hand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pm {
namespace {

constexpr float kHeight = 1080;

float at(float share) {
    return share * kHandCycleSeconds;
}
float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(HintHand, EachGestureFadesInPressesAndFadesOutEveryShowing) {
    const GesturePath paths[] = {{GestureKind::Tap, {{500, 600}}},
                                 {GestureKind::Hold, {{500, 600}}},
                                 {GestureKind::Drag, {{500, 600}, {1200, 700}}},
                                 {GestureKind::Turn, {{600, 600}, {500, 600}}}};
    for (const GesturePath& path : paths) {
        SCOPED_TRACE(gestureName(path.kind));
        EXPECT_LT(handPose(path, 0, kHeight).alpha, 0.01f);
        EXPECT_FALSE(handPose(path, 0, kHeight).pressing);
        HandPose mid = handPose(path, at(0.55f), kHeight);
        EXPECT_FLOAT_EQ(mid.alpha, 1);
        EXPECT_TRUE(mid.pressing);
        EXPECT_LT(handPose(path, at(0.999f), kHeight).alpha, 0.01f);
        // The next showing is the same again.
        EXPECT_FLOAT_EQ(handPose(path, at(1.55f), kHeight).fingertip.x, mid.fingertip.x);
    }
}

TEST(HintHand, ADragEndsOnItsTargetAndATurnGoesRoundTheWheel) {
    const GesturePath drag{GestureKind::Drag, {{500, 600}, {1200, 700}}};
    EXPECT_LT(distance(handPose(drag, at(0.3f), kHeight).fingertip, {500, 600}), 1);
    EXPECT_LT(distance(handPose(drag, at(0.8f), kHeight).fingertip, {1200, 700}), 1);

    const Vec2 centre{500, 600};
    const GesturePath turn{GestureKind::Turn, {{600, 600}, centre}};
    for (float u : {0.3f, 0.45f, 0.6f, 0.75f}) {
        HandPose p = handPose(turn, at(u), kHeight);
        EXPECT_NEAR(distance(p.fingertip, centre), 100, 0.5f) << u;
    }
    // Clockwise: a quarter of the way round, the hand is below the centre.
    EXPECT_LT(handPose(turn, at(0.26f + (0.84f - 0.26f) * 0.25f), kHeight).fingertip.y, centre.y);
}

TEST(HintHand, TheGloveTrailsAwayFromThePointItShows) {
    const GesturePath high{GestureKind::Tap, {{500, 800}}};
    const GesturePath low{GestureKind::Tap, {{500, 100}}};
    // Angle 0 points up with the glove below the fingertip; turned over, it comes from above.
    EXPECT_LT(std::abs(handPose(high, at(0.5f), kHeight).angle), 90);
    EXPECT_GT(std::abs(handPose(low, at(0.5f), kHeight).angle), 90);
}

}  // namespace
}  // namespace pm
