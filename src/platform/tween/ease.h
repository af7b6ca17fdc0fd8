// Easing curves: they map a tween's linear progress u in 0..1 onto the eased progress e. Every curve
// returns exactly 0 at u = 0 and exactly 1 at u = 1, so a tween lands on its end value to the bit.
#pragma once

namespace pm {

enum class Ease : unsigned char {
    OutQuad,  // the default: fast start, gentle stop, 1 - (1 - u)^2
    Linear,
    InQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,  // the back curves overshoot a little past 0 or 1
    OutBack,
    InOutBack,
    InElastic,  // the elastic curves wobble around 0 or 1
    OutElastic,
    InOutElastic,
};

// The eased progress for u (clamped into 0..1).
float evaluate(Ease ease, float u);

}  // namespace pm
