/*
 * Runs the face station as a chain of tween completions: the belt arrives, the jaws grip and lift
 * the face, the two machines slide in, and only then is `stop` cleared. After that a press on the
 * due machine starts a coroutine that recolours named children of the face and clears `stop` again
 * when its last change ends. `stepToMakeFace` indexes kFaceSteps and moves on at the press;
 * `partsReady_` opens the dragging once the belt has moved after the sixth step. Parts and slots
 * are paired by object name, so the two must be renamed together.
 */
#include "stations/doll/face_fitting_scene.h"

#include <string>

#include "platform/core/collider.h"
#include "platform/core/content_gaps.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_tweens.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"

namespace pm {

namespace {

// The hint at each machine: a hand turned to point at the machine's button, bobbing away from it.
constexpr float kMachineHintAngle = -43.58f;
// Each pair differs only in y, here 0.14 to 0.56, so the hand bobs straight up and down. The x
// values sit next to the machines' resting places, 3.28 and -3.71, and have to move with them.
constexpr Vec3 kCuttingHintAt{3.33f, 0.14f, 0}, kCuttingHintTowards{3.33f, 0.56f, 0};
constexpr Vec3 kGlueHintAt{-3.65f, 0.08f, 0}, kGlueHintTowards{-3.65f, 0.61f, 0};
// The hint for a held part: over the face, pointing down at it.
constexpr Vec3 kPartHintAt{0.016f, 0.352f, 0}, kPartHintTowards{0.016f, 0.685f, 0};
constexpr float kPartHintAngle = 130;
// Shared by the two fades and the spin in onDrop, so that all three end together.
constexpr float kPlacingSeconds = 1;

void enableAnimator(GameObject* o) {
    if (auto* a = o ? o->getComponent<Animator>() : nullptr) a->setEnabled(true);
}

}  // namespace

FaceFittingScene::FaceFittingScene()
    : Cloneable(BannerAtStart::Hide,
                {.pickBounds = BoundsOf::Box, .pauseTweensOnPickUp = false, .restartSpriteTweens = true}) {
    stop = true;  // nothing answers until the machines have arrived
}

void FaceFittingScene::wire(Wiring& w) {
    w.object("faceObject", faceObject);
    w.object("beltsTranform", beltsTranform);
    w.objects("arrayOfDraggableItems", arrayOfDraggableItems);
    w.object("pickingMachine", pickingMachine);
    w.object("cuttingMachine", cuttingMachine);
    w.object("GlueMachine", GlueMachine);
    w.asset("RobotSound", RobotSound);
    w.asset("GlueSound", GlueSound);
    wireCommon(w);
    // The five objects are dereferenced without a null test, in checkContent already, so they must
    // stay on this list. The two sounds are not on it.
    w.require({"faceObject", "beltsTranform", "arrayOfDraggableItems", "pickingMachine", "cuttingMachine",
               "GlueMachine"});
}

// The scene's content the steps look up by name at run time: reported when the scene loads, and the
// station then skips what is missing instead of failing in the middle of play.
void FaceFittingScene::checkContent(ContentGaps& gaps) const {
    for (const char* name : kFaceSlots) {
        GameObject* child = faceObject->findChild(name);
        if (!child || !child->getComponent<SpriteRenderer>())
            gaps.problem("faceObject",
                         "'" + faceObject->name + "' has no child '" + name + "' with a sprite");
    }
    // A part needs a face child of its own name, because that child is both the drop target and
    // the sprite that replaces it. Null entries are passed over.
    for (GameObject* part : arrayOfDraggableItems) {
        if (!part) continue;
        GameObject* slot = slotFor(*part);
        if (!slot || !slot->getComponent<SpriteRenderer>())
            gaps.problem("faceObject",
                         "'" + faceObject->name + "' has no slot '" + part->name + "' with a sprite");
        if (!part->getComponent<SpriteRenderer>() || !part->getComponent<BoxCollider2D>())
            gaps.problem("arrayOfDraggableItems", "'" + part->name + "' needs a sprite and a box collider");
    }
    // tapBeforePickUp tests a press against the machine's box and then plays a state on its
    // animator, hence both components.
    for (auto [key, m] : {std::pair{"cuttingMachine", cuttingMachine}, std::pair{"GlueMachine", GlueMachine}})
        if (!m->getComponent<Animator>() || !m->getComponent<BoxCollider2D>())
            gaps.problem(key, "'" + m->name + "' needs an animator and a box collider");
    if (pickingMachine->childCount() < 2)
        gaps.problem("pickingMachine", "'" + pickingMachine->name + "' needs two jaws (children 0 and 1)");
}

void FaceFittingScene::onStationStart() {
    if (auto* trail = cuttingMachine->getComponentInChildren<TrailRenderer>()) {
        trail->sortingOrder = kTrailSortingOrder;
        trail->gameObject().setActive(false);
    }
    // Face and belt travel for the same 1.5 s, so the belt's completion alone can start the next
    // stage.
    tween::moveX(faceObject->transform(), kFaceArrivalX, kArrivalSeconds);
    tween::moveX(beltsTranform->transform(), kBeltArrivalX, kArrivalSeconds).onComplete([this] {
        Picking();
    });
}

void FaceFittingScene::Picking() {
    sound::loop(RobotSound);
    tween::moveY(pickingMachine->transform(), kPickingY, 1);
    GameObject* right = pickingMachine->child(0);
    GameObject* left = pickingMachine->child(1);
    if (right) tween::rotate(right->transform(), {0, 0, -kGripAngle}, 1);
    // The left jaw's turn is the tween that leads on to Lifting; without that jaw there is nothing
    // to wait for, and the station goes on at once.
    if (!left) return Lifting();
    tween::rotate(left->transform(), {0, 0, kGripAngle}, 1).onComplete([this] { Lifting(); });
}

void FaceFittingScene::Lifting() {
    // Parented before the lift starts, so the face rises with the machine.
    faceObject->setParent(pickingMachine);
    // The lift ends after 1 s and the machines after 1.5 s, so the robot loop has stopped before
    // Ready lets a press start it again.
    tween::moveY(pickingMachine->transform(), kLiftedY, 1).onComplete([] { sound::stopLoop(); });
    tween::moveX(GlueMachine->transform(), kGlueMachineX, kArrivalSeconds).onComplete([this] {
        enableAnimator(GlueMachine);
    });
    tween::moveX(cuttingMachine->transform(), kCuttingMachineX, kArrivalSeconds).onComplete([this] {
        Ready();
    });
}

void FaceFittingScene::Ready() {
    enableAnimator(cuttingMachine);
    stop = false;
    hintAt(FaceMachine::Cutting);
}

GameObject* FaceFittingScene::machine(FaceMachine m) const {
    return m == FaceMachine::Cutting ? cuttingMachine : GlueMachine;
}

void FaceFittingScene::hintAt(FaceMachine m) {
    if (m == FaceMachine::Cutting)
        showIndicator(kCuttingHintAt, kMachineHintAngle, kCuttingHintTowards);
    else
        showIndicator(kGlueHintAt, kMachineHintAngle, kGlueHintTowards);
}

// The due machine starts its step; the press goes on to the part pick-up either way.
bool FaceFittingScene::tapBeforePickUp() {
    // After the sixth press the index is 6, one past the last row, and machine presses no longer
    // do anything.
    if (stepToMakeFace < 0 || stepToMakeFace >= static_cast<int>(kFaceSteps.size())) return false;
    const FaceStep& step = kFaceSteps[static_cast<std::size_t>(stepToMakeFace)];
    GameObject* m = machine(step.machine);
    if (!pressedOn(m, BoundsOf::Box)) return false;
    // A press that misses the due machine has already returned, so the same row stays due. From
    // here `stop` holds until the sequence's last colour change is over.
    stop = true;
    ++stepToMakeFace;
    hideIndicator();
    sound::loop(RobotSound);
    if (auto* a = m->getComponent<Animator>()) a->play(step.state);
    // The coroutine keeps only this pointer across its waits; it stays valid because kFaceSteps is
    // a constant with static lifetime.
    startSequence(faceSequence(&step.sequence));
    return false;
}

// Colour changes are started, not awaited, so the waits count from the start of the change before.
// In the first step the last change starts 1.2 + 1.9 = 3.1 s in and ends at 3.6 s; the firework
// and the next hint come at 3.1 s, half a second before `stop` clears.
Task FaceFittingScene::faceSequence(const FaceSequence* s) {
    auto change = [this](const FaceChange& c) -> Tween* {
        GameObject* child = faceObject->findChild(c.child);
        auto* r = child ? child->getComponent<SpriteRenderer>() : nullptr;
        // Null tells the caller that no tween will run, and so no completion will come.
        if (!r) return nullptr;
        return &tween::color(*r, c.to.value_or(r->color.withAlpha(1)), kFaceChangeSeconds);
    };
    co_await wait(s->firstWait);
    if (s->first) {
        change(*s->first);
        co_await wait(s->secondWait);
    }
    auto done = [this] {
        sound::stopLoop();
        stop = false;
    };
    if (Tween* last = change(s->last))
        last->onComplete(done);
    else
        done();  // a face child missing from the scene must not leave the station stuck
    firework({0, 0, 0}, FireworkSound::CheerUp);
    switch (s->after) {
        case AfterFaceStep::HintAtGlue:
            hintAt(FaceMachine::Glue);
            break;
        case AfterFaceStep::HintAtCutting:
            hintAt(FaceMachine::Cutting);
            break;
        case AfterFaceStep::BeltOn:
            // The belt takes 1 s but the last colour change only 0.5 s, so `stop` clears while the
            // belt still moves. `partsReady_` covers the rest of the way.
            tween::moveX(beltsTranform->transform(), kBeltPartsX, 1).onComplete([this] {
                partsReady_ = true;
            });
            break;
    }
}

GameObject* FaceFittingScene::pickCandidateAt(Vec3 at) {
    return partsReady_ ? DragStation::pickCandidateAt(at) : nullptr;
}

std::optional<DragStation::Hint> FaceFittingScene::hintFor(GameObject&) {
    return Hint{kPartHintAt, kPartHintAngle, kPartHintTowards};
}

GameObject* FaceFittingScene::slotFor(const GameObject& part) const {
    return faceObject->findChild(part.name);
}

// Overlapping sprite boxes are enough; the part need not be centred on its slot. A missing slot or
// sprite counts as a miss.
bool FaceFittingScene::dropTest(GameObject& item) {
    GameObject* slot = slotFor(item);
    auto* slotSprite = slot ? slot->getComponent<SpriteRenderer>() : nullptr;
    auto* partSprite = item.getComponent<SpriteRenderer>();
    return slotSprite && partSprite && boxesOverlap(slotSprite->bounds(), partSprite->bounds());
}

void FaceFittingScene::onDrop(GameObject& item) {
    removeItem(arrayOfDraggableItems, &item);
    // Cleared before the part has landed, so the next one can be dragged while this one is still
    // flying.
    stop = false;
    hideIndicator();
    sound::cheerUp();
    GameObject* slot = slotFor(item);  // the drop test found it
    // A cross-fade: the slot's own sprite appears while the spinning part turns transparent, so
    // the part is never attached to the face here.
    if (auto* r = slot->getComponent<SpriteRenderer>()) tween::color(*r, kShown, kPlacingSeconds);
    if (auto* r = item.getComponent<SpriteRenderer>()) tween::color(*r, kGone, kPlacingSeconds);
    tween::rotateBy(item.transform(), {0, 0, 360}, kPlacingSeconds);
    // Belt or button is decided at each landing, from what is left then: two parts landing close
    // together after the last drop both find the list empty.
    land(item, slot->transform().position(), Space::World, [this](GameObject&, Landed landed) {
        if (landed.everyItemDelivered)
            showNextButton();
        else
            tween::moveX(beltsTranform->transform(), beltsTranform->transform().position().x + kBeltStep, 1);
    });
}

}  // namespace pm
