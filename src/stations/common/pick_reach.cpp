/*
 * Works out which item or button a press reaches, by turning world boxes into screen rectangles
 * and having touchReach grow them there. touchArea brings the grown rectangle back to world units,
 * while itemAt compares in pixels. itemAt makes two passes, plain boxes first and grown ones
 * second, so a neighbour's enlarged reach cannot take a press that lies in another item's own box.
 */
#include "stations/common/pick_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/touch_reach.h"

namespace pm {

namespace {

Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect onScreen(const Bounds& b, const Camera& camera) {
    Vec3 a = camera.worldToScreen(b.min), c = camera.worldToScreen(b.max);
    // The projected corners may come out in either order, and the size must not be negative: x of
    // 300 and 100 gives a left edge of 100 and a width of 200.
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

}  // namespace

std::optional<Bounds> touchArea(const GameObject& object, BoundsOf kind, const Camera* camera,
                                float minAtReference) {
    auto box = itemBounds(object, kind);
    if (!box || !camera) return box;
    Rect reach = touchReach(onScreen(*box, *camera), minAtReference, screenSize());
    Vec3 lo = camera->screenToWorld({reach.x, reach.y, 0});
    Vec3 hi = camera->screenToWorld({reach.x + reach.w, reach.y + reach.h, 0});
    // Only the extent on screen grows; the depth the drop tests compare stays the item's.
    return Bounds{{std::min(lo.x, hi.x), std::min(lo.y, hi.y), box->min.z},
                  {std::max(lo.x, hi.x), std::max(lo.y, hi.y), box->max.z}};
}

std::optional<Bounds> pickArea(const GameObject& item, BoundsOf kind, const Camera* camera) {
    return touchArea(item, kind, camera, touch_reach::kItemPx);
}

GameObject* itemAt(const std::vector<GameObject*>& list, Vec3 at, BoundsOf kind, const Camera* camera) {
    // List order decides, not drawing order: the earlier item wins where two boxes overlap.
    for (GameObject* item : list) {
        if (!item) continue;
        auto box = itemBounds(*item, kind);
        if (box && box->contains(at)) return item;
    }
    // Reaches are measured in pixels, so without a camera a miss on the plain boxes is final.
    if (!camera) return nullptr;
    const Vec2 screen = screenSize();
    Vec3 p = camera->worldToScreen(at);
    NearestReach<GameObject> near({p.x, p.y});
    for (GameObject* item : list) {
        if (!item) continue;
        auto box = itemBounds(*item, kind);
        if (!box) continue;
        Rect art = onScreen(*box, *camera);
        near.offer(item, art, touchReach(art, touch_reach::kItemPx, screen));
    }
    return near.best();
}

}  // namespace pm
