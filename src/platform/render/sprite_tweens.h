// Tweens of a sprite's own values, on the tween library's value tweens (same eases, loops and
// callbacks): a sprite renderer is a target of its own, apart from its object's transform.
//
//     tween::color(sprite, Color::white(), 1.0f).delay(0.5f);
#pragma once

#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"

namespace pm::tween {

// The sprite's tint, alpha included.
inline Tween& color(SpriteRenderer& sprite, Color to, float duration) {
    return value(
        sprite, [&sprite] { return sprite.color; }, [&sprite](Color c) { sprite.color = c; }, to, duration);
}

}  // namespace pm::tween
