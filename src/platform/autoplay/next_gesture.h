// The next gesture a child could make in a scene, read from the scene's solver without performing
// anything: the solver plans against a recorder that keeps its first tap, drag, hold or turn. A plan
// that waits for something first (the machine is still busy) has no gesture to show yet.
#pragma once

#include <optional>

#include "platform/autoplay/autoplay_actions.h"
#include "platform/core/math.h"
#include "platform/core/weak.h"

namespace pm {

class SolverRegistry;

enum class GestureKind { Tap, Drag, Hold, Turn };
// "tap", "drag", "hold", "turn": as the trace writes them.
const char* gestureName(GestureKind kind);

struct Gesture {
    GestureKind kind = GestureKind::Tap;
    // A tap or hold on an object follows the object where it shows; a drag or turn has world points.
    bool onObject = false;
    Weak<GameObject> object;
    Vec3 from{}, to{};
    Vec3 centre{};  // a turn's wheel
    float radius = 0;
};

class GesturePeek final : public AutoplayActions {
  public:
    const std::optional<Gesture>& gesture() const { return gesture_; }

    void tapWorld(Vec3 world) override;
    void tap(GameObject& object) override;
    void dragWorld(Vec3 from, Vec3 to, float seconds) override;
    void turnAround(Vec3 centre, float radius, Vec3 from, Vec3 to, float seconds) override;
    void hold(GameObject& object, std::function<bool()> until, float maxSeconds) override;
    // A pause between moves does not hide the move after it; a wait for the scene does.
    void wait(float) override {}
    void waitUntil(std::function<bool()>, float) override { blocked_ = true; }
    void pressBack() override { blocked_ = true; }
    void solved() override {}
    void finishGame() override {}
    bool peeking() const override { return true; }

  private:
    // Keeps the first gesture, unless the plan waited for the scene before it.
    void record(GestureKind kind, GameObject* object, Vec3 from, Vec3 to);
    std::optional<Gesture> gesture_;
    bool blocked_ = false;
};

// A new solver of the scene plans once against a GesturePeek. Nothing for a scene without a solver.
std::optional<Gesture> peekNextGesture(Scene& scene, const SolverRegistry& solvers);

}  // namespace pm
