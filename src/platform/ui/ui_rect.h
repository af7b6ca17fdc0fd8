// Where a UI object sits inside its parent's rectangle, in reference pixels (the 1920×1080 design
// size; the canvas scales them to the screen):
//
//   anchorMin/anchorMax  corners of the anchor box, 0..1 of the parent rect (equal: a point anchor)
//   size                 the rect's size beyond the anchor box (for a point anchor: the size itself)
//   pivot                0..1 of the rect: what sits at the anchor point, and what scaling keeps fixed
//   offset               from the anchor point (between the anchors, by the pivot) to the pivot
//
// The offset is the object's local position (x, y), so transform tweens and animations move UI
// like anything else; the local scale scales about the pivot, children included. Rotation is not
// used by UI objects. An object under a canvas without a UiRect fills its parent.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_context.h"

namespace pm {

class UiRect final : public Cloneable<UiRect> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    Vec2 offset() const;
    void setOffset(Vec2 offset);

    // The rect relative to a parent rect, in the parent's units (before any scaling).
    Rect layoutIn(const Rect& parent) const;

    // The rect on screen in pixels (bottom-left origin, y up), laid out now for the current screen
    // size. For a world-space canvas it is the screen box around the rect seen through the main
    // camera. Empty when the object is under no canvas or not active.
    Rect screenRect() const;

    void wire(Wiring& w) override;
};

}  // namespace pm
