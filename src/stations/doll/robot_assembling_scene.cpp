/*
 * Pairs each dragged part with the place of the same name on the robot's body. The opening is a
 * chain of tween completions that runs once: the belt arrives, the hand comes down, takes the
 * first array entry away, and moveBeltOn clears `stop`. After that each drop takes its part off
 * the array and flies it to its place, and fit either moves the belt on, which clears `stop`
 * again, or shows the next button once the array is empty.
 */
#include "stations/doll/robot_assembling_scene.h"

#include "platform/core/collider.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/common/picking_jaws.h"

namespace pm {

namespace {
constexpr const char* kDraggedLayer = "Character_Layer";
constexpr const char* kRestingLayer = "Default";

// Reaches the sprites below the part as well, so a part made of several pieces changes layer as a
// whole.
void setSortingLayer(GameObject& part, const char* layer) {
    for (SpriteRenderer* r : part.getComponentsInChildren<SpriteRenderer>()) r->sortingLayer = layer;
}

// Null and a piece without a mesh are passed over, so callers can hand in the result of a name
// lookup directly.
void showInFullColour(GameObject* piece) {
    if (auto* mesh = piece ? piece->getComponent<SpriteMeshInstance>() : nullptr)
        mesh->color = Color::white();
}
}  // namespace

RobotAssemblingScene::RobotAssemblingScene()
    : Cloneable(BannerAtStart::Hide, {.pickBounds = BoundsOf::Polygon, .pauseTweensOnPickUp = true}) {
    stop = true;  // nothing can be picked before the belt has brought the parts
}

void RobotAssemblingScene::wire(Wiring& w) {
    w.object("beltTransform", beltTransform);
    w.object("pickingHand", pickingHand);
    w.object("RobotBody", RobotBody);
    w.objects("arrayOfPartsToDrag", arrayOfPartsToDrag);
    w.asset("RobotSound", RobotSound);
    wireCommon(w);
    w.require({"beltTransform", "pickingHand", "RobotBody", "arrayOfPartsToDrag"});
}

// Null when the body has no children or none of them bears the name; hintFor and dropTest then
// give no hint and refuse the drop.
GameObject* RobotAssemblingScene::slotFor(const GameObject& part) const {
    GameObject* places = RobotBody->child(0);
    return places ? places->findChild(part.name) : nullptr;
}

void RobotAssemblingScene::checkContent(ContentGaps& gaps) const {
    checkJaws(gaps, "pickingHand", *pickingHand);
}

void RobotAssemblingScene::onStationStart() {
    tween::moveX(beltTransform->transform(), kBeltArrivalX, 1).onComplete([this] { lift(); });
}

void RobotAssemblingScene::lift() {
    sound::loop(RobotSound);
    Tween& down = tween::moveY(pickingHand->transform(), kHandDownY, 1);
    turnJaws(*pickingHand, kFingerGrip, 1, down).onComplete([this] { carry(); });
}

void RobotAssemblingScene::carry() {
    if (!arrayOfPartsToDrag.empty()) {
        GameObject* first = arrayOfPartsToDrag.front();
        // The first entry is the lid, not a part to place. Left in the array it could be dragged,
        // and the array would not run empty after the last real part.
        arrayOfPartsToDrag.erase(arrayOfPartsToDrag.begin());
        if (first) first->setParent(pickingHand);
    }
    tween::moveY(pickingHand->transform(), kHandUpY, 1).onComplete([this] { beltOn(); });
}

void RobotAssemblingScene::beltOn() {
    sound::stopLoop();
    moveBeltOn();
}

void RobotAssemblingScene::moveBeltOn() {
    Transform& belt = beltTransform->transform();
    // The target is relative to where the belt stands: 8.85 after the arrival, then 14.85, then
    // 20.85.
    tween::moveX(belt, belt.position().x + kBeltStep, 1);
    stop = false;  // at once: the belt is still moving
}

std::optional<DragStation::Hint> RobotAssemblingScene::hintFor(GameObject& part) {
    GameObject* slot = slotFor(part);
    if (!slot) return std::nullopt;
    Vec3 s = slot->transform().position();
    // The hand bobs above the slot: for a slot at y = 1 it moves between 1.28 and 1.498.
    return Hint{{s.x, s.y + 0.28f, 0}, 130, {s.x, s.y + 0.498f, 0}};
}

bool RobotAssemblingScene::dropTest(GameObject& part) {
    GameObject* slot = slotFor(part);
    if (!slot) return false;
    // Either bounds can be absent, and then the drop is refused.
    auto place = itemBounds(*slot, BoundsOf::Polygon), own = itemBounds(part, BoundsOf::Polygon);
    return place && own && boxesOverlap(*place, *own);
}

void RobotAssemblingScene::onPickUp(GameObject& part) {
    setSortingLayer(part, kDraggedLayer);
}

void RobotAssemblingScene::onRelease(GameObject& part) {
    // Back on the belt's layer, whatever layer the part had before it was picked up.
    setSortingLayer(part, kRestingLayer);
}

void RobotAssemblingScene::onDrop(GameObject& part) {
    GameObject* slot = slotFor(part);
    // Removed at the drop, not at the landing, so that fit finds the array empty for the last
    // part.
    removeItem(arrayOfPartsToDrag, &part);
    hideIndicator();
    sound::cheerUp();
    // `stop` stays set while the part flies: the next part waits for this one to fit.
    Transform& t = part.transform();
    tween::scale(t, 0.5f, 1);
    tween::rotateBy(t, {0, 0, 360}, 1);
    // Held weakly because the landing comes later; should the slot be gone by then, fit gets null
    // and skips the colouring.
    Weak<GameObject> place(slot);
    land(part, slot->transform().position(), Space::World,
         [this, place](GameObject& fitted, Landed) { fit(fitted, place.get()); });
}

void RobotAssemblingScene::fit(GameObject& part, GameObject* slot) {
    showInFullColour(slot);
    // The coloured slot now stands in for the part, so the part itself is hidden.
    part.setActive(false);
    // The face brings two more pieces of the body into colour, which have no dragged part of their
    // own name in this step.
    if (part.name == "FaceObject") {
        GameObject* places = RobotBody->child(0);
        showInFullColour(places ? places->findChild("eyeBall") : nullptr);
        showInFullColour(places ? places->findChild("lense") : nullptr);
    }
    if (!arrayOfPartsToDrag.empty())
        moveBeltOn();
    else
        showNextButton();
}

}  // namespace pm
