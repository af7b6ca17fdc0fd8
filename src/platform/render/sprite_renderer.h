// Draws one sprite in the world: its quad (the sprite's size in units about its pivot) placed by the
// object's transform, tinted by `color`, optionally mirrored.
//
//     auto& r = truck.addComponent<SpriteRenderer>();
//     r.sprite = loadSprite("truck_cab");  // scene files: "sprite": "truck_cab"
//     r.color = {1, 1, 1, 0.5f};
//     if (r.bounds().contains(world)) ...   // hit tests need no display
#pragma once

#include "platform/assets/sprite.h"
#include "platform/render/drawable.h"

namespace pm {

class ComponentRegistry;

class SpriteRenderer final : public Cloneable<SpriteRenderer, Drawable> {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The world axis-aligned box of the drawn quad (a point at the object when there is no sprite).
    Bounds bounds() const;

    void draw(DrawContext& ctx) const override;
    // "sprite", "color" ("#RRGGBB[AA]" or [r, g, b, a]), "flipX", "flipY", "sortingLayer", "sortingOrder".
    void wire(Wiring& w) override;
};

// Registers SpriteRenderer, SpriteMeshInstance and IdleMotion for scene files (Camera is a platform
// component).
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace pm
