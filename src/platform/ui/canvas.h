// The root of a UI tree. Two kinds:
//
// - Screen space (default): drawn after the world, over the whole screen, in reference pixels of a
//   1920×1080 design scaled to the screen. Several screen canvases stack by sortingOrder, then by
//   hierarchy order. The canvas object's own transform and UiRect are not used.
// - World space ("renderMode": "world"): a rect of reference pixels (the canvas object's UiRect size
//   and pivot, 1920×1080 about the centre without one) placed in the world by the canvas object's
//   transform, 1 reference pixel = 0.01 units; it draws in the world pass by sorting layer and order
//   like a sprite, so the camera can zoom onto it. (Its children's transforms hold reference pixels:
//   their world position() means nothing; use UiRect::screenRect.)
//
// Scale rule (screen space), "expand" by default: scale = min(width / 1920, height / 1080), so the
// whole 1920×1080 design is always on screen; a wider screen adds room at the sides, a taller one
// above and below, and anchored children follow their edges. "scaleMode": "match" with "match"
// 0..1 blends instead: scale = (width / 1920)^(1 − match) · (height / 1080)^match.
// A Canvas inside another canvas's tree is only a container.
#pragma once

#include "platform/core/math.h"
#include "platform/render/drawable.h"

namespace pm {

class Canvas final : public Cloneable<Canvas, Drawable> {
  public:
    enum class RenderMode { Screen, World };
    enum class ScaleMode { Expand, Match };
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kWorldUnitsPerPixel = 0.01f;

    RenderMode renderMode = RenderMode::Screen;
    ScaleMode scaleMode = ScaleMode::Expand;
    float match = 0.5f;  // used by ScaleMode::Match: 0 follows the width, 1 the height

    // Reference pixels to screen pixels for a screen of this size.
    float scaleFor(Vec2 screen) const;
    static float scaleFor(Vec2 screen, ScaleMode mode, float match);

    // World-space canvases draw here, in the world pass; screen-space ones through drawCanvases().
    void draw(DrawContext& ctx) const override;
    bool sortKey(SortKey& out) const override;
    void wire(Wiring& w) override;
};

}  // namespace pm
