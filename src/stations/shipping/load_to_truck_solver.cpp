/*
 * Carries out one move per call, chosen from the station's present state: a short wait while
 * nothing can be dragged, a doll into the carton, or the closed carton onto the truck. Progress is
 * read from the station's doll list and the carton's children, so the only state kept between
 * calls is whether the dolls were traced.
 */
#include "stations/shipping/load_to_truck_solver.h"

#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "stations/shipping/dolls_shown.h"

namespace pm {

namespace {
constexpr float kDragSeconds = 0.7f;
}  // namespace

void LoadToTruckSolver::play(LoadToTruckScene& station, AutoplayActions& act) {
    // A peeking call leaves the flag unset, so the trace waits for a real one.
    if (!traced_ && !act.peeking()) {
        traced_ = true;
        traceDollsShown("12.LoadingDollToTruckScene", dollsShownUnder(*station.beltTransform));
    }
    GameObject* carton = station.BoxToPutIn;
    auto* cartonSprite = carton->getComponent<SpriteRenderer>();
    if (station.stop || tween::isTweening(station.beltTransform->transform()) || !cartonSprite)
        return act.wait(0.1f);

    if (!station.arrayOfPackedDolls.empty()) {
        GameObject* doll = station.arrayOfPackedDolls.front();
        auto* sprite = doll ? doll->getComponent<SpriteRenderer>() : nullptr;
        if (!sprite) return act.wait(0.2f);
        act.dragWorld(sprite->bounds().center(), cartonSprite->bounds().center(), kDragSeconds);
        // The doll hops in and lands; the belt then brings the next.
        Weak<GameObject> hopping(doll), into(carton);
        // Weak references let the wait end if either object is destroyed during the hop.
        act.waitUntil([hopping, into] { return !hopping || !into || hopping->parent() == into.get(); }, 1);
        return act.wait(2.1f);
    }
    // Every doll is in: carry the carton once it has closed.
    GameObject* closed = carton->child(1);
    auto* from = carton->getComponent<PolygonCollider2D>();
    auto* to = station.truckBack->getComponent<PolygonCollider2D>();
    if (!closed || !closed->activeSelf() || !from || !to) return act.wait(0.2f);
    act.dragWorld(cartonSprite->bounds().center(), to->bounds().center(), kDragSeconds);
    act.wait(1.3f);
}

}  // namespace pm
