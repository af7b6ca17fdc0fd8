/*
 * Runs the mould strip: start restores its page and greys the used moulds, the arrow methods slide
 * it through page, and selectItemAt ends the visit by storing the choice and starting NextScene.
 * The strip's local x is the shared state, as the arrows, the page limits and the remembered
 * position are all worked out from it. Once chosen_ is set, paging and choosing are both refused.
 */
#include "stations/plastic/mold_selection_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "shell/loading_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"

namespace pm {

void MoldSelectionScene::wire(Wiring& w) {
    w.object("mainContainTransform", strip_);
    w.components("arrayOfButtons", arrayOfButtons);
    w.object("nextButton", nextButton);
    w.component("hitPS", hitPS);
    w.component("rightArrow", rightArrow);
    w.component("leftArrow", leftArrow);
    // hitPS is left out because selectItemAt checks it for null; the arrows, the strip and the
    // next button are used unchecked.
    w.require({"mainContainTransform", "arrayOfButtons", "nextButton", "rightArrow", "leftArrow"});
    w.method("MoveTheMainContianerRight", [this] { MoveTheMainContianerRight(*rightArrow); });
    w.method("MoveTheMainContianerLeft", [this] { MoveTheMainContianerLeft(*leftArrow); });
    w.method("selectItemAt", [this](int x) { selectItemAt(x); });
}

void MoldSelectionScene::start() {
    myCamera = Camera::main();
    mainContainTransform = &strip_->transform();
    // Must come before greyArrowsAtTheEnds below, which judges the ends by this position.
    mainContainTransform->localPosition = lastPosition;
    int count = 0;
    for (std::size_t i = 0; i < arrayOfButtons.size(); ++i) {
        Button* b = arrayOfButtons[i];
        if (!b || prefs::getInt(filledKey(static_cast<int>(i))) != 1) continue;
        b->interactable = false;
        if (auto* a = b->gameObject().getComponent<Animator>()) a->setEnabled(false);
        ++count;
    }
    // A null button is skipped above and never counted, so a single one keeps this from being
    // reached. The buttons greyed in the loop stay greyed for this visit; only the saved marks are
    // cleared.
    if (count >= static_cast<int>(arrayOfButtons.size())) {
        // Every mould has been used: start over next time, and go on from here through next.
        for (std::size_t i = 0; i < arrayOfButtons.size(); ++i)
            prefs::setInt(filledKey(static_cast<int>(i)), 0);
        lastPosition = kFirstPage;
        nextButton->setActive(true);
    }
    greyArrowsAtTheEnds();
    if (auto* ads = MobAdsNetwork::instance()) ads->HideBanner();
}

// The pressed arrow stays off for the second the slide takes, and the completion then decides from
// the place reached whether it opens again.
void MoldSelectionScene::page(Button& arrow, Button& opposite, float by) {
    arrow.interactable = false;
    opposite.interactable = true;  // the strip leaves that end: the way back is open at once
    tween::localMoveX(*mainContainTransform, mainContainTransform->localPosition.x + by, 1.0f)
        .onComplete([this] { greyArrowsAtTheEnds(); });
}

// The pages lie at x 433, 3 and -427. At 433 only the left arrow answers, at 3 both do, at -427
// only the right one.
void MoldSelectionScene::greyArrowsAtTheEnds() {
    const float x = mainContainTransform->localPosition.x;
    rightArrow->interactable = x < kFirstPage.x;
    leftArrow->interactable = x > kLastPageX;
}

// With x at 100, (433 - 100) / 430 is about 0.77 and rounds to page 1, which gives 433 - 430 = 3.
// The clamp keeps the result between page 0 and page 2.
Vec3 MoldSelectionScene::nearestPage() const {
    const float pages = (kFirstPage.x - kLastPageX) / kPageStep;
    const float k = std::clamp(std::round((kFirstPage.x - mainContainTransform->localPosition.x) / kPageStep),
                               0.0f, pages);
    Vec3 p = mainContainTransform->localPosition;
    p.x = kFirstPage.x - k * kPageStep;
    return p;
}

void MoldSelectionScene::MoveTheMainContianerRight(Button& x) {
    if (chosen_) return;
    if (mainContainTransform->localPosition.x < kFirstPage.x) page(x, *leftArrow, kPageStep);
}

void MoldSelectionScene::MoveTheMainContianerLeft(Button& x) {
    if (chosen_) return;
    if (mainContainTransform->localPosition.x > kLastPageX) page(x, *rightArrow, -kPageStep);
}

// x is stored unchanged as the index of the mould's first part, so the button of mould 2 has to
// pass 6, not 2. The slide is killed before nearestPage reads the strip, so the page remembered is
// the one nearest to where it stopped.
void MoldSelectionScene::selectItemAt(int x) {
    if (chosen_) return;
    chosen_ = true;
    // The zoom goes where the child tapped: the strip stops there, and the arrows leave the screen.
    tween::kill(*mainContainTransform);
    rightArrow->gameObject().setActive(false);
    leftArrow->gameObject().setActive(false);
    selectedItemToFill = x;
    Vec2 s = engine().input.position();
    Vec3 p = myCamera ? myCamera->screenToWorld({s.x, s.y, 0}) : Vec3{};
    if (hitPS) {
        hitPS->transform().setPosition({p.x, p.y, 0});
        hitPS->play();
    }
    sound::hit();
    lastPosition = nearestPage();
    if (myCamera) {
        tween::move(myCamera->transform(), {p.x, p.y, 0}, 1.0f);
        tween::orthoSize(*myCamera, 1, 1.0f);
    }
    startSequence(NextScene());
}

// Without a fader the load still waits 0.8 seconds. The wait is in real time, so a changed game
// time scale doesn't stretch it.
Task MoldSelectionScene::NextScene() {
    ScreenFader* fader = ScreenFader::instance();
    float wait = fader ? fader->FadingSpeed : 0.8f;
    if (fader) fader->FadingDirection = 1;
    co_await waitRealtime(wait);
    LoadingScene::LoadScene(kMouldFillingScene);
}

}  // namespace pm
