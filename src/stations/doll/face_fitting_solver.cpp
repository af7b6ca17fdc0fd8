/*
 * Plays one move of the station per call, chosen from the station's own state. While face steps
 * remain it taps the centre of the machine that the current row of kFaceSteps names. After that it
 * drags the front part from the belt to the child of the face with the same name. When something
 * needed is not ready or not found, it only waits briefly.
 */
#include "stations/doll/face_fitting_solver.h"

#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
constexpr float kDragSeconds = 0.7f;
constexpr float kStepSeconds = 6;  // the longest face sequence is well under this

// A null object counts as not still, so a missing belt or part holds the move back.
bool still(const GameObject* o) {
    return o && !tween::isTweening(o->transform());
}
}  // namespace

void FaceFittingSolver::play(FaceFittingScene& station, AutoplayActions& act) {
    Weak<FaceFittingScene> live(&station);
    if (station.stop) return act.wait(0.1f);  // arriving, or a face step running

    if (station.stepToMakeFace < static_cast<int>(kFaceSteps.size())) {
        const FaceStep& step = kFaceSteps[static_cast<std::size_t>(station.stepToMakeFace)];
        GameObject* machine =
            step.machine == FaceMachine::Cutting ? station.cuttingMachine : station.GlueMachine;
        auto* box = machine ? machine->getComponent<BoxCollider2D>() : nullptr;
        if (!box) return act.wait(0.2f);
        act.tapWorld(box->bounds().center());
        // Kept by value so the wait can tell that the tap counted: tapped at step 2, it ends once
        // stepToMakeFace is 3 or more and `stop` is clear again.
        const int due = station.stepToMakeFace;
        act.waitUntil(
            [live, due] {
                auto* s = live.get();
                return !s || (s->stepToMakeFace > due && !s->stop);
            },
            kStepSeconds);
        return;
    }

    // The face is done: the belt brings each part under it; carry it up once the belt stands still.
    if (station.arrayOfDraggableItems.empty()) return act.wait(0.2f);
    GameObject* part = station.arrayOfDraggableItems.front();
    GameObject* slot = part && station.faceObject ? station.faceObject->findChild(part->name) : nullptr;
    auto* box = part ? part->getComponent<BoxCollider2D>() : nullptr;
    auto* target = slot ? slot->getComponent<SpriteRenderer>() : nullptr;
    if (!box || !target || !still(station.beltsTranform)) return act.wait(0.1f);
    act.dragWorld(box->bounds().center(), target->bounds().center(), kDragSeconds);
    Weak<GameObject> carried(part);
    act.waitUntil(
        [live, carried] {
            auto* s = live.get();
            return !s || (still(carried.get()) && still(s->beltsTranform));
        },
        3);
}

}  // namespace pm
