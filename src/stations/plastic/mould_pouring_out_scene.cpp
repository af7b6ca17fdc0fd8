/*
 * Runs a gripper cycle as a chain of tween callbacks: PutThisItem lowers the gripper, gripperDown
 * takes the piece and lifts it, gripperUp removes it and moves the belt, and beltMoved either
 * accepts touches again or shows the next button. A touch sets stop and the flag stays set until
 * the chain ends, so touches cannot overlap two cycles. The list loses its front mould in each
 * cycle.
 */
#include "stations/plastic/mould_pouring_out_scene.h"

#include <vector>

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/plastic/mould_parts.h"

namespace pm {

MouldPouringOutScene::MouldPouringOutScene() : Cloneable(BannerAtStart::Hide) {
    stop = true;  // nothing to take out before the belt has brought the first mould
}

void MouldPouringOutScene::wire(Wiring& w) {
    w.component("beltTransform", beltTransform);
    w.object("pickingMachine", pickingMachine);
    w.objects("ArrayOfParts", ArrayOfParts);
    w.asset("RobotSound", RobotSound);
    w.object("getNextIteMButton", getNextIteMButton);
    wireCommon(w);
    w.require({"beltTransform", "pickingMachine", "ArrayOfParts"});
    w.method("PutThisItem", [this] { PutThisItem(); });
}

void MouldPouringOutScene::checkContent(ContentGaps& gaps) const {
    if (pickingMachine->childCount() < 2)
        gaps.problem("pickingMachine",
                     "'" + pickingMachine->name + "' is missing its two jaws (children 0 and 1)");
    checkMouldsHaveMixture(gaps, "ArrayOfParts", ArrayOfParts);
}

void MouldPouringOutScene::onStationStart() {
    tween::moveX(*beltTransform, kArrivalX, kMoveSeconds).onComplete([this] {
        stop = false;
        showHint();
    });
}

void MouldPouringOutScene::showHint() {
    showIndicator(kHintAt, 0, kHintTowards);
}

void MouldPouringOutScene::OnTouchBegin() {
    storeLocation();
    if (stop) return;
    if (!pressedOn(pickingMachine, BoundsOf::Box)) return;
    stop = true;
    PutThisItem();
}

void MouldPouringOutScene::turnJaws(float angle) {
    if (GameObject* jaw = pickingMachine->child(0))
        tween::rotate(jaw->transform(), {0, 0, angle}, kMoveSeconds);
    if (GameObject* jaw = pickingMachine->child(1))
        tween::rotate(jaw->transform(), {0, 0, -angle}, kMoveSeconds);
}

void MouldPouringOutScene::PutThisItem() {
    // A button wired to this after the last piece would have nothing to take.
    if (ArrayOfParts.empty()) return;
    hideIndicator();
    turnJaws(kGripAngle);
    sound::loop(RobotSound);
    tween::moveY(pickingMachine->transform(), kDownY, kMoveSeconds).onComplete([this] { gripperDown(); });
}

void MouldPouringOutScene::gripperDown() {
    if (ArrayOfParts.empty()) return;
    currentPart = ArrayOfParts.front();
    ArrayOfParts.erase(ArrayOfParts.begin());
    GameObject* piece = mixtureOf(currentPart);
    // As a child of the gripper the piece rises with the gripper's own tween, while its mould
    // stays behind.
    if (piece) piece->setParent(pickingMachine);
    lifted_ = piece;
    tween::moveY(pickingMachine->transform(), kUpY, kMoveSeconds).onComplete([this] { gripperUp(); });
}

void MouldPouringOutScene::gripperUp() {
    turnJaws(kOpenAngle);
    // The return to rest runs beside the belt's move, so a cycle takes 3 s: down, up, belt.
    tween::moveY(pickingMachine->transform(), kRestY, kMoveSeconds).onComplete([] { sound::stopLoop(); });
    if (currentPart) landingBurst(*currentPart);
    // Counted from where the belt stands: after arriving at 23.31 it goes to 29.31, then 35.31.
    const float to = beltTransform->position().x + kBeltStep;
    tween::moveX(*beltTransform, to, kMoveSeconds).onComplete([this] { beltMoved(); });
    // Removed only at the top of the lift. For a mould without a "Mixture" the handle is empty and
    // the belt still moves on.
    destroy(lifted_.get());
    lifted_.reset();
}

void MouldPouringOutScene::beltMoved() {
    sound::cheerUp();
    if (ArrayOfParts.empty()) {
        showNextButton();  // and stop stays set: the station is done
        return;
    }
    stop = false;
    showHint();
}

}  // namespace pm
