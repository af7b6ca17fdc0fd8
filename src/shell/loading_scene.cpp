#include "shell/loading_scene.h"

#include <cmath>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/mob_ads_network.h"
#include "shell/scene_table.h"
#include "shell/screen_fader.h"

namespace pm {

int LoadingScene::SceneNumber = 0;
bool LoadingScene::showVideoAd = false;

std::string loadingText(float fillAmount) {
    // A fill of 0.348 gives 34.8, which rounds to 35.
    return "Loading: " + std::to_string(std::lround(fillAmount * 100.0f)) + "%";
}

void LoadingScene::LoadScene(int sceneNumber) {
    SceneNumber = sceneNumber;
    engine().scenes.loadScene("LoadingScene");
}

void LoadingScene::wire(Wiring& w) {
    w.component("LoadingBar", LoadingBar);
    w.component("percentageText", percentageText);
}

void LoadingScene::start() {
    if (LoadingBar) LoadingBar->setFillAmount(0);
    barFilled = false;
    LoadingTime = 0.6f;
    interstitialLoaded = false;
}

void LoadingScene::update() {
    if (!LoadingBar) return;
    float f = LoadingBar->fillAmount();
    if (f < 1) {
        LoadingBar->setFillAmount(f + LoadingTime * engine().time.delta);
        if (LoadingBar->fillAmount() * 100 >= 20 && !interstitialLoaded) {
            if (SceneNumber == 2) {
                logLine("Loading screen: asking for an interstitial on the way to scene 2");
                interstitialLoaded = true;
                if (auto* ads = MobAdsNetwork::instance()) ads->ShowInterstitial();
            } else if (SceneNumber == 7) {
                logLine("Loading screen: no interstitial on the way to scene 7");
                interstitialLoaded = true;
            }
        }
        // Not in the frame that switched here: reading the next scene's file for the first time takes
        // milliseconds, and that frame has the switch itself to do.
        if (!warmed_ && ++framesShown_ > 1) warmNextScene();
    } else if (!barFilled) {
        barFilled = true;
        if (auto* fader = ScreenFader::instance()) fader->FadingDirection = 1;
        LoadTheDesiredScene();
    }
    if (percentageText) percentageText->setText(loadingText(LoadingBar->fillAmount()));
}

void LoadingScene::LoadTheDesiredScene() {
    logLine(".....................Loading The Desired Scene.....................");
    if (auto name = sceneNameForNumber(SceneNumber)) {
        engine().scenes.loadScene(*name);
        return;
    }
    // A next button wired with a number the table does not have would leave the child at 100 % for
    // ever: say so, and go home instead.
    logLine("Loading screen: there is no scene number " + std::to_string(SceneNumber) +
            "; going to the main menu instead");
    SceneNumber = 0;
    engine().scenes.loadScene(*sceneNameForNumber(0));
}

void LoadingScene::warmNextScene() {
    // The bar's time is the natural moment to read the next scene's art, so its first frame never stalls.
    warmed_ = true;
    if (auto name = sceneNameForNumber(SceneNumber)) prewarmScene(*name);
}

}  // namespace pm
