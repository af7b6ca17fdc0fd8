#include "stations/plastic/mould_pouring_out_solver.h"

#include "platform/core/collider.h"

namespace pm {

namespace {
// Down, up and the belt's move take 3 s; give it room.
constexpr float kCycleSeconds = 5.0f;
}  // namespace

void MouldPouringOutSolver::play(MouldPouringOutScene& station, AutoplayActions& act) {
    auto* box = station.pickingMachine ? station.pickingMachine->getComponent<BoxCollider2D>() : nullptr;
    if (station.stop || station.ArrayOfParts.empty() || !box) return act.wait(0.2f);
    act.tapWorld(box->bounds().center());
    Weak<MouldPouringOutScene> live(&station);
    act.waitUntil(
        [live] {
            MouldPouringOutScene* s = live.get();
            return !s || s->stop;
        },
        1.0f);
    // The last cycle leaves stop set and shows the next button instead.
    act.waitUntil(
        [live] {
            MouldPouringOutScene* s = live.get();
            return !s || !s->stop || (s->nextButton && s->nextButton->activeInHierarchy());
        },
        kCycleSeconds);
}

}  // namespace pm
