/*
 * Wires an image's scene settings, passing the fill through setFillAmount so that a scene value
 * obeys the same limits as one set from code.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/wiring.h"

namespace pm {

void Image::setFillAmount(float amount) {
    fill_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::wire(Wiring& w) {
    w.asset("sprite", sprite);
    w.color("color", color);
    float fill = fill_;
    w.number("fillAmount", fill);
    setFillAmount(fill);
    w.flag("preserveAspect", preserveAspect);
    w.flag("raycastTarget", raycastTarget);
}

}  // namespace pm
