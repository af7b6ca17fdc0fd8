/*
 * Runs a solver's plan against a recorder and returns the first gesture it asks for. The gesture
 * methods all end in record(), which ignores whatever follows the first gesture or a block.
 */
#include "platform/autoplay/next_gesture.h"

#include "platform/autoplay/solver_registry.h"

namespace pm {

const char* gestureName(GestureKind kind) {
    switch (kind) {
        case GestureKind::Tap:
            return "tap";
        case GestureKind::Drag:
            return "drag";
        case GestureKind::Hold:
            return "hold";
        case GestureKind::Turn:
            return "turn";
    }
    return "tap";
}

void GesturePeek::record(GestureKind kind, GameObject* object, Vec3 from, Vec3 to) {
    if (gesture_ || blocked_) return;
    Gesture g;
    g.kind = kind;
    g.onObject = object != nullptr;
    g.object = object;
    g.from = from;
    g.to = to;
    gesture_ = g;
}

void GesturePeek::tapWorld(Vec3 world) {
    record(GestureKind::Tap, nullptr, world, world);
}

void GesturePeek::tap(GameObject& object) {
    record(GestureKind::Tap, &object, {}, {});
}

void GesturePeek::dragWorld(Vec3 from, Vec3 to, float) {
    record(GestureKind::Drag, nullptr, from, to);
}

void GesturePeek::turnAround(Vec3 centre, float radius, Vec3 from, Vec3 to, float) {
    // Must be read before record() changes `gesture_`. Without it, a turn after a tap would write
    // its wheel into the tap, and a turn after a wait would write through an empty optional.
    bool fresh = !gesture_ && !blocked_;
    record(GestureKind::Turn, nullptr, from, to);
    if (!fresh) return;
    gesture_->centre = centre;
    gesture_->radius = radius;
}

void GesturePeek::hold(GameObject& object, std::function<bool()>, float) {
    record(GestureKind::Hold, &object, {}, {});
}

std::optional<Gesture> peekNextGesture(Scene& scene, const SolverRegistry& solvers) {
    std::unique_ptr<SceneSolver> solver = solvers.make(scene);
    if (!solver) return std::nullopt;
    GesturePeek peek;
    // Planning runs to its end even after a gesture is kept.
    solver->plan(scene, peek);
    return peek.gesture();
}

}  // namespace pm
