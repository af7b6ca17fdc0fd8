// A tappable UI object. Its rect (and any raycast-target image or text of its subtree) catches the
// pointer; the UI pointer pass (ui_system.h) delivers, like this:
//
//   press over the button            → onPointerDown
//   release, after a press on it     → onPointerUp (wherever the pointer is now)
//   ... and still over the button    → the click sound (a one-shot), then onClick
//
// A pointer lost without a release (the app lost focus) gives onPointerUp without a click, so a
// hold-to-drive button never sticks. A button that is not interactable is greyed (the images and
// texts of its subtree are tinted with disabledColor) and silent: no events at all, and it still
// hides what lies under it from taps. While held, the button is tinted with pressedColor.
//
// Scene settings: "interactable", "onClick", "onPointerDown", "onPointerUp" (event lists),
// "clickSound" (a sound name), "disabledColor", "pressedColor".
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace pm {

class Button final : public Cloneable<Button> {
  public:
    Button() = default;
    // A copy keeps the settings and the bound calls, not the pressed state.
    Button(const Button& other);

    bool interactable = true;
    Event onClick;
    Event onPointerDown;
    Event onPointerUp;
    AudioClipRef clickSound;
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};

    bool isPressed() const { return pressed_; }
    // The tint its subtree draws with now: disabled, pressed or none (white).
    Color stateTint() const;

    void wire(Wiring& w) override;

  private:
    friend class UiPointer;
    bool pressed_ = false;
};

}  // namespace pm
