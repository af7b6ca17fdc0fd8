#include "stations/shipping/dress_up_scene.h"

#include "platform/core/content_gaps.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "shell/sound_manager.h"

namespace pm {

DressUpScene::DressUpScene() : Cloneable(BannerAtStart::Leave) {}

void DressUpScene::wire(Wiring& w) {
    w.object("beltTransform", beltTransform);
    w.objects("arrayOfDollModels", arrayOfDollModels);
    w.assets("arrayOfClothes", arrayOfClothes);
    w.assets("arrayOfHairs", arrayOfHairs);
    w.object("nextDollButton", nextDollButton);
    w.objects("rackDresses", rackDresses);
    w.asset("rackSound", rackSound);
    w.method("selectDressAt", [this](int x) { selectDressAt(x); });
    w.method("selectHairsAt", [this](int x) { selectHairsAt(x); });
    w.method("sendNextDollToFront", [this] { sendNextDollToFront(); });
    wireCommon(w);
    w.require({"beltTransform", "arrayOfDollModels", "arrayOfClothes", "arrayOfHairs", "nextDollButton"});
    checkWardrobeWiring(w, "arrayOfDollModels");
}

void DressUpScene::checkContent(ContentGaps& gaps) const {
    if (rackDresses.size() > arrayOfClothes.size())
        gaps.problem("rackDresses", std::to_string(rackDresses.size()) + " hooks for " +
                                        std::to_string(arrayOfClothes.size()) + " dresses");
    for (std::size_t i = 0; i < rackDresses.size() && i < arrayOfClothes.size(); ++i) {
        const GameObject* dress = rackDresses[i] ? rackDresses[i]->findChild("Dress") : nullptr;
        const auto* art = dress ? dress->getComponent<SpriteRenderer>() : nullptr;
        if (!art || !art->sprite) {
            gaps.problem("rackDresses", i, "no child 'Dress' with a sprite");
            continue;
        }
        // A rack dress picks the dress of its number: it must look like it.
        if (arrayOfClothes[i] && art->sprite->name != arrayOfClothes[i]->name)
            gaps.problem("rackDresses", i,
                         "shows '" + art->sprite->name + "', dress " + std::to_string(i) + " is '" +
                             arrayOfClothes[i]->name + "'");
    }
}

void DressUpScene::OnTouchBegin() {
    storeLocation();
    // Once the next button is pressed the looks are final: the rack falls silent with the buttons.
    if (leaving_ || overADoll(location)) return;
    for (std::size_t i = 0; i < rackDresses.size() && i < arrayOfClothes.size(); ++i) {
        GameObject* hook = rackDresses[i];
        if (!hook || !pressedOn(hook->findChild("Dress"), BoundsOf::Touch)) continue;
        sound::effect(rackSound);
        swing(*hook);
        selectDressAt(static_cast<int>(i));
        return;
    }
}

// A dressed doll carried on stands in front of the rack: a press on her is not a pick from behind.
bool DressUpScene::overADoll(Vec3 at) const {
    for (GameObject* doll : batch_)
        for (SpriteMeshInstance* part : doll->getComponentsInChildren<SpriteMeshInstance>())
            if (part->spriteMesh && part->bounds().contains(at)) return true;
    return false;
}

// The picked dress swings on its hook; a second pick starts the swing afresh, never from a tilt.
void DressUpScene::swing(GameObject& hook) {
    Transform& t = hook.transform();
    tween::kill(t);
    t.localEulerAngles = {0, 0, 0};
    tween::punchRotation(t, {0, 0, kRackSwingDegrees}, kRackSwingSeconds, 5, 1);
}

void DressUpScene::onStationStart() {
    if (auto* leave = nextButton ? nextButton->getComponent<Button>() : nullptr)
        leave->onClick.add([this] { leaveTheDressingRoom(); });
    for (GameObject* doll : arrayOfDollModels)
        if (doll) batch_.push_back(doll);
    sendNextDollToFront();
}

// The batch's looks go on to the packing as they are now: the other buttons of the screen fall
// silent (and grey) for the fade.
void DressUpScene::leaveTheDressingRoom() {
    leaving_ = true;
    GameObject* screen = nextButton->parent();
    for (Button* b : screen ? screen->getComponentsInChildren<Button>(true) : std::vector<Button*>{})
        if (&b->gameObject() != nextButton) b->interactable = false;
}

void DressUpScene::sendNextDollToFront() {
    if (leaving_) return;
    nextDollButton->setActive(false);
    // The whole batch has been to the front already.
    if (arrayOfDollModels.empty()) return;
    dressingDone = false;
    hairDone = false;
    currentDoll = arrayOfDollModels.front();
    arrayOfDollModels.erase(arrayOfDollModels.begin());
    DollSlots slots = dollSlots(currentDoll);
    currentDollDressPlace = slots.dress;
    currentDollHairPlace = slots.hair;
    // One step on from where the last step was going, not from where the belt is: a doll sent on
    // while the belt still moves would otherwise stop short of the front.
    Transform& belt = beltTransform->transform();
    if (sentToFront_ == 0) beltGoal_ = belt.position().x;
    beltGoal_ += kBeltStep;
    tween::kill(belt);
    tween::moveX(belt, beltGoal_, 1);
    currentNumber = sentToFront_++;
}

void DressUpScene::selectDressAt(int x) {
    if (leaving_) return;
    dressingDone = true;
    int shown = wardrobeIndex(arrayOfClothes, x, "arrayOfClothes");
    if (currentDollDressPlace)
        currentDollDressPlace->spriteMesh = arrayOfClothes[static_cast<std::size_t>(shown)];
    selectedDressNumbers[static_cast<std::size_t>(currentNumber)] = shown;
    checkToUnlockNextDoll();
    celebrate();
}

void DressUpScene::selectHairsAt(int x) {
    if (leaving_) return;
    hairDone = true;
    int shown = wardrobeIndex(arrayOfHairs, x, "arrayOfHairs");
    if (currentDollHairPlace)
        currentDollHairPlace->spriteMesh = arrayOfHairs[static_cast<std::size_t>(shown)];
    selectedHairNumbers[static_cast<std::size_t>(currentNumber)] = shown;
    checkToUnlockNextDoll();
    celebrate();
}

void DressUpScene::checkToUnlockNextDoll() {
    if (!dressingDone || !hairDone) return;
    // The current doll has already left the list, so an empty list means it is the last one.
    if (!arrayOfDollModels.empty())
        nextDollButton->setActive(true);
    else
        showNextButton();
}

void DressUpScene::celebrate() {
    firework({0, 0, 0}, FireworkSound::CheerUp);
}

}  // namespace pm
