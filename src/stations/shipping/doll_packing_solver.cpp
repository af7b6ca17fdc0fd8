#include "stations/shipping/doll_packing_solver.h"

#include "platform/core/collider.h"
#include "stations/shipping/dolls_shown.h"

namespace pm {

void DollPackingSolver::play(DollPackingScene& station, AutoplayActions& act) {
    if (!traced_ && !act.peeking()) {
        traced_ = true;
        traceDollsShown("11.PackingDollScene", dollsShownUnder(*station.beltTransform));
    }
    if (station.nextDollButton->activeInHierarchy()) {
        act.tap(*station.nextDollButton);
        // Until the doll stands under the machine (the station dies with its object).
        Weak<GameObject> owner(&station.gameObject());
        DollPackingScene* s = &station;
        return act.waitUntil([owner, s] { return !owner || !s->stop; }, 2);
    }
    auto* button =
        station.packingMachineButton ? station.packingMachineButton->getComponent<BoxCollider2D>() : nullptr;
    if (!station.stop && button) {
        act.tapWorld(button->bounds().center());
        // The machine runs for a second, then the belt carries the box away.
        return act.wait(2.3f);
    }
    act.wait(0.2f);
}

}  // namespace pm
