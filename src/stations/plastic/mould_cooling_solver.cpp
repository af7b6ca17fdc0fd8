#include "stations/plastic/mould_cooling_solver.h"

#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
// A cooling, its pause and the belt's move take 4 s; give it room.
constexpr float kCycleSeconds = 6.0f;
}  // namespace

void MouldCoolingSolver::play(MouldCoolingScene& station, AutoplayActions& act) {
    auto* box = station.coolingMachine ? station.coolingMachine->getComponent<BoxCollider2D>() : nullptr;
    if (station.stop || station.arrayOfMoulds.empty() || !box) return act.wait(0.2f);
    // A child waits for the mould to stand under the machine (a tap before works too).
    if (station.beltTransform && tween::isTweening(*station.beltTransform)) return act.wait(0.1f);
    // The hint points at the power button; a button outside the machine's box would not be pressed.
    Vec3 at = box->bounds().center();
    if (auto* button = station.coolingMachineButtonPlace;
        button && box->bounds().contains(button->bounds().center()))
        at = button->bounds().center();
    act.tapWorld(at);
    Weak<MouldCoolingScene> live(&station);
    act.waitUntil(
        [live] {
            MouldCoolingScene* s = live.get();
            return !s || s->stop;
        },
        1.0f);
    act.waitUntil(
        [live] {
            MouldCoolingScene* s = live.get();
            return !s || !s->stop;
        },
        kCycleSeconds);
}

}  // namespace pm
