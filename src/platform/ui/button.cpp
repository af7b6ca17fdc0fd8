/*
 * Copies a button without its press, picks the tint that the layout multiplies into the button's
 * subtree, and ties each setting to its scene name.
 */
#include "platform/ui/button.h"

#include "platform/core/wiring.h"

namespace pm {

// A setting added to the class must be listed here too, or copies fall back to its default.
Button::Button(const Button& other)
    : Cloneable(other),
      interactable(other.interactable),
      onClick(other.onClick),
      onPointerDown(other.onPointerDown),
      onPointerUp(other.onPointerUp),
      clickSound(other.clickSound),
      disabledColor(other.disabledColor),
      pressedColor(other.pressedColor) {}

Color Button::stateTint() const {
    // Disabled is tested first, so a button switched off while held greys at once.
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    return Color::white();
}

void Button::wire(Wiring& w) {
    w.flag("interactable", interactable);
    w.event("onClick", onClick);
    w.event("onPointerDown", onPointerDown);
    w.event("onPointerUp", onPointerUp);
    w.asset("clickSound", clickSound);
    w.color("disabledColor", disabledColor);
    w.color("pressedColor", pressedColor);
}

}  // namespace pm
