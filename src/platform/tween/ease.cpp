/*
 * Maps a tween's linear progress to eased progress, one closed formula per curve. Nothing is kept
 * between calls, so a yoyo pass can run backwards by passing 1 - u.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace pm {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float cube(float v) {
    return v * v * v;
}
}  // namespace

// The test for the low end is negated so that a NaN gives 0 too.
float evaluate(Ease ease, float u) {
    // The ends are pinned so that no curve's rounding can leave a tween short of its end value.
    if (!(u > 0)) return 0;
    // Elastic curves need this pin: unpinned, OutElastic would give about 1.0005 at u = 1.
    if (u >= 1) return 1;
    switch (ease) {
        case Ease::OutQuad:
            return 1 - (1 - u) * (1 - u);
        case Ease::Linear:
            return u;
        case Ease::InQuad:
            return u * u;
        case Ease::InOutQuad:
            return u < 0.5f ? 2 * u * u : 1 - (2 - 2 * u) * (2 - 2 * u) / 2;
        case Ease::InSine:
            return 1 - std::cos(u * kPi / 2);
        case Ease::OutSine:
            return std::sin(u * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * u)) / 2;
        case Ease::InCubic:
            return cube(u);
        case Ease::OutCubic:
            return 1 - cube(1 - u);
        case Ease::InOutCubic:
            return u < 0.5f ? 4 * cube(u) : 1 - cube(2 - 2 * u) / 2;
        // Dips below 0 first: u = 0.5 gives about -0.088.
        case Ease::InBack:
            return (kBack + 1) * cube(u) - kBack * u * u;
        case Ease::OutBack:
            return 1 + (kBack + 1) * cube(u - 1) + kBack * (u - 1) * (u - 1);
        // Both halves give 0.5 at u = 0.5, so the curve has no step there.
        case Ease::InOutBack: {
            if (u < 0.5f) return (2 * u) * (2 * u) * ((kBackInOut + 1) * 2 * u - kBackInOut) / 2;
            float v = 2 * u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::exp2(10 * u - 10) * std::sin((10 * u - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10 * u) * std::sin((10 * u - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic: {
            // At u = 0.5 this is sin(-90 degrees) = -1, and both branches give 0.5.
            float s = std::sin((20 * u - 11.125f) * kElasticInOut);
            return u < 0.5f ? -(std::exp2(20 * u - 10) * s) / 2 : std::exp2(-20 * u + 10) * s / 2 + 1;
        }
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return u;
}

}  // namespace pm
