/*
 * Turns a pointer dragged around a wheel into clockwise rotation and adds it up to two full turns.
 * A press records the offset between pointer and wheel, each drag applies that offset and measures
 * the change since the last one, and a release brings the hint back. Reaching the total hands
 * control to the station and removes this behaviour from its object.
 */
#include "stations/plastic/rotation_object.h"

#include <cmath>

#include "platform/core/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"
#include "stations/plastic/plastic_melting_scene.h"

namespace pm {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

float shortestTurn(float from, float to) {
    // The remainder lies strictly between -360 and 360, so one correction is enough. From 170 to
    // -170 the difference of -340 becomes 20; from -170 to 170 it becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void RotationObject::wire(Wiring& w) {
    w.component("barToFill", barToFill);
    w.asset("valveSound", valveSound);
    w.object("indicator", indicator);
}

void RotationObject::start() {
    myCamera = Camera::main();
}

float RotationObject::pointerAngle(const Camera& camera, Vec2 screen) const {
    Vec3 s = camera.worldToScreen(transform().position());
    return std::atan2(screen.y - s.y, screen.x - s.x) * kDegreesPerRadian;
}

void RotationObject::onPointerDown(const PointerEvent& ev) {
    if (!myCamera) myCamera = Camera::main();
    if (!myCamera) return;
    // The wheel's own angle, read from its right axis the way the drag will set it.
    float own = transform().eulerAngles().z / kDegreesPerRadian;
    // Going through sine and cosine folds the angle into the range that pointerAngle() uses: 270
    // becomes -90.
    float wheel = std::atan2(std::sin(own), std::cos(own)) * kDegreesPerRadian;
    // Keeps the wheel from jumping to the pointer when grabbed: a pointer at 90 on a wheel at 30
    // stores 60, so an unmoved pointer gives a target of 30 again.
    baseAngle = pointerAngle(*myCamera, ev.screen) - wheel;
    sound::loop2(valveSound);
    if (indicator) {
        indicator->setActive(false);
        tween::kill(indicator->transform());
    }
}

void RotationObject::onPointerDrag(const PointerEvent& ev) {
    Camera* camera = Camera::main();
    if (!camera) return;
    float target = pointerAngle(*camera, ev.screen) - baseAngle;
    // The pointer angle wraps at the left side of the wheel. Moving clockwise from -179 to 179 is
    // a raw change of 358, which must count as -2.
    float delta = shortestTurn(previousAngle, target);
    // Stored before the direction check, so the next change is measured from the pointer's latest
    // place even when the wheel stayed still.
    previousAngle = target;
    if (delta >= 0) return;  // only a clockwise move turns the valve
    transform().setEulerAngles({0, 0, target});
    angleTillRotation += -delta;
    // Half a turn, 180 of 720 degrees, fills a quarter of the bar.
    if (barToFill) barToFill->setFillAmount(angleTillRotation / kTurnsDegrees);
    // Must stay the last statement: complete() frees this object.
    if (angleTillRotation >= kTurnsDegrees) complete();
}

void RotationObject::onPointerUp(const PointerEvent&) {
    sound::stopLoop2();
    showHint();  // still to turn: a completed wheel has removed itself before any release
}

void RotationObject::showHint() {
    if (!indicator) return;
    indicator->setActive(true);
    tween::kill(indicator->transform());
    tween::rotateBy(indicator->transform(), {0, 0, -360}, 2.0f).loops(-1, LoopType::Incremental);
}

void RotationObject::complete() {
    logLine("Completed Its work");
    // No release will reach this wheel once it is removed, so the loop has to be stopped here.
    sound::stopLoop2();
    if (auto* circle = gameObject().getComponent<CircleCollider2D>()) circle->setEnabled(false);
    tween::pause(transform());

    PlasticMeltingScene* station = PlasticMeltingScene::instance();
    if (station) {
        if (GameObject* bar = station->fillBarBg) {
            bar->setActive(false);
            if (auto* fill = bar->childCount() ? bar->child(0)->getComponent<Image>() : nullptr)
                fill->setFillAmount(0);
        }
        // The object's name alone tells the valves apart; a wheel with any other name starts the
        // pour.
        if (gameObject().name == kFirstValveName)
            station->openWayToTemperatureMachine();
        else
            station->pourIntoTheTub();
    }
    // Last: this frees the behaviour; nothing of it may be touched after.
    gameObject().removeComponent(*this);
}

}  // namespace pm
