#include "platform/render/camera_framing.h"

#include <algorithm>
#include <cmath>

namespace pm::framing {

Rect picture(Vec2 output) {
    if (!(output.x > 0) || !(output.y > 0)) return {0, 0, output.x, output.y};
    float aspect = output.x / output.y;
    float w = output.x, h = output.y;
    if (aspect < kNarrowestAspect) h = std::round(w / kNarrowestAspect);
    // Whole pixels, so the bars and the picture never share a blended row.
    return {std::floor((output.x - w) / 2), std::floor((output.y - h) / 2), w, h};
}

float halfHeight(float orthographicSize, Vec2 picture) {
    if (!(picture.x > 0) || !(picture.y > 0)) return orthographicSize;
    float aspect = picture.x / picture.y;
    return aspect < kSafeAspect ? orthographicSize * kSafeAspect / aspect : orthographicSize;
}

}  // namespace pm::framing
