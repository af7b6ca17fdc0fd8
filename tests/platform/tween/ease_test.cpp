/*
 * Checks the easing function at hand-computed points, then sweeps the curves by their integer
 * values for exact ends, clamped input and a middle without a jump.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// OutQuad at 0.25 is 1 - 0.75² = 0.4375. The Back and Elastic rows leave the 0 to 1 range, so
// clamping the result instead of the input would fail here.
TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float u, expected;
    } cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::OutElastic, 0.5f, 1.01563f}, {Ease::InElastic, 0.5f, -0.01563f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.u), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.u;
}

TEST(Ease, EveryCurveIsPinnedAtBothEndsAndClampsItsInput) {
    // The sweep relies on the values running without gaps from 0 to InOutElastic; a curve added
    // after that one would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        Ease e = static_cast<Ease>(i);
        // Exact comparison on purpose: a formula that only rounds to nearly 0 or 1 would leave a
        // tween just off its end value.
        EXPECT_EQ(evaluate(e, 0), 0.0f) << i;
        EXPECT_EQ(evaluate(e, 1), 1.0f) << i;
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f) << i;
        // Continuous near the ends: the in-out curves meet themselves in the middle.
        EXPECT_NEAR(evaluate(e, 0.999f), 1.0f, 0.05f) << i;
        EXPECT_NEAR(evaluate(e, 0.4999f), evaluate(e, 0.5001f), 0.01f) << i;
    }
}

}  // namespace
}  // namespace pm
