// A component that draws in the world: it has a sorting layer and order, and draws itself when the
// renderer reaches it in draw order (layer, then order, then hierarchy order).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/draw_context.h"

namespace pm {

class Drawable : public Component {
  public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    virtual void draw(DrawContext& ctx) const = 0;
    bool sortKey(SortKey& out) const override;

    int sortingLayerIndex() const;

    // An extra world transform for drawing only (a held toy drawn a little larger, a toy drawn easing
    // back to where it already is): bounds and hit tests stay with the object. Sprites use it.
    void setDrawOffset(const Affine2& offset) {
        drawOffset_ = offset;
        hasDrawOffset_ = true;
    }
    void clearDrawOffset() { hasDrawOffset_ = false; }
    bool hasDrawOffset() const { return hasDrawOffset_; }
    Affine2 drawn(const Affine2& world) const { return hasDrawOffset_ ? drawOffset_ * world : world; }

  protected:
    Drawable() = default;
    Drawable(const Drawable& o) : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder) {}
    // Reads "sortingLayer" and "sortingOrder"; an unknown layer is reported by the loader.
    void wireSorting(Wiring& w);

  private:
    Affine2 drawOffset_;
    bool hasDrawOffset_ = false;
};

}  // namespace pm
