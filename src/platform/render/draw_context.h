// What drawing components draw on. The SDL renderer implements it; tests can record into it.
// World calls are in scene units through the main camera; screen calls are in pixels with the
// origin at the bottom-left and y up.
#pragma once

#include <span>
#include <string_view>

#include "platform/assets/sprite.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace pm {

class Camera;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class TextAlign { Left, Center, Right };

struct Vertex {
    Vec2 position;  // world units (world calls) or pixels (screen calls)
    Color color;
    Vec2 uv;  // 0..1 across the sprite, v up
};

class DrawContext {
  public:
    virtual ~DrawContext() = default;

    // The sprite's quad (its size in units about its pivot) placed by a world matrix, tinted.
    virtual void sprite(const Sprite& s, const Affine2& world, Color tint, bool flipX = false,
                        bool flipY = false) = 0;
    // Triangles in world units; `s` textures them, or null for plain colour.
    virtual void triangles(const Sprite* s, std::span<const Vertex> vertices,
                           std::span<const int> indices) = 0;
    // Text placed by a world matrix; `height` is the line height in units; the anchor is the
    // matrix origin, at the line's vertical centre.
    virtual void text(std::string_view utf8, const Affine2& world, float height, Color color,
                      TextAlign align) = 0;

    // Screen space (UI, overlays, advertising): `uv` picks part of the sprite (fills, 0..1, v up).
    virtual void screenSprite(const Sprite& s, const Rect& px, Color tint, const Rect& uv = {0, 0, 1, 1}) = 0;
    virtual void screenRect(const Rect& px, Color color) = 0;
    virtual void screenText(std::string_view utf8, const Rect& px, float heightPx, Color color,
                            TextAlign align) = 0;

    virtual Vec2 screenSize() const = 0;
    virtual const Camera* camera() const = 0;
};

}  // namespace pm
