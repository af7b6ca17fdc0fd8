/*
 * Runs the station from touches and tween callbacks, with the static startValveOpening deciding
 * whether a touch goes to the valves or to the machines. Opening the last valve, or starting with
 * the valves already open, copies the chosen mould's parts onto the belt and slides it in.
 * Machines and part copies sit in two lists matched by index, and a tap takes one entry from each.
 * The end of a part's colour tween reports its machine done; the third report saves the mould as
 * filled, sends the belt away and settles whether the rating box or the usable next button comes
 * up.
 */
#include "stations/plastic/mould_filling_scene.h"

#include <algorithm>
#include <string>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content_gaps.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_tweens.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "shell/sound_manager.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"

namespace pm {

// Static, so it outlives the scene object: a later visit in the same process reads false and goes
// straight to the machines.
bool MouldFillingScene::startValveOpening = true;

namespace {

// The hint for each valve, and for the one after the first two (by the valve just opened).
struct Hint {
    Vec3 at;
    Vec3 towards;
};
constexpr float kHintAngle = 130;
constexpr Hint kFirstValveHint{{-3.849f, 0.978f, 0}, {-3.849f, 1.397f, 0}};
constexpr Hint kAfterFirstValve{{-0.97f, 0.89f, 0}, {-0.97f, 1.271f, 0}};
constexpr Hint kAfterSecondValve{{1.671f, 0.724f, 0}, {1.671f, 1.042f, 0}};

// Degrees added to the valve's present angle, so the wheel stops 40 short of a full turn.
constexpr float kValveTurn = 320;
constexpr float kValveSeconds = 1;

// Subtracted from the machine's x scale, not multiplied: a machine at scale 1 pulses down to 0.97.
constexpr float kPulseShrink = 0.03f;
constexpr float kPulseSeconds = 0.6f;
constexpr float kShakeStrength = 3;
constexpr float kShakeSeconds = 1;
constexpr float kShakeVibrato = 7;
constexpr float kShakeRandomness = 80;

constexpr float kButtonTurn = 90;
constexpr float kButtonSeconds = 1;
constexpr float kNeedleAngle = 44.31f;
constexpr float kNeedleSeconds = 0.5f;
// Four swings of 0.5 s last 2 s, as long as the mixture's 1 s delay plus 1 s of colouring, so the
// needle stops as the part is done.
constexpr int kNeedleSwings = 4;
constexpr float kMixtureDelay = 1;
constexpr float kMixtureSeconds = 1;

// A machine's parts, found by name among its direct children.
constexpr const char* kMachineChildren[] = {"MachineButton", "MaterialPouringPS", "fillingBottleSound",
                                            "tankNeedle"};

GameObject* child(GameObject& o, const char* name) {
    return o.findChild(name);
}

// Null when the child or its ParticleEffect is missing; both callers test for that and carry on
// without the pour.
ParticleEffect* pour(GameObject& machine) {
    GameObject* ps = child(machine, "MaterialPouringPS");
    return ps ? ps->getComponent<ParticleEffect>() : nullptr;
}

// The machine's filling sound plays exactly while its object is active.
void setFillingSound(GameObject& machine, bool on) {
    GameObject* o = child(machine, "fillingBottleSound");
    if (!o) return;
    o->setActive(on);
    if (auto* source = o->getComponent<AudioSource>()) on ? source->play() : source->stop();
}

}  // namespace

MouldFillingScene::MouldFillingScene() : Cloneable(BannerAtStart::Hide) {}

void MouldFillingScene::wire(Wiring& w) {
    w.object("beltLines", beltLines);
    w.objects("arrayOfMachines", arrayOfMachines);
    w.objects("arrayOfValves", arrayOfValves);
    w.objects("arrayOfContainers", arrayOfContainers);
    w.asset("fillingSound", fillingSound);
    w.object("rateUsBox", rateUsBox);
    wireCommon(w);
    // The code dereferences beltLines, rateUsBox and nextButton without a null test, so they have
    // to be in this list. fillingSound is not in it, since nothing here plays it.
    w.require(
        {"beltLines", "arrayOfMachines", "arrayOfValves", "arrayOfContainers", "rateUsBox", "nextButton"});
    w.method("GenerateSelectedItemsCopy", [this] { GenerateSelectedItemsCopy(); });
    w.method("showRateUs", [this] { showRateUs(); });
}

void MouldFillingScene::onStationStart() {
    if (startValveOpening) {
        showIndicator(kFirstValveHint.at, kHintAngle, kFirstValveHint.towards);
    } else {
        // The copies become children of the belt, so they are made before it starts to move and
        // ride in with it.
        GenerateSelectedItemsCopy();
        tween::moveX(beltLines->transform(), kBeltUnderMachinesX, kBeltSeconds);
        shakeMachines();
    }
    // showRateUs raises the manager's count and writes it back, so the saved value is loaded first
    // to go on from earlier visits.
    GameManager::Instance().currentaddnumber = prefs::getInt("rateUsCheck");
}

// The station looks these children up by name as it plays, and skips one that is missing.
void MouldFillingScene::checkContent(ContentGaps& gaps) const {
    for (GameObject* m : arrayOfMachines) {
        if (!m) continue;
        for (const char* name : kMachineChildren)
            if (!m->findChild(name))
                gaps.problem("arrayOfMachines", "'" + m->name + "' has no child '" + name + "'");
    }
    for (GameObject* c : arrayOfContainers)
        if (c && !c->findChild("Mixture"))
            gaps.problem("arrayOfContainers", "'" + c->name + "' has no child 'Mixture'");
}

// The choice is the index of a mould's first part, not a mould number. With three parts a mould
// and nine templates, 6 gives parts 6, 7 and 8, while 7 would need a tenth template (7 + 3 > 9)
// and falls back to 0.
void MouldFillingScene::GenerateSelectedItemsCopy() {
    filledFrom_ = MouldChoice::selectedItemToFill;
    const int templates = static_cast<int>(arrayOfContainers.size());
    if (filledFrom_ < 0 || filledFrom_ + MouldChoice::kPartsPerMould > templates) {
        // Reading past the list would fill parts nobody drew; the first mould is always there.
        logLine("MouldFillingScene: the chosen mould starts at part " + std::to_string(filledFrom_) +
                ", outside the " + std::to_string(templates) + " part templates; filling mould 0");
        filledFrom_ = 0;
    }
    // The second bound matters when even mould 0 is incomplete: with two templates the loop ends
    // after two copies.
    for (int i = 0; i < MouldChoice::kPartsPerMould && i < templates; ++i) {
        GameObject* original = arrayOfContainers[static_cast<std::size_t>(filledFrom_ + i)];
        if (!original) continue;
        GameObject* part = instantiate(*original, beltLines);
        part->setActive(true);
        Transform& t = part->transform();
        // Local to the belt. For an unscaled belt at the top level, the first part comes to rest
        // at world x 12.46 - 14.67 = -2.21 under the machines and leaves for 24.9 - 14.67 = 10.23.
        t.localPosition = {kPartX[i], kPartY, 0};
        t.localScale = {kPartScale, kPartScale, 1};
        arrayOfItemsToBeFilled.push_back(part);
    }
}

void MouldFillingScene::OnTouchBegin() {
    storeLocation();
    if (stop) return;
    // The stage is read once per touch, so the tap that opens the last valve cannot also start a
    // machine.
    if (startValveOpening)
        tapValve();
    else
        tapMachines();
}

void MouldFillingScene::tapValve() {
    if (arrayOfValves.empty()) return;
    // Only the front valve is tested, which enforces the order; a tap on a later valve does
    // nothing.
    GameObject* valve = arrayOfValves.front();
    if (!pressedOn(valve, BoundsOf::Sprite)) return;
    sound::click();
    // Leaves the list before its turn has ended, so a second tap cannot open it again.
    arrayOfValves.erase(arrayOfValves.begin());
    tween::rotateBy(valve->transform(), {0, 0, kValveTurn}, kValveSeconds);
    hideIndicator();
    // The next hint depends on the name of the valve just opened; a valve with another name opens
    // without a following hint.
    if (valve->name == "pipeWall (0)")
        showIndicator(kAfterFirstValve.at, kHintAngle, kAfterFirstValve.towards);
    else if (valve->name == "pipeWall (1)")
        showIndicator(kAfterSecondValve.at, kHintAngle, kAfterSecondValve.towards);
    if (arrayOfValves.empty()) valvesOpened();
}

void MouldFillingScene::valvesOpened() {
    logLine("All valves are touched");
    for (GameObject* m : arrayOfMachines) {
        if (!m) continue;
        Transform& t = m->transform();
        // Only this path starts the pulse; a visit that begins with open valves just shakes the
        // machines.
        tween::scale(t, t.localScale.x - kPulseShrink, kPulseSeconds).loops(-1, LoopType::Restart);
    }
    GenerateSelectedItemsCopy();
    startValveOpening = false;
    tween::moveX(beltLines->transform(), kBeltUnderMachinesX, kBeltSeconds);
    shakeMachines();
}

void MouldFillingScene::shakeMachines() {
    for (GameObject* m : arrayOfMachines) {
        if (!m) continue;
        // Loops without end, until startFilling pauses the tapped machine.
        tween::shakeRotation(m->transform(), kShakeStrength, kShakeSeconds, kShakeVibrato, kShakeRandomness,
                             false)
            .loops(-1, LoopType::Restart);
    }
}

void MouldFillingScene::tapMachines() {
    for (std::size_t j = 0; j < arrayOfMachines.size(); ++j) {
        GameObject* machine = arrayOfMachines[j];
        if (!pressedOn(machine, BoundsOf::Sprite)) continue;
        startFilling(*machine, j);
        // One touch starts one machine, the first in the list that it hits. Leaving here also
        // matters because startFilling has just erased an entry from the list being walked.
        return;
    }
}

void MouldFillingScene::startFilling(GameObject& machine, std::size_t j) {
    sound::click();
    if (hitPS) {
        hitPS->transform().setPosition(machine.transform().position());
        hitPS->play();
    }
    sound::hit();

    // The endless tweens sit on the machine's own transform; the button and needle have transforms
    // of their own and still move.
    tween::pause(machine.transform());
    // Out of the list, the machine cannot be tapped again. The reference stays good, as it names
    // the object and not the list slot.
    arrayOfMachines.erase(arrayOfMachines.begin() + static_cast<std::ptrdiff_t>(j));

    if (GameObject* button = child(machine, "MachineButton"))
        tween::rotateBy(button->transform(), {0, 0, kButtonTurn}, kButtonSeconds);
    if (auto* ps = pour(machine)) ps->play();
    setFillingSound(machine, true);
    if (GameObject* needle = child(machine, "tankNeedle"))
        tween::rotate(needle->transform(), {0, 0, kNeedleAngle}, kNeedleSeconds)
            .loops(kNeedleSwings, LoopType::Restart);

    // Machine and part leave their lists at the same index, so they stay paired.
    if (j >= arrayOfItemsToBeFilled.size()) return;
    // With machines A, B, C and parts 0, 1, 2, tapping B removes B and part 1; C and part 2 then
    // both stand at index 1.
    GameObject* part = arrayOfItemsToBeFilled[j];
    arrayOfItemsToBeFilled.erase(arrayOfItemsToBeFilled.begin() + static_cast<std::ptrdiff_t>(j));
    GameObject* mixture = part ? child(*part, "Mixture") : nullptr;
    auto* sprite = mixture ? mixture->getComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    // This callback is the only call to machineDone, 2 s after the tap. Touches are not stopped
    // meanwhile, so several machines can be filling at once. The machine is captured by reference
    // and must live until then.
    tween::color(*sprite, Color::white(), kMixtureSeconds).delay(kMixtureDelay).onComplete([this, &machine] {
        machineDone(machine);
    });
}

void MouldFillingScene::machineDone(GameObject& machine) {
    if (GameObject* button = child(machine, "MachineButton"))
        tween::rotate(button->transform(), {0, 0, 0}, kButtonSeconds);
    if (auto* ps = pour(machine)) ps->stop();
    setFillingSound(machine, false);

    // Counts finished parts rather than taps, so the machines may be used in any order.
    itemFilledCount += 1;
    stop = false;
    if (itemFilledCount < MouldChoice::kPartsPerMould) return;
    allPartsFilled();
}

void MouldFillingScene::allPartsFilled() {
    // Uses the part index actually filled, not the choice, so after a fallback it is mould 0 that
    // gets marked. Nothing is saved when the index gives no mould number.
    if (auto mould = MouldChoice::mouldNumber(filledFrom_)) prefs::setInt(MouldChoice::filledKey(*mould), 1);
    firework({0, 0, 0}, FireworkSound::Hit);
    tween::moveX(beltLines->transform(), kBeltAwayX, kBeltSeconds);
    showNextButton();
    if (prefs::getInt("rated") != 0)
        setNextUsable(true);
    else
        showRateUs();
}

// The box comes up on odd counts: a saved 0 becomes 1 and shows it with the next button locked,
// then 1 becomes 2 and leaves the button usable. The count is saved before the network test, so a
// visit without network uses up its turn too.
void MouldFillingScene::showRateUs() {
    GameManager& manager = GameManager::Instance();
    manager.currentaddnumber += 1;
    prefs::setInt("rateUsCheck", manager.currentaddnumber);

    if (!Application::isNetworkReachable()) {
        logLine("Error. Check internet connection!");
        rateUsBox->setActive(false);
        showNextButton();
        setNextUsable(true);
        return;
    }
    if (prefs::getInt("rateUsCheck") % 2 != 0) {
        logLine(std::to_string(manager.currentaddnumber));
        setNextUsable(false);
        rateUsBox->setActive(true);
    } else {
        rateUsBox->setActive(false);
        setNextUsable(true);
    }
    logLine("Network is ok!");
}

void MouldFillingScene::setNextUsable(bool usable) {
    if (auto* button = nextButton->getComponent<Button>()) button->interactable = usable;
}

}  // namespace pm
