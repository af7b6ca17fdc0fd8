/*
 * Cools the moulds one at a time as the belt brings them under the machine. A tap leads from
 * runMachine through StopTheCooler to beltMoved, which offers the next mould or, when none is
 * left, the next button. The stop flag closes the machine to taps from each start until the belt
 * has come to rest, and arrayOfMoulds holds just the moulds still to be cooled.
 */
#include "stations/plastic/mould_cooling_scene.h"

#include <vector>

#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_tweens.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/plastic/mould_parts.h"

namespace pm {

MouldCoolingScene::MouldCoolingScene() : Cloneable(BannerAtStart::Hide) {}

void MouldCoolingScene::wire(Wiring& w) {
    w.component("beltTransform", beltTransform);
    w.object("coolingMachine", coolingMachine);
    w.assets("arrayOfButtonFrames", arrayOfButtonFrames);
    w.objects("arrayOfMoulds", arrayOfMoulds);
    w.asset("CoolingSound", CoolingSound);
    wireCommon(w);
    w.require({"beltTransform", "coolingMachine", "arrayOfButtonFrames", "arrayOfMoulds"});
    if (w.has("arrayOfButtonFrames") && arrayOfButtonFrames.size() < 2)
        w.error("arrayOfButtonFrames", "needs two frames: running, then stopped");
}

void MouldCoolingScene::checkContent(ContentGaps& gaps) const {
    checkChild(gaps, "coolingMachine", *coolingMachine, "coolertop");
    checkChildComponent<ParticleEffect>(gaps, "coolingMachine", *coolingMachine, "CoolingPS");
    checkChildComponent<SpriteRenderer>(gaps, "coolingMachine", *coolingMachine, "PowerButton");
    checkChild(gaps, "coolingMachine", *coolingMachine, "AirTrails");
    checkMouldsHaveMixture(gaps, "arrayOfMoulds", arrayOfMoulds);
}

// The parts are found by child name, and one that is missing is passed over here and in
// setMachineRunning, so the station still plays without it.
void MouldCoolingScene::onStationStart() {
    coolMachineWindow = coolingMachine->findChild("coolertop");
    coolingPS = childComponent<ParticleEffect>(*coolingMachine, "CoolingPS");
    coolingMachineButtonPlace = childComponent<SpriteRenderer>(*coolingMachine, "PowerButton");
    if (GameObject* trails = coolingMachine->findChild("AirTrails"))
        for (const auto& child : trails->children())
            if (auto* trail = child->getComponent<TrailRenderer>()) trail->sortingOrder = kTrailOrder;

    currentMould = arrayOfMoulds.empty() ? nullptr : arrayOfMoulds.front();
    // The machine answers, and the hint points at it, once the first mould stands under it.
    stop = true;
    // The arrival goes to a fixed x, while the later moves in StopTheCooler are counted from where
    // the belt stands.
    tween::moveX(*beltTransform, kArrivalX, kBeltSeconds).onComplete([this] {
        stop = false;
        showIndicator(kHintAt, 0, kHintTowards);
    });
}

void MouldCoolingScene::OnTouchBegin() {
    storeLocation();
    // The check for an empty list matters after the last mould: beltMoved lowers stop even then,
    // and without it a tap would start the machine with no mould under it.
    if (stop || arrayOfMoulds.empty()) return;
    if (!pressedOn(coolingMachine, BoundsOf::Box)) return;
    runMachine();
}

// Button frame, animators, looped sound and particles switch together, so each call with true
// needs a later one with false, or the loop plays on. Frame 0 is running and frame 1 stopped,
// hence the two frames that wire asks for.
void MouldCoolingScene::setMachineRunning(bool on) {
    if (coolingMachineButtonPlace) coolingMachineButtonPlace->sprite = arrayOfButtonFrames[on ? 0 : 1];
    if (auto* a = coolingMachine->getComponent<Animator>()) a->setEnabled(on);
    if (auto* a = coolMachineWindow ? coolMachineWindow->getComponent<Animator>() : nullptr)
        a->setEnabled(on);
    if (on)
        sound::loop(CoolingSound);
    else
        sound::stopLoop();
    if (coolingPS) coolingPS->gameObject().setActive(on);
}

void MouldCoolingScene::runMachine() {
    sound::click();
    stop = true;
    hideIndicator();
    setMachineRunning(true);
    // Taken off the list at the start of cooling, so that front() in beltMoved is already the next
    // mould. currentMould itself stays set, as StopTheCooler still needs it for the burst.
    std::erase(arrayOfMoulds, currentMould);
    // The fade lasts as long as the wait in StopTheCooler, so the mixture reaches its final colour
    // as the machine stops.
    if (SpriteRenderer* mixture = mixtureSprite(currentMould))
        tween::color(*mixture, Color::white(), kCoolingSeconds);
    startSequence(StopTheCooler());
}

Task MouldCoolingScene::StopTheCooler() {
    co_await wait(kCoolingSeconds);
    setMachineRunning(false);
    if (currentMould) landingBurst(*currentMould);
    const float to = beltTransform->position().x + kBeltStep;
    tween::moveX(*beltTransform, to, kBeltSeconds).delay(kBeltDelay).onComplete([this] { beltMoved(); });
}

// Runs once the belt has stopped. currentMould is cleared first, so it stays null after the last
// mould.
void MouldCoolingScene::beltMoved() {
    sound::cheerUp();
    currentMould = nullptr;
    stop = false;
    if (arrayOfMoulds.empty()) {
        showNextButton();
        return;
    }
    currentMould = arrayOfMoulds.front();
    showIndicator(kHintAt, 0, kHintTowards);
}

}  // namespace pm
