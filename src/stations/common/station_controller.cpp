/*
 * Runs a station's frame: start() takes the camera and sets the banner, then update() turns input
 * into a touch handler call and ends with perFrame(). Derived stations fill in those virtual calls
 * and use the helpers here. The tap test depends on `location`, which storeLocation() writes from
 * the pointer. Wired objects may be null, and a helper then leaves out the part that needs them.
 */
#include "stations/common/station_controller.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/touch_reach.h"
#include "shell/mob_ads_network.h"
#include "shell/parental_gate.h"
#include "shell/sound_manager.h"
#include "stations/common/pick_reach.h"

namespace pm {

// Copies the wiring, `stop` and the banner choice only. The camera, the selected item and the drag
// positions fall back to their defaults, so a copy starts with no drag under way; start() finds
// its camera.
StationController::StationController(const StationController& o)
    : Behaviour(o),
      indicator(o.indicator),
      hitPS(o.hitPS),
      fireworkPS(o.fireworkPS),
      nextButton(o.nextButton),
      stop(o.stop),
      banner_(o.banner_) {}

void StationController::wireCommon(Wiring& w) {
    w.object("indicator", indicator);
    w.component("hitPS", hitPS);
    w.component("fireworkPS", fireworkPS);
    w.object("nextButton", nextButton);
}

void StationController::start() {
    myCamera = Camera::main();
    if (auto* ads = MobAdsNetwork::instance()) {
        if (banner_ == BannerAtStart::Hide) ads->HideBanner();
        if (banner_ == BannerAtStart::Show) ads->showBanner();
    }
    onStationStart();
}

void StationController::update() {
    // While the grown-ups' gate is open, the station under it does not see the finger.
    if (dispatchesPointer() && !ParentalGate::holdsPointer()) {
        // At most one handler runs per frame, and a press is asked about first, so the frame of a
        // press does not also count as a move.
        const Input& in = engine().input;
        if (in.pressedThisFrame())
            OnTouchBegin();
        else if (in.releasedThisFrame())
            OnTouchEnded();
        else if (in.held())
            OnTouchMoved();
    }
    // Outside the pointer check, so a station's own work goes on while the gate is open.
    perFrame();
}

Vec2 StationController::pointerScreen() const {
    return engine().input.position();
}

Vec3 StationController::screenToWorld(Vec3 screen) const {
    return myCamera ? myCamera->screenToWorld(screen) : screen;
}

Vec3 StationController::pointerWorld() const {
    Vec2 p = pointerScreen();
    return screenToWorld({p.x, p.y, 0});
}

bool StationController::pressedOn(const GameObject* object, BoundsOf bounds) const {
    if (!object) return false;
    // Tests the stored `location`, not the live pointer, so the caller must have set it for this
    // press first.
    auto box = touchArea(*object, bounds, myCamera, touch_reach::kButtonPx);
    return box && box->contains(location);
}

void StationController::storeLocation() {
    location = pointerWorld();
    location.z = 0;
}

void StationController::showIndicator(Vec3 at, float angle, Vec3 towards) {
    if (!indicator) return;
    Transform& t = indicator->transform();
    // Earlier hints were paused when hidden; they would only pile up.
    tween::kill(t);
    indicator->setActive(true);
    // Placed before the tween is made, so that the move starts from `at`; each endless loop then
    // jumps back there.
    t.setPosition(at);
    t.setEulerAngles({0, 0, angle});
    tween::move(t, towards, 0.5f).loops(-1, LoopType::Restart);
}

void StationController::hideIndicator() {
    if (!indicator) return;
    indicator->setActive(false);
    tween::pause(indicator->transform());
}

void StationController::landingBurst(GameObject& item) {
    if (hitPS) {
        hitPS->transform().setPosition(item.transform().position());
        hitPS->play();
    }
    // Outside the check, so the landing is heard even where no effect is wired.
    sound::hit();
}

void StationController::firework(Vec3 where, FireworkSound s) {
    if (fireworkPS) {
        fireworkPS->transform().setPosition(where);
        fireworkPS->play();
    }
    if (s == FireworkSound::Hit)
        sound::hit();
    else
        sound::cheerUp();
}

void StationController::showNextButton() {
    if (nextButton) nextButton->setActive(true);
}

}  // namespace pm
