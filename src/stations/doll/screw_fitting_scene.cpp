/*
 * Takes parts from the belt one at a time, has them drilled and nailed, and puts them back. The
 * way up runs from pickUpTheCurrentItem through grip to ready, which clears `stop`; the way down
 * runs from PutTheCurrentItemDown through release and celebrate to nextPart, which picks up again
 * or shows the next button. In between, two taps per part walk through kStepTable. `currentStep`
 * is the row that is due and, halved, the index of the next pick-up, so the table must keep its
 * hole and nail rows in pairs.
 */
#include "stations/doll/screw_fitting_scene.h"

#include <set>
#include <string>

#include "platform/core/collider.h"
#include "platform/core/content_gaps.h"
#include "platform/core/game_object.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"

namespace pm {

// The taps in order: even rows the hole machine, odd rows the nail machine. The second arm and thigh
// reuse the first ones' states and sequences, drilled from a set place with the picking machine
// mirrored.
const std::array<ScrewFittingScene::Step, ScrewFittingScene::kSteps> ScrewFittingScene::kStepTable{{
    {Machine::Hole, "Drillling_1", &ScrewFittingScene::HoleInTheLeftArm, std::nullopt},
    {Machine::Nail, "Nailing_1", &ScrewFittingScene::ScrewInTheLeftArm, std::nullopt},
    {Machine::Hole, "Drillling_2", &ScrewFittingScene::HoleInTheLeftTigh, std::nullopt},
    {Machine::Nail, "Nailing_2", &ScrewFittingScene::ScrewInTheLeftTigh, std::nullopt},
    {Machine::Hole, "Drillling_3", &ScrewFittingScene::HoleInTheLowerBody, std::nullopt},
    {Machine::Nail, "Nailing_3", &ScrewFittingScene::ScrewInTheLowerBody, std::nullopt},
    {Machine::Hole, "Drillling_4", &ScrewFittingScene::HoleInTheNeck, std::nullopt},
    {Machine::Nail, "Nailing_4", &ScrewFittingScene::ScrewInTheNeck, std::nullopt},
    {Machine::Hole, "Drillling_1", &ScrewFittingScene::HoleInTheLeftArm, Vec3{-0.102f, -4.23f, 0}},
    {Machine::Nail, "Nailing_1", &ScrewFittingScene::ScrewInTheLeftArm, std::nullopt},
    {Machine::Hole, "Drillling_2", &ScrewFittingScene::HoleInTheLeftTigh, Vec3{-0.102f, -4.11f, 0}},
    {Machine::Nail, "Nailing_2", &ScrewFittingScene::ScrewInTheLeftTigh, std::nullopt},
    {Machine::Hole, "Drillling_5", &ScrewFittingScene::HoleInTheUpperBody, std::nullopt},
    {Machine::Nail, "Nailing_5", &ScrewFittingScene::ScrewInTheUpperBody, std::nullopt},
}};

ScrewFittingScene::ScrewFittingScene() : Cloneable(BannerAtStart::Hide) {
    stop = true;  // nothing to tap before the first part hangs between the machines
}

void ScrewFittingScene::wire(Wiring& w) {
    w.object("beltTransform", beltTransform);
    w.objects("arrayOfItems", arrayOfItems);
    // One component plays the states of both machines; holeMachine and NailMachine serve as tap
    // targets and are slid into place.
    w.component("mainMachineComponent", mainMachineComponent);
    w.object("pickingMachine", pickingMachine);
    w.object("holeMachine", holeMachine);
    w.object("NailMachine", NailMachine);
    w.asset("RobotSound", RobotSound);
    w.asset("DrillSound", DrillSound);
    wireCommon(w);
    w.require({"beltTransform", "arrayOfItems", "mainMachineComponent", "pickingMachine", "holeMachine",
               "NailMachine"});
}

void ScrewFittingScene::onStationStart() {
    tween::moveX(beltTransform->transform(), kBeltArrivalX, kMoveSeconds).onComplete([this] {
        // Entry 0 is used only here; nextPart takes the entries from 1 on.
        const PickUp& first = kPickUps[0];
        pickUpTheCurrentItem(first.desPosY, first.angleOfRotation, first.rotation);
    });
}

// ---- Picking a part up --------------------------------------------------------------------------

void ScrewFittingScene::pickUpTheCurrentItem(float desPosY, float angleOfRotation, float rotation) {
    // A scene with fewer parts still plays through: the machines work on an empty grip.
    currentItemOfProcess = nullptr;
    // The part leaves the array as it is taken, so the front is always the next one due. Once the
    // array is empty the current item stays null, and the later steps test for that.
    if (!arrayOfItems.empty()) {
        currentItemOfProcess = arrayOfItems.front();
        arrayOfItems.erase(arrayOfItems.begin());
    }
    Transform& machine = pickingMachine->transform();
    // Undoes the mirroring that OnTouchBegin leaves behind for the second arm and thigh; without
    // it the next part would be gripped by a mirrored machine.
    machine.localScale = {1, 1, 1};
    sound::loop(RobotSound);
    Tween& lift = tween::moveY(machine, desPosY, kMoveSeconds);
    GameObject* jaw0 = pickingMachine->child(0);
    GameObject* jaw1 = pickingMachine->child(1);
    if (jaw0) tween::rotate(jaw0->transform(), {0, 0, angleOfRotation}, kMoveSeconds);
    // The lift lasts as long as the jaws' turn, so it can stand in for a missing second jaw and
    // grip still follows at the same moment.
    Tween& last = jaw1 ? tween::rotate(jaw1->transform(), {0, 0, -angleOfRotation}, kMoveSeconds) : lift;
    last.onComplete([this, rotation] { grip(rotation); });
}

void ScrewFittingScene::grip(float rotation) {
    if (currentItemOfProcess) {
        // Parented before the machine rises, so the part goes up with it while turning to its
        // working angle.
        currentItemOfProcess->setParent(pickingMachine);
        tween::rotate(currentItemOfProcess->transform(), {0, 0, rotation}, kMoveSeconds);
    }
    tween::moveY(pickingMachine->transform(), kLiftedY, kMoveSeconds).onComplete([] { sound::stopLoop(); });
    // These x targets are absolute, so repeating the moves for each part does not add up.
    tween::moveX(holeMachine->transform(), kHoleMachineX, kMoveSeconds);
    tween::moveX(NailMachine->transform(), kNailMachineX, kMoveSeconds).onComplete([this] { ready(); });
}

// The hint goes to the hole machine because each part starts on an even row. `stop` is cleared
// last, when the part hangs in place and both machines have arrived.
void ScrewFittingScene::ready() {
    mainMachineComponent->setEnabled(true);
    showIndicator(kHintAtHoleMachine, kHintAngle, kHintAtHoleMachineTo);
    stop = false;
}

// The counterpart of the hint in ready, for the odd rows.
void ScrewFittingScene::showHintAtNailMachine() {
    showIndicator(kHintAtNailMachine, kHintAngle, kHintAtNailMachineTo);
}

// ---- A tap on the machine that is due -----------------------------------------------------------

void ScrewFittingScene::OnTouchBegin() {
    // Comes before the tests, so the location is stored for an ignored press too.
    storeLocation();
    if (stop) return;
    // After the last tap `currentStep` equals kSteps and there is no row left to read.
    if (currentStep < 0 || currentStep >= kSteps) return;
    const Step& row = kStepTable[static_cast<std::size_t>(currentStep)];
    // A tap beside the due machine, or on the other one, returns before anything has changed, so
    // the row stays due.
    if (!pressedOn(row.machine == Machine::Hole ? holeMachine : NailMachine, BoundsOf::Box)) return;
    stop = true;
    // Counted at the tap, not at the end of the sequence, so nextPart already finds both taps of
    // the part included. `row` still refers to the step being played.
    ++currentStep;
    // Only the hole rows of the second arm and thigh carry a position. It is local to the picking
    // machine, which has held the part since grip. The x scale of -1 stays on through the nail row
    // that follows, until the next pick-up resets it.
    if (row.partLocalPosition) {
        if (currentItemOfProcess) currentItemOfProcess->transform().localPosition = *row.partLocalPosition;
        pickingMachine->transform().localScale = {-1, 1, 1};
    }
    hideIndicator();
    mainMachineComponent->play(row.state);
    // The table holds pointers to member functions, so the sequence is called on this station.
    startSequence((this->*row.sequence)());
}

// ---- Putting it down, and on to the next part ---------------------------------------------------

void ScrewFittingScene::PutTheCurrentItemDown(float desPosY) {
    // One loop covers both the descent and the release; celebrate stops it.
    sound::loop(RobotSound);
    tween::moveY(pickingMachine->transform(), desPosY, kMoveSeconds).onComplete([this] { release(); });
}

void ScrewFittingScene::release() {
    // Handed to the belt before the machine rises: otherwise the part would go up again with the
    // machine, and it would not ride along when the belt moves on.
    if (currentItemOfProcess) currentItemOfProcess->setParent(beltTransform);
    Tween& lift = tween::moveY(pickingMachine->transform(), kParkedY, kMoveSeconds);
    GameObject* jaw0 = pickingMachine->child(0);
    GameObject* jaw1 = pickingMachine->child(1);
    if (jaw0) tween::rotate(jaw0->transform(), {0, 0, kJawsOpen}, kMoveSeconds);
    // As in the pick-up, the lift takes over the completion when the second jaw is missing.
    Tween& last = jaw1 ? tween::rotate(jaw1->transform(), {0, 0, -kJawsOpen}, kMoveSeconds) : lift;
    last.onComplete([this] { celebrate(); });
}

void ScrewFittingScene::celebrate() {
    sound::stopLoop();
    firework({0, 0, 0}, FireworkSound::CheerUp);
    Transform& belt = beltTransform->transform();
    // The step is added to the belt's present x. nextPart waits for this move to end, so the
    // machine does not come down on a moving belt.
    tween::moveX(belt, belt.position().x + kBeltStep, kMoveSeconds).onComplete([this] { nextPart(); });
}

void ScrewFittingScene::nextPart() {
    // Two taps per part: after the k-th part currentStep is 2k, and part k + 1 follows.
    if (currentStep >= 2 && currentStep < kSteps && currentStep % 2 == 0) {
        // After four taps, for example, the index is 2, the third part. The lower bound of 2 keeps
        // entry 0 out, since the station start has used it.
        const PickUp& p = kPickUps[static_cast<std::size_t>(currentStep / 2)];
        pickUpTheCurrentItem(p.desPosY, p.angleOfRotation, p.rotation);
        return;
    }
    // With all fourteen taps made, `currentStep` is no longer below kSteps and the station ends
    // here.
    showNextButton();
}

// ---- What the scene must hold -------------------------------------------------------------------

void ScrewFittingScene::checkContent(ContentGaps& gaps) const {
    // Too few parts are reported although pickUpTheCurrentItem copes with them. Surplus parts are
    // neither reported nor examined.
    if (arrayOfItems.size() < static_cast<std::size_t>(kParts))
        gaps.problem("arrayOfItems", std::to_string(arrayOfItems.size()) + " parts, the station processes " +
                                         std::to_string(kParts));
    for (std::size_t i = 0; i < arrayOfItems.size() && i < static_cast<std::size_t>(kParts); ++i) {
        const GameObject* part = arrayOfItems[i];
        if (!part) {
            gaps.problem("arrayOfItems", i, "no part");
            continue;
        }
        // The number of joint places differs from part to part, so the minimum is looked up by the
        // part's position in the array; reordering the parts means reordering that table.
        const std::size_t needed = kJointPlacesUsed[i];
        if (part->childCount() < needed)
            gaps.problem("arrayOfItems", i,
                         "'" + part->name + "': " + std::to_string(part->childCount()) +
                             " joint places, needs " + std::to_string(needed));
        // Goes through all the children, not just the needed ones, so an extra child without a
        // hole or screw is reported as well.
        for (std::size_t k = 0; k < part->childCount(); ++k) {
            const GameObject* place = part->child(k);
            const GameObject* hole = place->findChild("Hole");
            if (!hole || !hole->getComponent<SpriteRenderer>())
                gaps.problem(
                    "arrayOfItems", i,
                    "'" + part->name + "': joint place '" + place->name + "' has no 'Hole' with a sprite");
            // The screw only has to exist, while the hole must also have a sprite.
            if (!place->findChild("Screw"))
                gaps.problem("arrayOfItems", i,
                             "'" + part->name + "': joint place '" + place->name + "' has no 'Screw'");
        }
    }
    if (!holeMachine->getComponent<BoxCollider2D>())
        gaps.problem("holeMachine", "'" + holeMachine->name + "': no BoxCollider2D");
    if (!NailMachine->getComponent<BoxCollider2D>())
        gaps.problem("NailMachine", "'" + NailMachine->name + "': no BoxCollider2D");
    if (pickingMachine->childCount() < 2)
        gaps.problem("pickingMachine",
                     "'" + pickingMachine->name + "': needs its two jaws as its first two children");
    // A set, because the second arm and thigh reuse names: the fourteen rows hold ten different
    // states, and a missing one is reported once.
    std::set<std::string> states;
    for (const Step& row : kStepTable) states.insert(row.state);
    // Without an animation collection there is nothing to look the states up in, and the test is
    // skipped.
    if (mainMachineComponent->animations)
        for (const std::string& state : states)
            if (!mainMachineComponent->animations->find(state))
                gaps.problem("mainMachineComponent",
                             "'" + mainMachineComponent->animations->name + "' has no state '" + state + "'");
}

}  // namespace pm
