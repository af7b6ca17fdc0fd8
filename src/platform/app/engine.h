// The engine: the clocks, input, random source, tweens, sequences and scenes of one run, and the
// frame that drives them. Game code reaches it through engine(); tests make their own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/weak.h"
#include "platform/input/input.h"
#include "platform/sequence/scheduler.h"
#include "platform/tween/tween_manager.h"

namespace pm {

class Behaviour;

class Engine {
  public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // Members are destroyed bottom-up: scenes go first, while sequences and tweens still exist.
    Time time;
    Input input;
    Random random;
    SequenceScheduler sequences;
    TweenManager tweens;
    SceneManager scenes;

    // One frame, drawing excepted: input, a pending scene switch, start, update, pointer events,
    // tweens, sequences, animators/particles/trails, deferred destroys. `realDelta` is the real time
    // since the last frame; game time follows it scaled, and stands still while paused.
    void step(float realDelta);

    // Extra work right after input is read (a full-screen advertisement may capture it here).
    std::vector<std::function<void()>> inputPhase;
    // Extra work in the pointer-event phase (the UI's buttons plug in here).
    std::vector<std::function<void()>> pointerPhase;

  private:
    void runStartAndUpdate();
    void dispatchColliderPointer();
    void advanceAnimated();

    Weak<GameObject> pressedColliderObject_;
    Engine* previous_;
};

// The running engine. Only valid while one exists.
Engine& engine();

// Shorthands for game code.
void destroy(GameObject* object);           // at the end of this frame
void destroyImmediate(GameObject* object);  // now
// A copy of `original` as the last child of `parent` (or at the top of the active scene).
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
// Puts a top-level object into the keep-alive set.
void keepAlive(GameObject* object);

}  // namespace pm
