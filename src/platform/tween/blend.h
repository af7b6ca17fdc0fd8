// How a tween mixes a start and an end value: exact at both ends (e = 0 gives the start, e = 1 the end,
// to the bit), plus whole (end - start) steps for incremental loops.
#pragma once

#include "platform/core/math.h"

namespace pm {

inline float blend(float a, float b, float e, int increments = 0) {
    return a * (1 - e) + b * e + static_cast<float>(increments) * (b - a);
}

inline Vec3 blend(const Vec3& a, const Vec3& b, float e, int increments = 0) {
    return {blend(a.x, b.x, e, increments), blend(a.y, b.y, e, increments), blend(a.z, b.z, e, increments)};
}

inline Color blend(const Color& a, const Color& b, float e, int increments = 0) {
    return {blend(a.r, b.r, e, increments), blend(a.g, b.g, e, increments), blend(a.b, b.b, e, increments),
            blend(a.a, b.a, e, increments)};
}

}  // namespace pm
