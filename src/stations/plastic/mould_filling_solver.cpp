/*
 * Decides the autoplay's next step from the scene's state on each call and takes the first case
 * that applies: rating prompt, valves, belt, machines. It keeps no state of its own, and each call
 * taps one thing at most.
 */
#include "stations/plastic/mould_filling_solver.h"

#include <cmath>

#include "platform/tween/tween_api.h"

namespace pm {

namespace {
constexpr float kBetweenTaps = 0.35f;
}  // namespace

void MouldFillingSolver::play(MouldFillingScene& station, AutoplayActions& act) {
    if (station.rateUsBox->activeInHierarchy()) {
        if (GameObject* no = station.rateUsBox->findPath("Panel/NoButton")) act.tap(*no);
        return act.wait(0.5f);
    }
    if (MouldFillingScene::startValveOpening && !station.arrayOfValves.empty()) {
        act.tap(*station.arrayOfValves.front());
        return act.wait(kBetweenTaps);
    }
    if (station.arrayOfMachines.empty()) return act.wait(0.3f);
    // The parts ride in under the machines first; a child waits for them.
    Transform& belt = station.beltLines->transform();
    // A tolerance of 0.01, since a tweened position need not equal the constant exactly.
    if (std::abs(belt.position().x - MouldFillingScene::kBeltUnderMachinesX) > 0.01f) return act.wait(0.2f);
    act.tap(*station.arrayOfMachines.front());
    act.wait(kBetweenTaps);
}

}  // namespace pm
