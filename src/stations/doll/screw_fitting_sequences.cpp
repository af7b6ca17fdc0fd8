// The drill-and-screw sequences of the screw fitting station. A hole sequence drills the held part's
// holes one after another (turning the part between them where it has several) and hands the part over
// to the nail machine; a screw sequence drives the screws and hands the part to the put-down.
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_tweens.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/doll/screw_fitting_scene.h"

namespace pm {

namespace {
constexpr float kTurnSeconds = 0.4f;
constexpr float kTurnBackSeconds = 1;
// Put-down heights: the limbs back at their pick-up height, the bodies and the neck at their own.
constexpr float kLimbDownY = 2.21f;
constexpr float kBodyDownY = 3.24f;
constexpr float kNeckDownY = 2.56f;
}  // namespace

// ---- Building blocks ----------------------------------------------------------------------------

std::vector<SpriteRenderer*> ScrewFittingScene::collectHoles() const {
    std::vector<SpriteRenderer*> holes;
    if (!currentItemOfProcess) return holes;
    for (const auto& place : currentItemOfProcess->children()) {
        GameObject* hole = place->findChild("Hole");
        holes.push_back(hole ? hole->getComponent<SpriteRenderer>() : nullptr);
    }
    return holes;
}

std::vector<GameObject*> ScrewFittingScene::collectScrews() const {
    std::vector<GameObject*> screws;
    if (!currentItemOfProcess) return screws;
    for (const auto& place : currentItemOfProcess->children()) screws.push_back(place->findChild("Screw"));
    return screws;
}

// A joint place the scene left out is skipped, silently: the sequence keeps its timing and still ends.
void ScrewFittingScene::drill(const std::vector<SpriteRenderer*>& holes, std::size_t k, float seconds) {
    if (k >= holes.size() || !holes[k]) return;
    SpriteRenderer* hole = holes[k];
    sound::loop(DrillSound);
    // Each drill stops the loop as it ends, even when the next one has already started it again.
    tween::color(*hole, Color::white(), seconds).onComplete([] { sound::stopLoop(); });
}

void ScrewFittingScene::screw(const std::vector<GameObject*>& screws, std::size_t k, float seconds) {
    if (k >= screws.size() || !screws[k]) return;
    sound::loop(DrillSound);
    tween::scaleX(screws[k]->transform(), 1, seconds).onComplete([] { sound::stopLoop(); });
}

void ScrewFittingScene::turnTo(float angle) {
    if (currentItemOfProcess) tween::rotate(currentItemOfProcess->transform(), {0, 0, angle}, kTurnSeconds);
}

void ScrewFittingScene::localTurnTo(float angle) {
    if (currentItemOfProcess)
        tween::localRotate(currentItemOfProcess->transform(), {0, 0, angle}, kTurnSeconds);
}

void ScrewFittingScene::turnBack() {
    if (currentItemOfProcess) tween::rotate(currentItemOfProcess->transform(), {0, 0, 0}, kTurnBackSeconds);
}

// The drilled side now faces the nail machine, and the child may tap it.
void ScrewFittingScene::handOver(HandOver how) {
    Vec3& scale = pickingMachine->transform().localScale;
    scale = {how == HandOver::Flipping ? -scale.x : -1.0f, 1, 1};
    showHintAtNailMachine();
    stop = false;
}

// ---- The arms and thighs: one hole, one screw; the same for the first and the second ------------

Task ScrewFittingScene::armOrThighHoles() {
    auto holes = collectHoles();
    co_await wait(0.25);
    drill(holes, 0, 1);
    co_await wait(1.25);
    handOver(HandOver::Flipping);
}

Task ScrewFittingScene::armOrThighScrews() {
    auto screws = collectScrews();
    co_await wait(0.25);
    screw(screws, 0, 0.7f);
    co_await wait(1);
    PutTheCurrentItemDown(kLimbDownY);
}

Task ScrewFittingScene::HoleInTheLeftArm() {
    return armOrThighHoles();
}
Task ScrewFittingScene::ScrewInTheLeftArm() {
    return armOrThighScrews();
}
Task ScrewFittingScene::HoleInTheLeftTigh() {
    return armOrThighHoles();
}
Task ScrewFittingScene::ScrewInTheLeftTigh() {
    return armOrThighScrews();
}

// ---- The lower body: three holes, the screws in the order 1, 2, 0 -------------------------------

Task ScrewFittingScene::HoleInTheLowerBody() {
    auto holes = collectHoles();
    co_await wait(0.15);
    drill(holes, 0, 0.25f);
    co_await wait(0.25);
    turnTo(103.81f);
    co_await wait(0.6);
    drill(holes, 1, 0.4f);
    co_await wait(0.4);
    drill(holes, 2, 0.4f);
    co_await wait(1.25);
    handOver(HandOver::Mirrored);
}

Task ScrewFittingScene::ScrewInTheLowerBody() {
    auto screws = collectScrews();
    co_await wait(0.2);
    screw(screws, 1, 0.16f);
    co_await wait(1);
    screw(screws, 2, 0.7f);
    co_await wait(0.9);
    localTurnTo(-74.7f);
    co_await wait(0.2);
    screw(screws, 0, 0.7f);
    co_await wait(1);
    turnBack();
    PutTheCurrentItemDown(kBodyDownY);
}

// ---- The neck: one hole, one screw; the nail machine may be tapped while the hole still fades in --

Task ScrewFittingScene::HoleInTheNeck() {
    auto holes = collectHoles();
    co_await wait(0.3);
    drill(holes, 0, 1);
    co_await wait(0.85);
    handOver(HandOver::Mirrored);
}

Task ScrewFittingScene::ScrewInTheNeck() {
    auto screws = collectScrews();
    co_await wait(0.3);
    screw(screws, 0, 0.7f);
    co_await wait(0.85);
    turnBack();
    PutTheCurrentItemDown(kNeckDownY);
}

// ---- The upper body: three holes with two turns, the screws in the order 2, 1, 0 ----------------

Task ScrewFittingScene::HoleInTheUpperBody() {
    auto holes = collectHoles();
    co_await wait(0.2);
    drill(holes, 0, 0.9f);
    co_await wait(0.4);
    turnTo(-55.79f);
    co_await wait(0.4);
    drill(holes, 1, 0.7f);
    co_await wait(0.3);
    turnTo(-141.39f);
    co_await wait(0.2);
    drill(holes, 2, 0.4f);
    co_await wait(1.25);
    handOver(HandOver::Mirrored);
}

Task ScrewFittingScene::ScrewInTheUpperBody() {
    auto screws = collectScrews();
    co_await wait(0.2);
    screw(screws, 2, 0.3f);
    co_await wait(1);
    localTurnTo(-67.63f);
    co_await wait(0.2);
    screw(screws, 1, 0.3f);
    co_await wait(1);
    localTurnTo(33.6f);
    co_await wait(0.2);
    screw(screws, 0, 0.3f);
    co_await wait(1);
    co_await wait(1);
    turnBack();
    PutTheCurrentItemDown(kBodyDownY);
}

}  // namespace pm
