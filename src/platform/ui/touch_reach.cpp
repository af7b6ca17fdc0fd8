#include "platform/ui/touch_reach.h"

#include <algorithm>

#include "platform/ads/banner_band.h"

namespace pm {

float touch_reach::minimumPx(float atReferenceHeight, Vec2 screen) {
    return screen.y > 0 ? atReferenceHeight * screen.y / kForScreenHeight : atReferenceHeight;
}

Rect touchReach(const Rect& art, float minAtReference, Vec2 screen) {
    const float need = touch_reach::minimumPx(minAtReference, screen);
    Rect r = art;
    if (r.w < need) r.x -= (need - r.w) / 2, r.w = need;
    if (r.h < need) r.y -= (need - r.h) / 2, r.h = need;
    // Taps in the band belong to the banner: a reach that would rise into it slides down instead,
    // as far as the art's own top.
    const float bandBottom = screen.y - bannerBandHeight(screen);
    const float overshoot = r.y + r.h - bandBottom, slack = r.y + r.h - (art.y + art.h);
    if (overshoot > 0) r.y -= std::min(overshoot, slack);
    return r;
}

}  // namespace pm
