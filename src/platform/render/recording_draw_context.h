// A DrawContext that only writes down what it is asked to draw, for tests of anything that draws (UI,
// particles, the overlay, the draw order) without a display.
#pragma once

#include <string>
#include <vector>

#include "platform/render/draw_context.h"

namespace pm {

// One recorded call. The kind tells which fields were filled; the others keep their defaults, so a
// ScreenRect carries only px and color, with an empty text and a height of 0.
struct DrawCall {
    enum class Kind { Sprite, Triangles, Text, ScreenSprite, ScreenRect, ScreenText };
    Kind kind = Kind::Sprite;
    std::string sprite;  // the sprite's name; empty for plain colour
    Affine2 world;       // Sprite, Text
    Color color;
    bool flipX = false, flipY = false;
    Rect px, uv;  // screen calls
    std::string text;
    float height = 0;
    TextAlign align = TextAlign::Left;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Each override appends one entry, so the order of calls is the draw order. Nothing is culled: a
// fully transparent or off-screen draw is recorded too. Nothing here empties the list either, so a
// test that looks at one frame at a time clears it between frames.
class RecordingDrawContext : public DrawContext {
    // Fills the fields that most kinds share; each override then adds its own and moves the result
    // into the list.
    static DrawCall make(DrawCall::Kind kind, std::string sprite, const Affine2& world, Color color) {
        DrawCall c;
        c.kind = kind;
        c.sprite = std::move(sprite);
        c.world = world;
        c.color = color;
        return c;
    }

  public:
    std::vector<DrawCall> calls;
    Vec2 size{1920, 1080};
    // Not owned, and null until a test sets it; a camera set here must outlive its use through
    // camera().
    const Camera* cam = nullptr;

    void sprite(const Sprite& s, const Affine2& world, Color tint, bool flipX, bool flipY) override {
        DrawCall c = make(DrawCall::Kind::Sprite, s.name, world, tint);
        c.flipX = flipX;
        c.flipY = flipY;
        calls.push_back(std::move(c));
    }
    // Vertices and indices are copied, because the spans only view the caller's buffers. The
    // call's color is plain white here, as the real colours sit in the vertices.
    void triangles(const Sprite* s, std::span<const Vertex> v, std::span<const int> i) override {
        DrawCall c = make(DrawCall::Kind::Triangles, s ? s->name : std::string(), {}, Color::white());
        c.vertices.assign(v.begin(), v.end());
        c.indices.assign(i.begin(), i.end());
        calls.push_back(std::move(c));
    }
    void text(std::string_view utf8, const Affine2& world, float height, Color color,
              TextAlign align) override {
        DrawCall c = make(DrawCall::Kind::Text, {}, world, color);
        c.text = utf8;
        c.height = height;
        c.align = align;
        calls.push_back(std::move(c));
    }
    void screenSprite(const Sprite& s, const Rect& px, Color tint, const Rect& uv) override {
        DrawCall c = make(DrawCall::Kind::ScreenSprite, s.name, {}, tint);
        c.px = px;
        c.uv = uv;
        calls.push_back(std::move(c));
    }
    void screenRect(const Rect& px, Color color) override {
        DrawCall c = make(DrawCall::Kind::ScreenRect, {}, {}, color);
        c.px = px;
        calls.push_back(std::move(c));
    }
    void screenText(std::string_view utf8, const Rect& px, float heightPx, Color color,
                    TextAlign align) override {
        DrawCall c = make(DrawCall::Kind::ScreenText, {}, {}, color);
        c.px = px;
        c.text = utf8;
        c.height = heightPx;
        c.align = align;
        calls.push_back(std::move(c));
    }
    Vec2 screenSize() const override { return size; }
    const Camera* camera() const override { return cam; }
};

}  // namespace pm
