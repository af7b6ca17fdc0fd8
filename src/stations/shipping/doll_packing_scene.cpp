/*
 * Moves dolls through a packing cycle by sliding one belt object in relative steps. The next-doll
 * button takes the front doll off the list and brings it under the machine, and only when that
 * slide ends does stop clear and the machine's button respond. Packing sets stop again, boxes the
 * doll and carries it on, then either offers the next doll or finishes the station.
 */
#include "stations/shipping/doll_packing_scene.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/shipping/dress_up_scene.h"

namespace pm {

DollPackingScene::DollPackingScene() : Cloneable(BannerAtStart::Hide) {
    stop = true;  // the machine waits for the first doll to be brought
}

void DollPackingScene::wire(Wiring& w) {
    w.object("beltTransform", beltTransform);
    w.objects("arrayOfDollModels", arrayOfDollModels);
    w.object("dollPackingBox", dollPackingBox);
    w.object("packingMachine", packingMachine);
    w.assets("arrayOfClothes", arrayOfClothes);
    w.assets("arrayOfHairs", arrayOfHairs);
    w.asset("machineSound", machineSound);
    w.object("nextDollButton", nextDollButton);
    w.method("sendCurrentDollInsideTheBox", [this] { sendCurrentDollInsideTheBox(); });
    wireCommon(w);
    w.require({"beltTransform", "arrayOfDollModels", "dollPackingBox", "packingMachine", "arrayOfClothes",
               "arrayOfHairs", "nextDollButton"});
    // The check also limits the number of dolls to what the appearance record holds, which
    // onStationStart relies on when it indexes the record by doll.
    checkWardrobeWiring(w, "arrayOfDollModels");
}

void DollPackingScene::onStationStart() {
    packingMachineButton = packingMachine->child(0);
    for (std::size_t k = 0; k < arrayOfDollModels.size(); ++k)
        dressDoll(arrayOfDollModels[k], arrayOfClothes, arrayOfHairs, DressUpScene::selectedDressNumbers[k],
                  DressUpScene::selectedHairNumbers[k]);
    tween::moveX(beltTransform->transform(), kBeltArrivalX, 1);
}

void DollPackingScene::sendCurrentDollInsideTheBox() {
    sound::click();
    storeLocation();
    if (hitPS) {
        hitPS->transform().setPosition(location);
        hitPS->play();
    }
    sound::cheerUp();
    // Hidden until this doll is packed, so a second press cannot start another belt move or
    // replace currentDoll midway.
    nextDollButton->setActive(false);
    showIndicator(kHintAt, kHintAngle, kHintTowards);
    // Every doll is packed already: nothing comes.
    if (arrayOfDollModels.empty()) return;
    currentDoll = arrayOfDollModels.front();
    // A doll leaves the list when it is brought, not when it is boxed. With three dolls the list
    // holds 2, 1 and then 0 by the time packed() looks at it.
    arrayOfDollModels.erase(arrayOfDollModels.begin());
    DollSlots slots = dollSlots(currentDoll);
    currentDollDressPlace = slots.dress;
    currentDollHairPlace = slots.hair;
    Transform& belt = beltTransform->transform();
    // The step is added to wherever the belt stands now: from rest at 7.22 it goes to 10.42, and
    // packing then carries it to 13.29. The machine's button stays dead until the slide completes.
    tween::moveX(belt, belt.position().x + kBringStep, 1).onComplete([this] { stop = false; });
}

void DollPackingScene::OnTouchBegin() {
    storeLocation();
    if (stop) return;
    if (pressedOn(packingMachineButton, BoundsOf::Box)) {
        sound::click();
        PackTheCurrentDoll();
    }
}

void DollPackingScene::flipButton(bool pressed) {
    if (auto* r = packingMachineButton ? packingMachineButton->getComponent<SpriteRenderer>() : nullptr)
        r->flipY = pressed;
}

void DollPackingScene::PackTheCurrentDoll() {
    // Blocks further presses at once; it clears again only after another doll has been brought.
    stop = true;
    hideIndicator();
    flipButton(true);
    if (currentDoll) {
        currentDoll->setParent(nullptr);
        GameObject* box = instantiate(*dollPackingBox);
        if (box) {
            box->setActive(true);
            box->transform().setPosition(kBoxPlace);
            // The doll goes into the box and the box onto the belt, so the single belt tween below
            // carries both away.
            currentDoll->setParent(box);
            box->setParent(beltTransform);
        }
    }
    sound::loop(machineSound);
    if (auto* a = packingMachine->getComponent<Animator>()) a->setEnabled(true);
    Transform& belt = beltTransform->transform();
    // The delay is the machine's working time. The animation and sound stop as the belt begins to
    // move, and packed() runs when it comes to rest.
    tween::moveX(belt, belt.position().x + kCarryStep, 1)
        .delay(kMachineSeconds)
        .onStart([this] {
            if (auto* a = packingMachine->getComponent<Animator>()) a->setEnabled(false);
            sound::stopLoop();
        })
        .onComplete([this] { packed(); });
}

void DollPackingScene::packed() {
    flipButton(false);
    sound::cheerUp();
    // An empty list means the doll just packed was the last one, so the station ends instead of
    // offering the button again.
    if (arrayOfDollModels.empty()) {
        showNextButton();
        return;
    }
    nextDollButton->setActive(true);
    firework({0, 0, 0}, FireworkSound::Hit);
}

}  // namespace pm
