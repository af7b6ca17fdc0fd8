/*
 * Turns a press, whether it comes from the Button on the same object or through the wired method
 * GoToNextScene, into one timed departure. GoToNextScene does the immediate work and starts the
 * NextScene sequence, which waits out the fade before it hands sceneNumber to LoadingScene.
 */
#include "shell/go_to_next_scene_script.h"

#include "platform/core/game_object.h"
#include "platform/core/wiring.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/button.h"
#include "shell/loading_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/scene_table.h"
#include "shell/screen_fader.h"

namespace pm {

void GoToNextSceneScript::wire(Wiring& w) {
    w.number("sceneNumber", sceneNumber);
    if (!sceneNameForNumber(sceneNumber))
        w.error("sceneNumber", "must be a number of the scene table, 0 to " +
                                   std::to_string(kLastStationNumber) + ", got " +
                                   std::to_string(sceneNumber));
    w.flag("showFirstInterstitial", showFirstInterstitial);
    w.flag("showSecondInterstitial", showSecondInterstitial);
    w.component("hit", hit);
    w.method("GoToNextScene", [this] { GoToNextScene(); });
}

void GoToNextSceneScript::start() {
    if (auto* button = gameObject().getComponent<Button>()) button->onClick.add([this] { GoToNextScene(); });
}

void GoToNextSceneScript::GoToNextScene() {
    // One press leaves once: a second tap during the fade must not stack another leaving sequence.
    if (leaving_) return;
    leaving_ = true;
    // Either flag is enough to ask, and both together still make a single request.
    if (showFirstInterstitial || showSecondInterstitial)
        if (auto* ads = MobAdsNetwork::instance()) ads->ShowInterstitial();
    if (hit) hit->play();
    startSequence(NextScene());
}

Task GoToNextSceneScript::NextScene() {
    ScreenFader* fader = ScreenFader::instance();
    // FadingSpeed doubles as the length of the wait; without a fader the press still leaves, after
    // 0.8.
    float wait = fader ? fader->FadingSpeed : 0.8f;
    if (fader) fader->FadingDirection = 1;
    co_await waitRealtime(wait);
    LoadingScene::LoadScene(sceneNumber);
}

}  // namespace pm
