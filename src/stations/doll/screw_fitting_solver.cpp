#include "stations/doll/screw_fitting_solver.h"

#include "platform/core/collider.h"

namespace pm {

void ScrewFittingSolver::play(ScrewFittingScene& station, AutoplayActions& act) {
    Weak<ScrewFittingScene> live(&station);
    if (station.stop) {
        // A sequence, a put-down or the next part is on its way.
        return act.waitUntil(
            [live] {
                auto* s = live.get();
                return !s || !s->stop || (s->nextButton && s->nextButton->activeInHierarchy());
            },
            20);
    }
    // The due machine is the one the hand points at: the hole machine on even steps, then the nail one.
    GameObject* machine = station.currentStep % 2 == 0 ? station.holeMachine : station.NailMachine;
    auto* box = machine ? machine->getComponent<BoxCollider2D>() : nullptr;
    if (!box) return act.wait(0.2f);
    const int before = station.currentStep;
    act.tapWorld(box->bounds().center());
    act.waitUntil(
        [live, before] {
            auto* s = live.get();
            return !s || s->currentStep != before;
        },
        1);
}

}  // namespace pm
