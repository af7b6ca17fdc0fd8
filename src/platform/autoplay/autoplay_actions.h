// How the automated player plays a scene: a solver looks at the live scene and asks for what a child
// would do — taps, drags and holds at the places the scene shows — and the driver performs them
// through the pointer alone.
#pragma once

#include <functional>

#include "platform/core/math.h"

namespace pm {

class GameObject;
class Scene;

class AutoplayActions {
  public:
    virtual ~AutoplayActions() = default;
    // A quick tap on a world point, or on an object (a UI element or a sprite) where it shows now.
    virtual void tapWorld(Vec3 world) = 0;
    virtual void tap(GameObject& object) = 0;
    // Press at `from`, move to `to` over `seconds`, release there.
    virtual void dragWorld(Vec3 from, Vec3 to, float seconds) = 0;
    // A drag that turns a wheel about `centre`: played as the drag from `from` to `to`, but shown to a
    // child as a turn around the wheel (radius in world units).
    virtual void turnAround(Vec3 centre, float radius, Vec3 from, Vec3 to, float seconds) {
        (void)centre;
        (void)radius;
        dragWorld(from, to, seconds);
    }
    // Press an object and keep holding it until `until` is true (or `maxSeconds` pass), then let go.
    virtual void hold(GameObject& object, std::function<bool()> until, float maxSeconds) = 0;
    virtual void wait(float seconds) = 0;
    virtual void waitUntil(std::function<bool()> condition, float maxSeconds) = 0;
    virtual void pressBack() = 0;
    // Tells the driver this station is solved (its next scene is on the way).
    virtual void solved() = 0;
    // The game has been played to its end (the last station's end panel is up).
    virtual void finishGame() = 0;
    // True when nothing will be performed: the moves are only read to show a child the next one.
    // A solver then leaves out what it would do only once (a trace line, say).
    virtual bool peeking() const { return false; }
};

class SceneSolver {
  public:
    virtual ~SceneSolver() = default;
    // Called whenever the driver has nothing left to do in this scene: queue the next moves.
    virtual void plan(Scene& scene, AutoplayActions& act) = 0;
};

}  // namespace pm
