/*
 * Runs the loading in two phases, told apart by whether arrayOfPackedDolls is empty: first the
 * dolls go into the carton, then the carton goes onto the truck. The drag callbacks pick, test and
 * drop according to that phase. A dropped doll leaves the list at once but hops and lands later,
 * so the carton can be carried off while the last doll is still in the air. cartonClosed_ and
 * cartonLoaded_ keep the closing right whichever of the two finishes first.
 */
#include "stations/shipping/load_to_truck_scene.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/shipping/dress_up_scene.h"

namespace pm {

namespace {
// Added to the drawing order while an item is held, taken off on release, and taken off once more
// inside the carton: a mesh part of order 5 goes to 105, back to 5, then to -95.
constexpr int kRaise = 100;
constexpr const char* kTruckLayer = "default";
// The carton's children from index 2 on are the dolls dropped into it.
constexpr std::size_t kCartonOwnChildren = 2;

void shiftMeshOrders(GameObject& item, int delta) {
    for (SpriteMeshInstance* m : item.getComponentsInChildren<SpriteMeshInstance>()) m->sortingOrder += delta;
}

// The doll model inside a boxed doll: its child 1.
GameObject* dollIn(GameObject* boxed) {
    return boxed ? boxed->child(1) : nullptr;
}
}  // namespace

LoadToTruckScene::LoadToTruckScene()
    : Cloneable(BannerAtStart::Hide,
                {.pickBounds = BoundsOf::Sprite, .pauseTweensOnPickUp = false, .restartSpriteTweens = true}) {
}

void LoadToTruckScene::wire(Wiring& w) {
    w.object("beltTransform", beltTransform);
    w.objects("arrayOfPackedDolls", arrayOfPackedDolls);
    w.object("BoxToPutIn", BoxToPutIn);
    w.object("truckBack", truckBack);
    w.assets("arrayOfClothes", arrayOfClothes);
    w.assets("arrayOfHairs", arrayOfHairs);
    w.asset("footstepSound", footstepSound);
    wireCommon(w);
    w.require(
        {"beltTransform", "arrayOfPackedDolls", "BoxToPutIn", "truckBack", "arrayOfClothes", "arrayOfHairs"});
    checkWardrobeWiring(w, "arrayOfPackedDolls");
}

// The record is matched by position, so the dolls must be dressed before dropDoll() starts
// removing them from the list.
void LoadToTruckScene::onStationStart() {
    for (std::size_t k = 0; k < arrayOfPackedDolls.size(); ++k)
        dressDoll(dollIn(arrayOfPackedDolls[k]), arrayOfClothes, arrayOfHairs,
                  DressUpScene::selectedDressNumbers[k], DressUpScene::selectedHairNumbers[k]);
    tween::localMoveX(beltTransform->transform(), kBeltArrivalX, 1);
}

GameObject* LoadToTruckScene::pickCandidateAt(Vec3 at) {
    if (!arrayOfPackedDolls.empty()) return firstItemAt(arrayOfPackedDolls, at);
    // Only the carton is left to carry, once every doll is in it.
    auto box = itemBounds(*BoxToPutIn, BoundsOf::Sprite);
    return box && box->contains(at) ? BoxToPutIn : nullptr;
}

std::optional<DragStation::Hint> LoadToTruckScene::hintFor(GameObject& item) {
    return isCarton(item) ? kCartonHint : kDollHint;
}

// A doll is tested by sprite bounds against the carton, the carton by polygon bounds against the
// truck bed. An item or target without bounds fails the test.
bool LoadToTruckScene::dropTest(GameObject& item) {
    if (!arrayOfPackedDolls.empty()) {
        auto carton = itemBounds(*BoxToPutIn, BoundsOf::Sprite), doll = itemBounds(item, BoundsOf::Sprite);
        return carton && doll && boxesOverlap(*carton, *doll);
    }
    if (!isCarton(item)) return false;
    auto area = itemBounds(*truckBack, BoundsOf::Polygon), carton = itemBounds(item, BoundsOf::Polygon);
    return area && carton && boxesOverlap(*area, *carton);
}

void LoadToTruckScene::onPickUp(GameObject& item) {
    shiftMeshOrders(item, kRaise);
    // The constructor turns off the pause on pick-up, so the carton's is done here: the shrinking
    // started by cartonFull() may still be running.
    if (isCarton(item)) tween::pause(item.transform());
}

void LoadToTruckScene::onRelease(GameObject& item) {
    shiftMeshOrders(item, -kRaise);
}

void LoadToTruckScene::onDrop(GameObject& item) {
    if (isCarton(item))
        dropCarton(item);
    else
        dropDoll(item);
}

void LoadToTruckScene::dropDoll(GameObject& doll) {
    removeItem(arrayOfPackedDolls, &doll);
    // Lets the next item be picked up while this doll is still hopping.
    stop = false;
    // The hop and the landing use the carton's local coordinates, so the doll becomes its child
    // first. This also places her among the children that dropCarton() hides.
    doll.setParent(BoxToPutIn);
    hideIndicator();
    sound::cheerUp();
    float deltaX = engine().random.range(kLandingMinX, kLandingMaxX);
    // The doll may be gone by the time the hop ends; then the landing is skipped.
    Weak<GameObject> hopping(&doll);
    tween::localJump(doll.transform(), kOverTheRim, 1, 1, 1).onComplete([this, hopping, deltaX] {
        if (GameObject* d = hopping.get()) intoTheCarton(*d, deltaX);
    });
}

void LoadToTruckScene::intoTheCarton(GameObject& doll, float deltaX) {
    // Down behind the carton's front wall.
    shiftSortingOrders(doll, -kRaise);
    shiftMeshOrders(doll, -kRaise);
    land(doll, {deltaX, kLandingY, 0}, Space::Local, [this](GameObject&, Landed landed) {
        // While dolls remain, the belt moves one step on. After the last one the carton closes,
        // unless dropCarton() has already closed it.
        if (!landed.everyItemDelivered) {
            Transform& belt = beltTransform->transform();
            tween::moveX(belt, belt.position().x + kBeltStep, 1);
        } else if (!cartonClosed_) {
            cartonFull();
        }
    });
}

// Swaps the open look for the closed one: the carton's own sprite and child 0 go off, child 1
// comes on.
void LoadToTruckScene::cartonFull() {
    cartonClosed_ = true;
    if (auto* own = BoxToPutIn->getComponent<SpriteRenderer>()) own->setEnabled(false);
    if (GameObject* open = BoxToPutIn->child(0)) open->setActive(false);
    if (GameObject* closed = BoxToPutIn->child(1)) closed->setActive(true);
    // On the truck already: it keeps the truck's scale, and no hint points at it any more.
    if (cartonLoaded_) return;
    Transform& t = BoxToPutIn->transform();
    tween::scale(t, t.localScale.x - kCartonShrink, 1);
    showIndicator(kCartonHint.at, kCartonHint.angle, kCartonHint.towards);
}

void LoadToTruckScene::dropCarton(GameObject& carton) {
    // `stop` stays set: nothing more is picked up in this station.
    cartonLoaded_ = true;
    // The last doll has not landed yet, so the carton is closed now. cartonLoaded_ must already be
    // set, or cartonFull() would start its shrinking and show the hint again.
    if (!cartonClosed_) cartonFull();
    carton.setParent(truckBack);
    // With three dolls inside, the carton has five children, and 2 to 4 are hidden.
    for (std::size_t i = kCartonOwnChildren; i < carton.childCount(); ++i) carton.child(i)->setActive(false);
    for (SpriteRenderer* r : carton.getComponentsInChildren<SpriteRenderer>()) {
        r->sortingOrder -= kRaise;
        r->sortingLayer = kTruckLayer;
    }
    hideIndicator();
    sound::cheerUp();
    Transform& t = carton.transform();
    // The scaling, the full turn and the landing start together; the next button waits for the
    // landing.
    tween::scale(t, kCartonOnTruckScale, 1);
    tween::rotateBy(t, {0, 0, 360}, 1);
    land(carton, kCartonOnTruck, Space::Local, [this](GameObject&, Landed) { showNextButton(); });
}

}  // namespace pm
