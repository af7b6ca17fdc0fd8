/*
 * Converts between world and screen through the main camera and finds one point to aim at per
 * object; without a camera, x and y pass through unconverted.
 */
#include "platform/ui/screen_point.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"

namespace pm {

Vec2 worldToScreenPoint(Vec3 world) {
    Camera* cam = Camera::main();
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->worldToScreen(world);
    return {s.x, s.y};
}

Vec3 screenToWorldPoint(Vec2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}

std::optional<Vec2> screenPointOf(GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    // The UI rect decides first: an empty one yields nothing even when the object also has a
    // sprite or a usable position.
    if (auto* rect = object.getComponent<UiRect>()) {
        Rect r = rect->screenRect();
        if (r.w <= 0 || r.h <= 0) return std::nullopt;
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    }
    if (auto* sprite = object.getComponent<SpriteRenderer>())
        return worldToScreenPoint(sprite->bounds().center());
    return worldToScreenPoint(object.transform().position());
}

}  // namespace pm
