// The band along the top of the screen that a banner advertisement covers. Scenes keep their
// buttons and key art out of it; the simulated banner is drawn exactly this high.
//
// It is measured like screen-space UI: reference pixels of the 1920×1080 design, scaled to the screen
// the way a canvas scales them, so a button anchored to the top edge clears it when its top is
// kBannerBandReference pixels down, on every screen.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/canvas.h"

namespace pm {

inline constexpr float kBannerBandReference = 100;

// The band's height in screen pixels.
inline float bannerBandHeight(Vec2 screen) {
    return kBannerBandReference * Canvas::scaleFor(screen, Canvas::ScaleMode::Expand, 0);
}

}  // namespace pm
