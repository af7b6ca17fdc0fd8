// The full-screen fade: a texture stretched over the screen in the overlay pass, its opacity moving
// by FadingSpeed per second in FadingDirection (−1 clears, +1 covers). Every scene that fades holds
// one; a new scene's fader starts opaque and clears.
#pragma once

#include "platform/assets/sprite.h"
#include "platform/core/behaviour.h"
#include "platform/render/overlay.h"

namespace pm {

class ScreenFader final : public Cloneable<ScreenFader, Behaviour>, public OverlayDrawer {
  public:
    SpriteRef FadingTexture;
    Color tint{0.18f, 0.2f, 0.25f, 1};  // the fade's colour (the texture is white)
    float FadingSpeed = 0.8f;
    float a = 1.0f;
    int Depth = -1000;
    int FadingDirection = -1;

    // The fader created last; null once its scene is gone.
    static ScreenFader* instance();

    void sceneLoaded(int direction) { FadingDirection = direction; }

    void awake() override;
    void wire(Wiring& w) override;
    void onOverlay(OverlayContext& ctx) override;
};

}  // namespace pm
