/*
 * Chooses the next move of an automatic player from what the station shows at that moment. Each
 * call of play() queues one step, or a short wait while something is still moving, and returns;
 * the order of its checks is the order of the station. Bottles and the colour bottle are dragged
 * to the machine's mouth, then come the machine button, the first wheel, the temperature button
 * and the second wheel. The solver itself remembers only which half of a wheel to swipe next and
 * whether it has pressed the temperature button.
 */
#include "stations/plastic/plastic_melting_solver.h"

#include <cmath>

#include "platform/core/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
constexpr float kDragSeconds = 0.6f;
constexpr float kSwipeSeconds = 0.5f;
constexpr float kMachineRunSeconds = 2.0f;

// A thousandth of a unit of slack, since a float position need not equal its constant exactly.
bool near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

float cameraX() {
    Camera* cam = Camera::main();
    return cam ? cam->transform().position().x : 0;
}

// A collider that is on now: the wheel is offered.
bool offered(const GameObject* valve) {
    auto* circle = valve ? valve->getComponent<CircleCollider2D>() : nullptr;
    return circle && circle->enabled() && PlasticMeltingScene::stillToTurn(valve);
}
}  // namespace

void PlasticMeltingSolver::swipe(GameObject& wheel, AutoplayActions& act) {
    auto* circle = wheel.getComponent<CircleCollider2D>();
    Bounds b = circle->bounds();
    Vec3 c = b.center();
    float r = b.size().x * 0.5f * 0.9f;  // the wheel pulses; stay inside its smallest size
    // The count outlives the call, so successive swipes alternate between the top and bottom
    // halves.
    bool over = swipes_++ % 2 == 0;
    float side = over ? 1.0f : -1.0f;
    // With centre (0, 0) and r = 1, the upper swipe runs from (-0.7, 0.3) to (1.6, 0.3) and the
    // lower from (0.7, -0.3) to (-1.6, -0.3). Both are clockwise, the only direction the wheel
    // accepts, and their ends lie about 146 degrees apart around the centre.
    Vec3 from{c.x - side * 0.7f * r, c.y + side * 0.3f * r, 0};
    Vec3 to{c.x + side * 1.6f * r, c.y + side * 0.3f * r, 0};
    act.turnAround(c, r, from, to, kSwipeSeconds);
}

void PlasticMeltingSolver::play(PlasticMeltingScene& station, AutoplayActions& act) {
    GameObject* mouth = station.meltingMachine->childCount() ? station.meltingMachine->child(0) : nullptr;
    auto* area = mouth ? mouth->getComponent<PolygonCollider2D>() : nullptr;
    if (!area) return act.wait(0.2f);

    if (!station.arrayOfBottlesToDrag.empty()) {
        // The container rolls in first.
        if (station.stop || tween::isTweening(station.plasticContainer->transform())) return act.wait(0.1f);
        GameObject* bottle = station.arrayOfBottlesToDrag.front();
        auto* sprite = bottle ? bottle->getComponent<SpriteRenderer>() : nullptr;
        if (!sprite) return act.wait(0.2f);
        act.dragWorld(sprite->bounds().center(), area->bounds().center(), kDragSeconds);
        return act.waitUntil(
            [s = Weak<PlasticMeltingScene>(&station)] {
                // The station is held weakly because it may be gone while the wait is pending;
                // that ends the wait too.
                auto* live = s.get();
                return !live || !live->stop;
            },
            2.0f);
    }

    if (GameObject* colour = station.colorLiquidBottle) {
        auto* sprite = colour->getComponent<SpriteRenderer>();
        Vec3 at = colour->transform().position();
        // Being at the waiting place is not enough: a bottle that is still tweening could merely
        // be passing through it.
        bool waiting = near(at.x, PlasticMeltingScene::kColorBottleWaits.x) &&
                       near(at.y, PlasticMeltingScene::kColorBottleWaits.y) &&
                       !tween::isTweening(colour->transform());
        if (station.stop || !sprite || !waiting) return act.wait(0.1f);
        act.dragWorld(sprite->bounds().center(), area->bounds().center(), kDragSeconds);
        return act.waitUntil(
            [s = Weak<PlasticMeltingScene>(&station)] {
                auto* live = s.get();
                return !live || !live->colorLiquidBottle;
            },
            8.0f);
    }

    if (!station.meltingMachineWorkDone) {
        SpriteRenderer* burner = station.meltingMachineOnOffButton;
        if (!burner) return act.wait(0.2f);
        // On, let it run a little, then off: the lamp says which it is now.
        GameObject* lamp = station.meltingMachine->findChild("LightOffButton");
        auto* light = lamp ? lamp->getComponent<SpriteRenderer>() : nullptr;
        // A missing lamp counts as off. The first tap therefore waits two seconds with the machine
        // running; the next call finds the lamp's green at 0.5 or more and taps again to switch
        // off.
        bool off = !light || light->color.g < 0.5f;
        act.tap(burner->gameObject());
        return act.wait(off ? kMachineRunSeconds : 0.3f);
    }

    if (offered(station.pipeWall1)) return swipe(*station.pipeWall1, act);
    // The second wheel is offered only once the temperature is pressed: what the station shows says
    // how far it got, so a new solver (a hint's) reads it the same.
    if (offered(station.pipeWall2)) return swipe(*station.pipeWall2, act);

    // The flag stops a second press in the gap before the second wheel is offered. The camera must
    // have reached the temperature machine first.
    if (!PlasticMeltingScene::stillToTurn(station.pipeWall1) && !pressedTemperature_) {
        if (!near(cameraX(), PlasticMeltingScene::kTemperatureCameraX) || !station.temperatureMachineButton)
            return act.wait(0.1f);
        pressedTemperature_ = true;
        act.wait(0.6f);  // the hand shows where to press
        act.tap(station.temperatureMachineButton->gameObject());
        return act.wait(0.3f);
    }
    act.wait(0.1f);
}

}  // namespace pm
