// Tweens of UI values, on the tween library's value tweens (same eases, loops and callbacks):
//
//     tween::fill(bar, 1.0f, 2.0f).ease(Ease::Linear);
//     tween::color(label, Color{1, 1, 1, 0}, 0.5f);
//
// UI positions and scales are transform values: tween::localMove / tween::scale move UI objects.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pm::tween {

inline Tween& fill(Image& image, float to, float duration) {
    return value(
        image, [&image] { return image.fillAmount(); }, [&image](float v) { image.setFillAmount(v); }, to,
        duration);
}

inline Tween& color(Image& image, Color to, float duration) {
    return value(
        image, [&image] { return image.color; }, [&image](Color c) { image.color = c; }, to, duration);
}

inline Tween& color(Text& text, Color to, float duration) {
    return value(
        text, [&text] { return text.color; }, [&text](Color c) { text.color = c; }, to, duration);
}

}  // namespace pm::tween
