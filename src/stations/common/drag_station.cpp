#include "stations/common/drag_station.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"

namespace pm {

GameObject* DragStation::hitTest() {
    // List order decides, not drawing order: the earlier item wins where two overlap.
    for (GameObject* item : draggables()) {
        if (!item) continue;
        auto box = itemBounds(*item, rules_.pickBounds);
        if (box && box->contains(location)) return item;
    }
    return nullptr;
}

void DragStation::OnTouchBegin() {
    storeLocation();
    if (stop) return;
    GameObject* item = hitTest();
    if (!item) return;
    sound::click();
    selectedItem = item;
    previousPosition = item->transform().position();
    stop = true;
    shiftSortingOrders(*item, rules_.sortingRaise);
    Vec2 p = engine().input.position();
    Vec3 pointer = myCamera ? myCamera->screenToWorld({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
    offset = item->transform().position() - pointer;
    if (rules_.pauseTweensOnPickUp) tween::pause(item->transform());
    Hint h = hintFor(*item);
    showIndicator(h.at, h.angle, h.towards);
}

void DragStation::OnTouchMoved() {
    if (!selectedItem) return;
    Vec2 p = engine().input.position();
    curScreenPoint = {p.x, p.y, 0};
    Vec3 world = myCamera ? myCamera->screenToWorld(curScreenPoint) : curScreenPoint;
    curPosition = world + offset;
    GameObject* item = selectedItem;
    item->transform().setPosition(curPosition);
    auto& list = draggables();
    if (list.empty() || !dropTest(*item)) return;
    // The drop happens while the pointer is still held; the release that follows does nothing.
    selectedItem = nullptr;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    onDrop(*item);
}

void DragStation::OnTouchEnded() {
    if (!selectedItem) return;
    GameObject* item = selectedItem;
    shiftSortingOrders(*item, -rules_.sortingRaise);
    tween::restart(item->transform());
    if (rules_.restartSpriteTweens)
        if (auto* r = item->getComponent<SpriteRenderer>()) tween::restart(*r);
    item->transform().setPosition(previousPosition);
    stop = false;
    selectedItem = nullptr;
    hideIndicator();
}

}  // namespace pm
