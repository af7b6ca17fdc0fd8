/*
 * Moves the truck and the camera a fixed step per frame while allowToRun is set, and ends the trip
 * on the first frame past kArrivalX. RunTheTruck() and StopTheTruck(), registered by name in
 * wire(), switch that flag together with the animator, the smoke and the engine loop. arrived()
 * then shuts the drive down and shows the end panel. At the start the window dolls are dressed
 * from the record held in DressUpScene's static members.
 */
#include "stations/shipping/delivery_to_shop_scene.h"

#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_api.h"
#include "shell/loading_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/parental_gate.h"
#include "shell/sound_manager.h"
#include "stations/common/truck_parts.h"
#include "stations/shipping/doll_wardrobe.h"
#include "stations/shipping/dress_up_scene.h"

namespace pm {

DeliveryToShopScene::DeliveryToShopScene() : Cloneable(BannerAtStart::Show) {
    stop = true;
}

void DeliveryToShopScene::wire(Wiring& w) {
    w.object("finalButtonPanel", finalButtonPanel);
    w.object("truck", truck);
    w.object("truckMovementButton", truckMovementButton);
    w.asset("TruckSound", TruckSound);
    w.objects("shopWindowDolls", shopWindowDolls);
    w.assets("arrayOfClothes", arrayOfClothes);
    w.assets("arrayOfHairs", arrayOfHairs);
    wireCommon(w);
    w.require({"finalButtonPanel", "truck", "truckMovementButton"});
    // The window dolls are optional, so they are checked only when wired. The check reports a list
    // longer than the record, which onStationStart() indexes by doll position.
    if (w.has("shopWindowDolls")) checkWardrobeWiring(w, "shopWindowDolls");
    w.method("RunTheTruck", [this] { RunTheTruck(); });
    w.method("StopTheTruck", [this] { StopTheTruck(); });
    w.method("rateUsButton", [this] { rateUsButton(); });
    w.method("homeButton", [this] { homeButton(); });
    w.method("retryButton", [this] { retryButton(); });
}

void DeliveryToShopScene::onStationStart() {
    truckBack = truckLoadingArea(truck);
    // The shop shows the very dolls the child dressed.
    for (std::size_t k = 0; k < shopWindowDolls.size(); ++k)
        dressDoll(shopWindowDolls[k], arrayOfClothes, arrayOfHairs, DressUpScene::selectedDressNumbers[k],
                  DressUpScene::selectedHairNumbers[k]);
}

void DeliveryToShopScene::RunTheTruck() {
    allowToRun = true;
    if (auto* a = truck->getComponent<Animator>()) a->setEnabled(true);
    if (auto* smoke = truckSmoke(truck)) smoke->play();
    sound::loop(TruckSound);
}

void DeliveryToShopScene::StopTheTruck() {
    allowToRun = false;
    if (auto* a = truck->getComponent<Animator>()) a->setEnabled(false);
    if (auto* smoke = truckSmoke(truck)) smoke->stop();
    sound::stopLoop();
}

void DeliveryToShopScene::perFrame() {
    if (!allowToRun) return;
    Transform& t = truck->transform();
    Vec3 p = t.position();
    // Past the mark nothing moves, so arrived() runs once: from x = 18.1 a step gives 18.2, which
    // is over 18.17 and ends the trip in that same frame.
    if (p.x > kArrivalX) return;
    t.setPosition({p.x + kTruckStep, p.y, 0});
    // The camera covers 0.06 for the truck's 0.1, so it drops 0.4 behind for each unit driven;
    // arrived() closes the gap with a tween to kShopCameraX.
    if (myCamera) {
        Transform& cam = myCamera->transform();
        Vec3 c = cam.position();
        cam.setPosition({c.x + kCameraStep, c.y, c.z});
    }
    if (t.position().x > kArrivalX) arrived();
}

void DeliveryToShopScene::arrived() {
    // Ends the engine loop, animator and smoke here as well, so that arrival does not depend on
    // StopTheTruck() being called.
    sound::stopLoop();
    if (myCamera) firework(myCamera->transform().position(), FireworkSound::Hit);
    stop = false;
    allowToRun = false;
    if (auto* a = truck->getComponent<Animator>()) a->setEnabled(false);
    if (auto* smoke = truckSmoke(truck)) smoke->stop();
    truckMovementButton->setActive(false);
    if (myCamera)
        tween::moveX(myCamera->transform(), kShopCameraX, 1.0f).onComplete([] { sound::cheerUp(); });
    finalButtonPanel->setActive(true);
    if (auto* ads = MobAdsNetwork::instance()) ads->ShowInterstitial();
}

void DeliveryToShopScene::rateUsButton() {
    // The store leaves the game: only a grown-up may open it.
    ParentalGate::ask([] {
        if (auto* ads = MobAdsNetwork::instance()) ads->RateUs();
    });
}

void DeliveryToShopScene::homeButton() {
    LoadingScene::LoadScene(0);
}
void DeliveryToShopScene::retryButton() {
    LoadingScene::LoadScene(1);
}

}  // namespace pm
