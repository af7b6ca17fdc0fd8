// Where a sprite's quad lands in the world. The renderer draws it and bounds() reports it, from the same
// maths, so what a child touches is exactly what is drawn. Needs no display.
#pragma once

#include <array>

#include "platform/assets/sprite.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace pm {

// The quad's corners in world units: bottom-left, bottom-right, top-right, top-left (before flips).
std::array<Vec2, 4> spriteQuadCorners(const Sprite& sprite, const Affine2& world);

// The axis-aligned box around the corners, at depth z.
Bounds cornersBounds(const std::array<Vec2, 4>& corners, float z);

// The matrix a sprite is drawn with: the transform's world matrix, with turns about x and y shown by
// foreshortening (a card flipped about y narrows to nothing at 90° and shows its mirror image past it).
Affine2 spriteWorldMatrix(const Transform& transform);

}  // namespace pm
