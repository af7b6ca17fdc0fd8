// One piece of a skinned figure (the doll's dress, hair and body slots): a named sprite mesh drawn on
// the object, whose mesh, colour and sorting order game code swaps at run time. Collect a figure's
// pieces with getComponentsInChildren<SpriteMeshInstance>().
#pragma once

#include "platform/assets/sprite.h"
#include "platform/render/drawable.h"

namespace pm {

class SpriteMeshInstance final : public Cloneable<SpriteMeshInstance, Drawable> {
  public:
    SpriteRef spriteMesh;
    Color color = Color::white();

    Bounds bounds() const;

    void draw(DrawContext& ctx) const override;
    // "spriteMesh" (or "sprite"), "color", "sortingLayer", "sortingOrder".
    void wire(Wiring& w) override;
};

}  // namespace pm
