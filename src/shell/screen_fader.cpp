/*
 * Moves the fade's opacity and draws it in one overlay callback, while sceneLoaded only sets the
 * direction.
 */
#include "shell/screen_fader.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/core/wiring.h"

namespace pm {

namespace {
Weak<ScreenFader>& current() {
    static Weak<ScreenFader> handle;
    return handle;
}
}  // namespace

ScreenFader* ScreenFader::instance() {
    return current().get();
}

void ScreenFader::awake() {
    current() = this;
}

void ScreenFader::wire(Wiring& w) {
    w.asset("FadingTexture", FadingTexture);
    w.color("color", tint);
    w.number("FadingSpeed", FadingSpeed);
    w.number("a", a);
    w.number("Depth", Depth);
    w.number("FadingDirection", FadingDirection);
    w.method("sceneLoaded", [this](int direction) { sceneLoaded(direction); });
}

void ScreenFader::onOverlay(OverlayContext& ctx) {
    if (!isActiveAndEnabled()) return;
    // Scaled by frame time, so speed 0.8 clears a full cover in 1.25 s at any frame rate. The
    // clamp stops overshoot, so a reversed fade responds at once, and opacity moves even without a
    // texture.
    a = std::clamp(a + static_cast<float>(FadingDirection) * FadingSpeed * engine().time.delta, 0.0f, 1.0f);
    if (!FadingTexture || a <= 0) return;
    Vec2 size = ctx.screenSize();
    ctx.drawTexture({0, 0, size.x, size.y}, *FadingTexture, tint.withAlpha(a), Depth);
}

}  // namespace pm
