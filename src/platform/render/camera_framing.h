// How a window shows the world, whatever its shape.
//
// Every scene is laid out for a safe area: the 16:9 view of the camera, 2 × orthographicSize units
// high and 16/9 of that wide (17.8 × 10 units at the usual size 5). The camera always shows all of it:
//
// - wider than 16:9: the height stays, the view grows sideways (23.3 units at 21:9, size 5; the
//   backdrops are painted that far, and a still wider window sees the camera colour past them);
// - 16:9 to 4:3: the width stays, the view grows upwards and downwards (up to 13.3 units);
// - narrower than 4:3 (a portrait phone): the picture stays 4:3, centred, with black bars above and
//   below, so a tall window never crops the sides.
//
// The picture is what the game calls the screen: Screen's size, screen-space UI and pointer
// positions all live in it, so nothing else needs to know about the bars.
#pragma once

#include "platform/core/math.h"
#include "platform/render/draw_context.h"

namespace pm::framing {

inline constexpr float kSafeAspect = 16.0f / 9.0f;
inline constexpr float kNarrowestAspect = 4.0f / 3.0f;

// The picture inside an output of this size, in whole output pixels, bottom-left origin, y up: all
// of it unless the output is narrower than 4:3.
Rect picture(Vec2 output);

// Half the world height a picture of this size shows: orthographicSize itself from 16:9 outwards,
// more when the picture is narrower, so the safe width always fits.
float halfHeight(float orthographicSize, Vec2 picture);

// The safe area's size in world units for an orthographic size.
inline Vec2 safeSize(float orthographicSize) {
    return {2 * orthographicSize * kSafeAspect, 2 * orthographicSize};
}

}  // namespace pm::framing
