// A component that draws in the world: it has a sorting layer and order, and draws itself when the
// renderer reaches it in draw order (layer, then order, then hierarchy order).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace pm {

class Drawable : public Component {
  public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    virtual void draw(DrawContext& ctx) const = 0;
    bool sortKey(SortKey& out) const override;

    int sortingLayerIndex() const;

  protected:
    Drawable() = default;
    Drawable(const Drawable& o) : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder) {}
    // Reads "sortingLayer" and "sortingOrder"; an unknown layer is reported by the loader.
    void wireSorting(Wiring& w);
};

}  // namespace pm
