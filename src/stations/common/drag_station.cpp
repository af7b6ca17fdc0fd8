/*
 * Carries one item through a press: a touch picks it up, each move drags it and tests the drop,
 * and a release without a drop sends it back. `selectedItem` says whether an item is held, and
 * `stop` blocks a further pick-up until it is cleared. Stations supply the list, the drop test and
 * the drop itself through virtual methods, and can finish a drop with land().
 */
#include "stations/common/drag_station.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/common/pick_reach.h"
#include "stations/common/touch_answers.h"

namespace pm {

GameObject* DragStation::firstItemAt(const std::vector<GameObject*>& list, Vec3 at) const {
    return itemAt(list, at, rules_.pickBounds, myCamera);
}

void DragStation::removeItem(std::vector<GameObject*>& list, GameObject* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void DragStation::pickUp(GameObject& item) {
    sound::click();
    selectedItem = &item;
    previousPosition = item.transform().position();
    stop = true;
    shiftSortingOrders(item, rules_.sortingRaise);
    // Keeps the grabbed spot under the finger: an item at x 2 with the pointer at 1.5 gives 0.5,
    // so a pointer moved to 3 puts the item at 3.5.
    offset = item.transform().position() - pointerWorld();
    if (rules_.pauseTweensOnPickUp) tween::pause(item.transform());
    onPickUp(item);
    // Comes after the sorting raise and onPickUp(), so the shadow takes the order and layer the
    // item has while held.
    lift_.begin(item);
    if (auto h = hintFor(item)) showIndicator(h->at, h->angle, h->towards);
}

void DragStation::OnTouchBegin() {
    storeLocation();
    if (stop) return;
    if (tapBeforePickUp()) return;
    // A control tapped first may have set `stop`; the pick-up of the same press does not test it again.
    GameObject* item = pickCandidateAt(location);
    if (item) pickUp(*item);
}

void DragStation::OnTouchMoved() {
    if (!selectedItem) return;
    Vec2 p = pointerScreen();
    curScreenPoint = {p.x, p.y, 0};
    curPosition = screenToWorld(curScreenPoint) + offset;
    GameObject* item = selectedItem;
    item->transform().setPosition(curPosition);
    lift_.follow();
    if (!dropTestArmed() || !dropTest(*item)) return;
    // The drop happens while the pointer is still held; the release that follows does nothing.
    selectedItem = nullptr;
    // The lift ends before onDrop(), but `stop` and the raised sorting stay as pickUp() left them:
    // the release that resets them returns early once nothing is held.
    lift_.end();
    onDrop(*item);
}

void DragStation::OnTouchEnded() {
    if (!selectedItem) return;
    GameObject* item = selectedItem;
    lift_.end();
    shiftSortingOrders(*item, -rules_.sortingRaise);
    tween::restart(item->transform());
    if (rules_.restartSpriteTweens)
        if (auto* r = item->getComponent<SpriteRenderer>()) tween::restart(*r);
    // Read before the item is put back, or easeBack() would have no distance to draw.
    const Vec3 letGoAt = item->transform().position();
    item->transform().setPosition(previousPosition);
    // It is back at once; the child sees it glide there, with a soft sound.
    lift_.easeBack(*item, letGoAt);
    touch_answer::returned();
    stop = false;
    selectedItem = nullptr;
    hideIndicator();
    onRelease(*item);
}

Tween& DragStation::land(GameObject& item, Vec3 place, Space space,
                         std::function<void(GameObject&, Landed)> then) {
    landings_.takeOff();
    Weak<GameObject> flying(&item);
    Tween& jump = space == Space::Local ? tween::localJump(item.transform(), place, 1, 1, 1)
                                        : tween::jump(item.transform(), place, 1, 1, 1);
    jump.onComplete([this, flying, then = std::move(then)] {
        GameObject* landed = flying.get();
        bool delivered = draggables().empty();
        // Counted before the null test, so an item destroyed in flight still balances its
        // takeOff().
        bool last = landings_.land(delivered);
        if (!landed) return;
        landingBurst(*landed);
        if (then) then(*landed, {delivered, last});
    });
    return jump;
}

}  // namespace pm
