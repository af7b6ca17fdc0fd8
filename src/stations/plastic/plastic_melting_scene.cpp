/*
 * Leads the station through stages told apart by what is left: the listed bottles, the colour
 * bottle, the burner button, the first valve, the temperature button and the second valve. The
 * drag hooks serve the two bottle stages; once the list is empty and colorLiquidBottle is null,
 * tapBeforePickUp handles the buttons instead. Each stage ends by changing the state that the
 * hooks test, often in a tween callback after the camera has moved. A valve counts as turned when
 * it no longer has a RotationObject.
 */
#include "stations/plastic/plastic_melting_scene.h"

#include "platform/core/collider.h"
#include "platform/core/weak.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/plastic/rotation_object.h"

namespace pm {

namespace {
// Weak, so instance() gives null once the scene is gone. Each awake() overwrites it, so the latest
// scene is the one returned.
Weak<PlasticMeltingScene> g_instance;

// This colour doubles as the machine's off state: switchMachine compares the lamp with it exactly,
// so the lamp in the scene must start with just this red.
constexpr Color kLampOff{1, 0, 0, 1};
constexpr Color kLampOn{0, 1, 0, 1};

const DragStation::Hint kMouthHint{{-4.11f, 1.77f, 0}, 130, {-4.11f, 2.19f, 0}};
const DragStation::Hint kBurnerHint{{-4.06f, -2.249f, 0}, 130, {-4.06f, -2.02f, 0}};
const DragStation::Hint kTemperatureHint{{-0.113f, 0.097f, 0}, 130, {-0.113f, 0.281f, 0}};

GameObject* childNamed(GameObject* parent, const char* name) {
    return parent ? parent->findChild(name) : nullptr;
}

void setAnimating(GameObject* o, bool on) {
    if (auto* a = o ? o->getComponent<Animator>() : nullptr) a->setEnabled(on);
}

// The colour bottle's pour rides on its first child.
ParticleEffect* pourOf(GameObject* bottle) {
    return bottle && bottle->childCount() ? bottle->child(0)->getComponent<ParticleEffect>() : nullptr;
}
}  // namespace

PlasticMeltingScene* PlasticMeltingScene::instance() {
    return g_instance.get();
}

PlasticMeltingScene::PlasticMeltingScene()
    : Cloneable(BannerAtStart::Hide,
                {.pickBounds = BoundsOf::Touch, .pauseTweensOnPickUp = true, .restartSpriteTweens = true}) {}

void PlasticMeltingScene::awake() {
    g_instance = this;
}

void PlasticMeltingScene::wire(Wiring& w) {
    w.objects("arrayOfBottlesToDrag", arrayOfBottlesToDrag);
    w.object("colorLiquidBottle", colorLiquidBottle);
    w.object("fillBarBg", fillBarBg);
    w.object("plasticContainer", plasticContainer);
    w.object("meltingMachine", meltingMachine);
    w.object("temperatureMachine", temperatureMachine);
    w.object("finalMaterialCollectorTub", finalMaterialCollectorTub);
    w.component("finalPouringPS", finalPouringPS);
    w.object("pipeWall1", pipeWall1);
    w.object("pipeWall2", pipeWall2);
    w.asset("MeltingMachineSound", MeltingMachineSound);
    w.asset("LiquidSound", LiquidSound);
    wireCommon(w);
    w.require({"arrayOfBottlesToDrag", "colorLiquidBottle", "fillBarBg", "plasticContainer", "meltingMachine",
               "temperatureMachine", "finalMaterialCollectorTub", "pipeWall1", "pipeWall2", "nextButton"});
}

bool PlasticMeltingScene::stillToTurn(const GameObject* valve) {
    return valve && valve->getComponent<RotationObject>();
}

// The mouth is the machine's first child, so the order of children in the scene matters. It serves
// both as the drop area and as the new parent of a dropped bottle.
GameObject* PlasticMeltingScene::machineMouth() const {
    return meltingMachine->childCount() ? meltingMachine->child(0) : nullptr;
}

void PlasticMeltingScene::onStationStart() {
    if (auto* b = childNamed(meltingMachine, "burnerButton"))
        meltingMachineOnOffButton = b->getComponent<SpriteRenderer>();
    if (auto* b = childNamed(temperatureMachine, "tankButton"))
        temperatureMachineButton = b->getComponent<SpriteRenderer>();
    tween::moveX(plasticContainer->transform(), kContainerInX, 1.0f);
    for (GameObject* bottle : arrayOfBottlesToDrag) {
        if (!bottle) continue;
        Transform& t = bottle->transform();
        // Takes a fixed 0.05 off the x scale, such as 1 to 0.95, and repeats without end.
        tween::scale(t, t.localScale.x - 0.05f, 0.5f).loops(-1, LoopType::Restart);
    }
}

std::optional<DragStation::Hint> PlasticMeltingScene::hintFor(GameObject&) {
    return kMouthHint;
}

GameObject* PlasticMeltingScene::pickCandidateAt(Vec3 at) {
    // While a listed bottle is left, the colour bottle is not considered at all.
    if (!arrayOfBottlesToDrag.empty()) return firstItemAt(arrayOfBottlesToDrag, at);
    // The colour bottle is only there to take once it has been brought in: taken before, its arrival
    // would pull it away in the middle of its pour.
    if (colorLiquidBottle && colorBottleBroughtIn_) return firstItemAt({colorLiquidBottle}, at);
    return nullptr;
}

bool PlasticMeltingScene::tapBeforePickUp() {
    // The bottle stages pick things up; the later ones only have buttons, tested here.
    if (!arrayOfBottlesToDrag.empty() || colorLiquidBottle) return false;
    if (!meltingMachineWorkDone) {
        if (meltingMachineOnOffButton &&
            pressedOn(&meltingMachineOnOffButton->gameObject(), BoundsOf::Sprite))
            switchMachine();
        // The touch counts as dealt with even when it missed the button, since there is nothing
        // left to pick up.
        return true;
    }
    // The temperature button answers only between the two valves: the first has lost its
    // RotationObject and the second still has one.
    if (!stillToTurn(pipeWall1) && stillToTurn(pipeWall2) && temperatureMachineButton &&
        pressedOn(&temperatureMachineButton->gameObject(), BoundsOf::Sprite))
        pressTemperatureButton();
    return true;
}

bool PlasticMeltingScene::dropTestArmed() {
    // Unlike the common drag, the colour bottle is still tested once the bottle list is empty.
    return !arrayOfBottlesToDrag.empty() || colorLiquidBottle;
}

// Touching boxes are enough; the bottle need not be inside the mouth. Without a sprite, a mouth or
// polygon bounds for it, the drop misses.
bool PlasticMeltingScene::dropTest(GameObject& item) {
    if (arrayOfBottlesToDrag.empty() && (!colorLiquidBottle || item.name != colorLiquidBottle->name))
        return false;
    auto* sprite = item.getComponent<SpriteRenderer>();
    GameObject* mouth = machineMouth();
    auto area = mouth ? itemBounds(*mouth, BoundsOf::Polygon) : std::nullopt;
    return sprite && area && boxesOverlap(sprite->bounds(), *area);
}

void PlasticMeltingScene::onDrop(GameObject& item) {
    if (!arrayOfBottlesToDrag.empty())
        dropBottle(item);
    else
        pourColorLiquid(item);
}

void PlasticMeltingScene::dropBottle(GameObject& bottle) {
    // Taken off the list at once, not on landing, so it cannot be picked up again and the last
    // bottle opens the next stage for onDrop.
    removeItem(arrayOfBottlesToDrag, &bottle);
    // Has to come before land(), whose target is in local space and so is measured from the mouth.
    bottle.setParent(machineMouth());
    // Only the bottle's own sprite sinks into the mouth; anything on it stays raised.
    if (auto* r = bottle.getComponent<SpriteRenderer>()) r->sortingOrder = 2;
    // Touches are accepted again while this bottle is still landing, so the next one can already
    // be dragged.
    stop = false;
    hideIndicator();
    sound::cheerUp();
    Transform& t = bottle.transform();
    tween::scale(t, kLandedScale, 1.0f);
    tween::rotateBy(t, {0, 0, 360}, 1.0f);
    land(bottle, kBottleLanding, Space::Local, [this](GameObject& landedBottle, Landed landed) {
        sinkIntoTheHopper(landedBottle);
        // Every bottle sinks, but only the last landing sends the container away and brings in the
        // colour bottle.
        if (!landed.lastLanding) return;
        // Rolled away, though a 21:9 view still shows its end: the empty container leaves the hall.
        Weak<GameObject> container(plasticContainer);
        tween::moveX(plasticContainer->transform(), kContainerOutX, 1.0f).onComplete([container] {
            if (GameObject* empty = container.get()) empty->setActive(false);
        });
        colorBottleBroughtIn_ = true;
        if (colorLiquidBottle) tween::jump(colorLiquidBottle->transform(), kColorBottleWaits, 1, 1, 1.0f);
    });
}

// A landed bottle would sit on the rim with its top showing, like one nobody has used yet: it slides
// down the funnel, behind its front, and is gone.
void PlasticMeltingScene::sinkIntoTheHopper(GameObject& bottle) {
    Transform& t = bottle.transform();
    Weak<GameObject> sinking(&bottle);
    tween::localMoveY(t, kBottleLanding.y - kBottleSinkDepth, kBottleSinkSeconds)
        .delay(kBottleSinkDelay)
        .ease(Ease::InQuad)
        .onComplete([sinking] {
            if (GameObject* gone = sinking.get()) gone->setActive(false);
        });
    // Same delay, length and easing as the slide, so the bottle reaches its smallest size just as
    // it is switched off.
    tween::scale(t, kSunkScale, kBottleSinkSeconds).delay(kBottleSinkDelay).ease(Ease::InQuad);
}

void PlasticMeltingScene::pourColorLiquid(GameObject& bottle) {
    // The bottle stays raised and the station stays stopped until the camera has moved on.
    hideIndicator();
    sound::cheerUp();
    Transform& t = bottle.transform();
    tween::rotateBy(t, {0, 0, kColorBottleTilt}, 1.0f);
    Weak<GameObject> poured(&bottle);
    // Timed from the drop, the bottle arrives at 1 s, pours until 2 s and is upright at 3 s; with
    // a camera to move, colorPourDone follows at 4 s. The weak handle is checked at each step
    // because the bottle may be gone by then.
    tween::jump(t, kColorBottlePours, 1, 1, 1.0f).onComplete([this, poured] {
        GameObject* tipped = poured.get();
        if (!tipped) return;
        if (ParticleEffect* pour = pourOf(tipped)) pour->play();
        sound::loop2(LiquidSound);
        // The 1 s delay is the length of the pour: onStart fires when the bottle begins to turn
        // back, and stops the stream and its sound.
        tween::rotate(tipped->transform(), {0, 0, 0}, 1.0f)
            .delay(1.0f)
            .onStart([poured] {
                if (ParticleEffect* pour = pourOf(poured.get())) pour->stop();
                sound::stopLoop2();
            })
            .onComplete([this, poured] {
                // Up and away: a 4:3 view still reaches that high, so it leaves the hall there.
                if (GameObject* upright = poured.get())
                    tween::moveY(upright->transform(), kColorBottleGoneY, 1.0f).onComplete([poured] {
                        if (GameObject* used = poured.get()) used->setActive(false);
                    });
                // With no camera there is no move to wait for, so the next stage opens at once.
                if (!myCamera) return colorPourDone();
                tween::moveX(myCamera->transform(), kMachineCameraX, 1.0f).onComplete([this] {
                    colorPourDone();
                });
            });
    });
}

void PlasticMeltingScene::colorPourDone() {
    stop = false;
    // This null ends the bottle stages: tapBeforePickUp stops returning early and dropTestArmed
    // turns false. Only the pointer is cleared; the object is not destroyed.
    colorLiquidBottle = nullptr;
    if (meltingMachineOnOffButton) {
        Transform& t = meltingMachineOnOffButton->transform();
        tween::scale(t, t.localScale.x - 0.1f, 1.0f).loops(-1, LoopType::Restart);
    }
    showIndicator(kBurnerHint.at, kBurnerHint.angle, kBurnerHint.towards);
}

// One button does both jobs, told apart by the lamp's colour: the first press finds it red and
// starts the machine, the second finds it green and finishes the stage. Without a lamp sprite the
// first press already takes the finishing path.
void PlasticMeltingScene::switchMachine() {
    auto* lamp = childNamed(meltingMachine, "LightOffButton");
    auto* lampSprite = lamp ? lamp->getComponent<SpriteRenderer>() : nullptr;
    GameObject* window = childNamed(meltingMachine, "window");
    if (lampSprite && lampSprite->color == kLampOff) {
        stop = true;
        lampSprite->color = kLampOn;
        if (auto* smoke = childNamed(meltingMachine, "MeltingSmoke"))
            if (auto* ps = smoke->getComponent<ParticleEffect>()) ps->play();
        if (auto* fires = childNamed(meltingMachine, "CandleFires")) fires->setActive(true);
        sound::loop(MeltingMachineSound);
        setAnimating(window, true);
        tween::shakeRotation(meltingMachine->transform(), 5, 3.0f, 10, 45, false)
            .loops(-1, LoopType::Restart);
        // The same hint as before, because the next step is a second press on the same button.
        showIndicator(kBurnerHint.at, kBurnerHint.angle, kBurnerHint.towards);
        stop = false;
        return;
    }
    // Off at once, however short it ran. The smoke, the flames and the hum carry on: the melt is hot.
    stop = false;
    if (lampSprite) lampSprite->color = kLampOff;
    tween::pause(meltingMachine->transform());
    // The pause can leave the machine tilted at any point of its shake, so it is set upright. Done
    // before the pause, the shake could tilt it again.
    meltingMachine->transform().setEulerAngles({0, 0, 0});
    setAnimating(window, false);
    hideIndicator();
    // From here the burner button no longer answers, and tapBeforePickUp goes on to the
    // temperature button.
    meltingMachineWorkDone = true;
    sound::cheerUp();
    offerValve(pipeWall1);
}

void PlasticMeltingScene::pressTemperatureButton() {
    sound::click();
    stop = true;  // from here on only the second valve wheel answers the pointer
    tween::punchRotation(temperatureMachine->transform(), {0, 0, 3}, 1.0f, 6, 1).loops(-1, LoopType::Restart);
    if (hitPS) {
        hitPS->transform().setPosition(temperatureMachineButton->transform().position());
        hitPS->play();
    }
    sound::cheerUp();
    hideIndicator();
    if (GameObject* needle = childNamed(temperatureMachine, "tankNeedle")) {
        Weak<GameObject> n(needle);
        // The first turn and the swing are both relative, so the swing starts from wherever the
        // first turn ended and then repeats without end.
        tween::rotateBy(needle->transform(), {0, 0, kNeedleFirstTurn}, 1.0f).onComplete([n] {
            if (GameObject* live = n.get())
                tween::rotateBy(live->transform(), {0, 0, kNeedleSwing}, 0.5f).loops(-1, LoopType::Restart);
        });
    }
    if (!myCamera) return offerValve(pipeWall2);
    // The second valve is offered 2.4 s after the press: 1 s of delay and 1.4 s of camera travel.
    tween::moveX(myCamera->transform(), kTubCameraX, 1.4f).delay(1.0f).onComplete([this] {
        offerValve(pipeWall2);
    });
}

// Makes a valve ready by switching on its collider, pulse, hint and the fill bar together. It
// serves pipeWall1 when the burner goes off and pipeWall2 after the temperature button; a null
// valve leaves the bar as it was.
void PlasticMeltingScene::offerValve(GameObject* valve) {
    if (!valve) return;
    if (auto* circle = valve->getComponent<CircleCollider2D>()) circle->setEnabled(true);
    Transform& t = valve->transform();
    tween::scale(t, t.localScale.x - 0.1f, 0.5f).loops(-1, LoopType::Restart);
    if (auto* wheel = valve->getComponent<RotationObject>()) wheel->showHint();
    fillBarBg->setActive(true);
}

void PlasticMeltingScene::openWayToTemperatureMachine() {
    if (!myCamera)
        return showIndicator(kTemperatureHint.at, kTemperatureHint.angle, kTemperatureHint.towards);
    // The hint waits for the camera to arrive; without a camera it shows at once.
    tween::moveX(myCamera->transform(), kTemperatureCameraX, 1.0f).onComplete([this] {
        showIndicator(kTemperatureHint.at, kTemperatureHint.angle, kTemperatureHint.towards);
    });
}

// The mixture grows to full scale first, then the ripples, 1 s each, so the pour lasts 2 s. A
// missing piece just drops its second, and with neither the end comes at once, so the next button
// is reached on each path.
void PlasticMeltingScene::pourIntoTheTub() {
    if (finalPouringPS) finalPouringPS->play();
    sound::loop2(LiquidSound);
    GameObject* mixture = childNamed(finalMaterialCollectorTub, "Mixture");
    GameObject* ripples = childNamed(finalMaterialCollectorTub, "ripples");
    auto end = [this] {
        if (finalPouringPS) finalPouringPS->stop();
        sound::stopLoop2();
        showNextButton();
    };
    // The ripples are looked up now but used only after the mixture has grown, so they are held
    // weakly and checked again then.
    Weak<GameObject> r(ripples);
    auto thenRipples = [r, end] {
        if (GameObject* live = r.get())
            tween::scale(live->transform(), 1, 1.0f).onComplete(end);
        else
            end();
    };
    if (mixture)
        tween::scale(mixture->transform(), 1, 1.0f).onComplete(thenRipples);
    else
        thenRipples();
}

}  // namespace pm
