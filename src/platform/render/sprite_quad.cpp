/*
 * Reduces a transform to a 2D matrix, puts the sprite's pivot-relative rectangle through it, and
 * boxes the resulting corners.
 */
#include "platform/render/sprite_quad.h"

#include <cmath>

namespace pm {

std::array<Vec2, 4> spriteQuadCorners(const Sprite& sprite, const Affine2& m) {
    Vec2 size = sprite.sizeUnits();
    float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
    auto at = [&m](float x, float y) { return Vec2{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}; };
    return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
}

Bounds cornersBounds(const std::array<Vec2, 4>& c, float z) {
    // Starts at a real corner, since a box started at zero would also take in the world origin.
    Bounds b{{c[0].x, c[0].y, z}, {c[0].x, c[0].y, z}};
    for (const Vec2& p : c) b.encapsulate({p.x, p.y, z});
    return b;
}

Affine2 spriteWorldMatrix(const Transform& transform) {
    Affine2 m = transform.localToWorld();
    Vec3 angles = transform.eulerAngles();
    if (angles.x == 0 && angles.y == 0) return m;
    float sx = std::cos(angles.y * kDegToRad), sy = std::cos(angles.x * kDegToRad);
    // A 60° turn about y halves the x axis; 120° gives -0.5, which mirrors it.
    m.a *= sx;
    m.b *= sx;
    m.c *= sy;
    m.d *= sy;
    return m;
}

}  // namespace pm
