// The base of every game script: lifecycle hooks, an enabled flag, owned timed sequences and the
// optional pointer handlers that a 2D collider on the same object delivers to.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequence/task.h"

namespace pm {

struct PointerEvent {
    Vec2 screen;  // pixels, origin bottom-left, y up
    Vec3 world;   // the same point through the main camera, z 0
};

class Behaviour : public Component {
  public:
    // Called once, the first frame the object is active in the hierarchy.
    virtual void awake() {}
    // Called once before the first update, the first frame the behaviour is active and enabled.
    virtual void start() {}
    // Called every frame while active and enabled.
    virtual void update() {}

    // Pointer handlers, delivered when this object carries an enabled 2D collider hit by the pointer.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    // Keeps a running sequence alive for as long as this behaviour lives.
    void startSequence(Task task);
    void stopAllSequences() { sequences_.clear(); }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }

  protected:
    Behaviour() = default;
    // A copy starts its own life: not awoken, not started, no sequences.
    Behaviour(const Behaviour& other) : Component(other) {}

  private:
    std::vector<Task> sequences_;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace pm
