/*
 * Each call either waits briefly or drags the front part from the centre of its polygon collider
 * to the centre of its slot's. The station clears `stop` while the belt is still moving, so the
 * belt's tween is checked as well.
 */
#include "stations/doll/robot_assembling_solver.h"

#include "platform/core/collider.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
constexpr float kDragSeconds = 0.7f;
}  // namespace

void RobotAssemblingSolver::play(RobotAssemblingScene& station, AutoplayActions& act) {
    // A child waits for the belt to stop before reaching for the part it brought.
    if (station.stop || station.arrayOfPartsToDrag.empty() ||
        tween::isTweening(station.beltTransform->transform()))
        return act.wait(0.1f);
    GameObject* part = station.arrayOfPartsToDrag.front();
    GameObject* slot = part ? station.slotFor(*part) : nullptr;
    auto* from = part ? part->getComponent<PolygonCollider2D>() : nullptr;
    auto* to = slot ? slot->getComponent<PolygonCollider2D>() : nullptr;
    if (!from || !to) return act.wait(0.2f);
    act.dragWorld(from->bounds().center(), to->bounds().center(), kDragSeconds);
    Weak<GameObject> carried(part);
    // fit() deactivates the part after its flight, so an inactive or vanished part means the move
    // is over.
    act.waitUntil(
        [carried] {
            GameObject* p = carried.get();
            return !p || !p->activeSelf();
        },
        2.5f);
}

}  // namespace pm
