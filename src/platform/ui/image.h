// A picture in a UI rect: a sprite (or a plain rectangle without one) tinted by a colour.
// fillAmount shows the left part only (a progress bar): the left fill × width of the rect, drawn
// with the matching left part of the sprite. preserveAspect fits the sprite's shape inside the rect
// about the rect's pivot instead of stretching it. raycastTarget makes it catch the pointer (and so
// hide what lies under it from taps).
//
// Scene settings: "sprite", "color", "fillAmount", "preserveAspect", "raycastTarget".
#pragma once

#include "platform/assets/sprite.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pm {

class Image final : public Cloneable<Image> {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    bool preserveAspect = false;
    bool raycastTarget = true;

    float fillAmount() const { return fill_; }
    // Kept within 0..1 (NaN counts as 0).
    void setFillAmount(float amount);

    void wire(Wiring& w) override;

  private:
    float fill_ = 1;
};

}  // namespace pm
