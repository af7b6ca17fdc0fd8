/*
 * Runs a truck through two drives with a loading phase between them. While allowToRun is set,
 * perFrame() moves the truck by a fixed step, and the truck's own x tells which drive it is on.
 * Arrival stops it, hides its button and lets the bottles be dragged; each dropped bottle becomes
 * a child of the loading area. The last landing pans the camera and brings the button back. The
 * second drive moves the camera too, until it reaches its limit and the firework, the truck's exit
 * and the next button follow.
 */
#include "stations/plastic/waste_plastic_collection_scene.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/core/collider.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/common/truck_parts.h"

namespace pm {

WastePlasticCollectionScene::WastePlasticCollectionScene()
    : Cloneable(BannerAtStart::Hide, {.pickBounds = BoundsOf::Touch, .pauseTweensOnPickUp = true}) {
    stop = true;  // nothing can be picked before the truck has arrived
}

void WastePlasticCollectionScene::wire(Wiring& w) {
    w.objects("arrayOfBottlesToDrag", arrayOfBottlesToDrag);
    w.object("truck", truck);
    w.object("truckMovementButton", truckMovementButton);
    w.asset("truckSound", truckSound);
    wireCommon(w);
    w.require({"arrayOfBottlesToDrag", "truck", "truckMovementButton"});
    w.method("RunTheTruck", [this] { RunTheTruck(); });
    w.method("StopTheTruck", [this] { StopTheTruck(); });
}

void WastePlasticCollectionScene::onStationStart() {
    truckBack = truckLoadingArea(truck);
}

void WastePlasticCollectionScene::setTruckAnimating(bool on) {
    if (auto* a = truck->getComponent<Animator>()) a->setEnabled(on);
}

void WastePlasticCollectionScene::setSmoke(bool on) {
    if (auto* smoke = truckSmoke(truck)) on ? smoke->play() : smoke->stop();
}

// The button's animation runs while the truck stands and rests while it drives.
void WastePlasticCollectionScene::setButtonInviting(bool on) {
    if (auto* a = truckMovementButton->getComponent<Animator>()) a->setEnabled(on);
}

void WastePlasticCollectionScene::RunTheTruck() {
    allowToRun = true;
    setTruckAnimating(true);
    setSmoke(true);
    setButtonInviting(false);
    sound::loop(truckSound);
}

void WastePlasticCollectionScene::StopTheTruck() {
    allowToRun = false;
    setTruckAnimating(false);
    setSmoke(false);
    setButtonInviting(true);
    sound::stopLoop();
}

void WastePlasticCollectionScene::perFrame() {
    if (!allowToRun) return;
    Transform& t = truck->transform();
    Vec3 p = t.position();
    // No separate stage is kept. A truck at 3.15 steps to 3.25, passes the limit of 3.18 and
    // arrives; the next run starts beyond the limit and so goes straight to the second drive.
    if (p.x <= kArrivalX) {
        t.setPosition({p.x + kTruckStep, p.y, 0});
        if (t.position().x > kArrivalX) arrived();
        return;
    }
    t.setPosition({p.x + kTruckStep, p.y, 0});
    if (!myCamera) return;
    Transform& cam = myCamera->transform();
    Vec3 c = cam.position();
    // The camera gains 0.06 a frame against the truck's 0.1, so the truck pulls ahead. From 9.19
    // to 20.21 the camera needs 184 driving frames, in which the truck covers 18.4 units.
    cam.setPosition({c.x + kCameraStep, c.y, c.z});
    if (cam.position().x >= kLeaveCameraX) leftTheStreet();
}

void WastePlasticCollectionScene::arrived() {
    allowToRun = false;
    sound::stopLoop();
    setTruckAnimating(false);
    setSmoke(false);
    stop = false;
    // With its button hidden, the truck cannot be started again until the bottles are loaded.
    truckMovementButton->setActive(false);
    for (GameObject* bottle : arrayOfBottlesToDrag) {
        if (!bottle) continue;
        // Each bottle pulses relative to its own size: one at scale 1.0 shrinks to 0.9, then
        // starts over, without end.
        float pulse = bottle->transform().localScale.x - 0.1f;
        tween::scale(bottle->transform(), pulse, 1.0f).loops(-1, LoopType::Restart);
    }
}

void WastePlasticCollectionScene::leftTheStreet() {
    // Stops perFrame() from stepping the truck, which would otherwise compete with the exit tween
    // below.
    allowToRun = false;
    setTruckAnimating(false);
    setSmoke(false);
    truckMovementButton->setActive(false);
    firework(myCamera->transform().position(), FireworkSound::Hit);
    // The truck waits, engine humming, until the firework's last burst, then takes its last second.
    tween::moveX(truck->transform(), kTruckExitX, 1.0f).delay(fireworkSeconds()).onComplete([this] {
        sound::stopLoop();
        showNextButton();
    });
}

// The longest emitter decides: durations of 1 and 2.5 seconds give 2.5. Without an effect the
// result is 0 and the truck leaves with no delay.
float WastePlasticCollectionScene::fireworkSeconds() const {
    float longest = 0;
    if (fireworkPS && fireworkPS->effectData)
        for (const ParticleEmitter& e : fireworkPS->effectData->emitters)
            longest = std::max(longest, e.duration);
    return longest;
}

std::optional<DragStation::Hint> WastePlasticCollectionScene::hintFor(GameObject&) {
    return Hint{{2.19f, -0.79f, 0}, 130, {2.19f, -0.48f, 0}};
}

// The bottle's position is what counts, not its outline: overlapping the loading area with an edge
// is not a drop. Without a loading area every drop is refused.
bool WastePlasticCollectionScene::dropTest(GameObject& item) {
    if (!truckBack) return false;
    auto area = itemBounds(*truckBack, BoundsOf::Polygon);
    return area && area->contains(item.transform().position());
}

void WastePlasticCollectionScene::onDrop(GameObject& item) {
    removeItem(arrayOfBottlesToDrag, &item);
    // Has to come before land(), whose target is in local space, here that of the loading area. As
    // a child of it, the bottle also rides along when the truck drives off.
    item.setParent(truckBack);
    if (auto* r = item.getComponent<SpriteRenderer>()) r->sortingOrder = 4;
    stop = false;
    hideIndicator();
    // A random x spreads the bottles along the loading area instead of piling them on one spot.
    float r = engine().random.range(-0.813f, 0.851f);
    sound::cheerUp();
    Transform& t = item.transform();
    tween::scale(t, 0.5f, 1.0f);
    tween::rotateBy(t, {0, 0, 360}, 1.0f);
    land(item, {r, -0.094f, 0}, Space::Local, [this](GameObject&, Landed landed) {
        // Earlier landings end here. The button returns only after the last bottle is down and the
        // pan is over, so the truck cannot leave half loaded and the second drive starts with the
        // camera at 9.19.
        if (!landed.lastLanding || !myCamera) return;
        tween::moveX(myCamera->transform(), kLoadedCameraX, 1.0f).onComplete([this] {
            firework(myCamera->transform().position(), FireworkSound::Hit);
            truckMovementButton->setActive(true);
        });
    });
}

}  // namespace pm
