/*
 * Runs the menu in two states, told apart by the saved Privacy value. At 1 the card is hidden,
 * advertising is started and the exit dialog may answer the back key; otherwise the card is shown
 * and that dialog stays shut. acceptTerms makes the step from the second state to the first, and
 * okBtn reaches it only through the parental gate. privacyBtn and closeTerms open and close the
 * terms without touching the saved value.
 */
#include "shell/main_scene.h"

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "shell/back_key_panels.h"
#include "shell/exit_pop_up.h"
#include "shell/mob_ads_network.h"
#include "shell/parental_gate.h"
#include "shell/sound_manager.h"
#include "shell/splash_script.h"

namespace pm {

void MainScene::wire(Wiring& w) {
    w.object("truck", truck);
    w.object("privacyBtnCheck", privacyBtnCheck);
    w.object("okBtnCheck", okBtnCheck);
    w.object("exitdialog", exitdialog);
    w.asset("welcomeNote", welcomeNote);
    w.method("RateUsButton", [this] { RateUsButton(); });
    w.method("okBtn", [this] { okBtn(); });
    w.method("privacyBtn", [this] { privacyBtn(); });
    w.method("showBannerAd", [this] { showBannerAd(); });
}

void MainScene::start() {
    // No consent is written here: until a grown-up chooses, requests are not personalised.
    sound::effect(welcomeNote);
    if (GameObject* bg = findObjectNamed("BgSound"))
        if (auto* source = bg->getComponent<AudioSource>(); source && !source->isPlaying()) source->play();
    if (prefs::getInt("Privacy") == 1) {
        // The facade outlives the scene, so on a later visit to the menu it may be initialised
        // already.
        if (auto* ads = MobAdsNetwork::instance(); ads && !ads->initialized) ads->InitializeAds();
        if (privacyBtnCheck) privacyBtnCheck->setActive(false);
        ExitPopUp::exitcheck = true;
        // The banner is asked for half a second later; showBanner does nothing if no banner is
        // held by then.
        startSequence(bannerAfterDelay());
    } else {
        if (privacyBtnCheck) privacyBtnCheck->setActive(true);
        ExitPopUp::exitcheck = false;
    }
    if (okBtnCheck) BackKeyPanels::add(*this, *okBtnCheck, [this] { closeTerms(); });
}

void MainScene::update() {
    // While the terms are open the exit dialog is off, so the menu answers the back key itself.
    BackKeyPanels::holdBack(engine().input, engine().time.frameCount);
}

Task MainScene::bannerAfterDelay() {
    co_await wait(0.5);
    showBannerAd();
}

void MainScene::showBannerAd() {
    if (auto* ads = MobAdsNetwork::instance()) ads->showBanner();
}

void MainScene::RateUsButton() {
    ParentalGate::ask([] {
        if (auto* ads = MobAdsNetwork::instance()) ads->RateUs();
    });
}

void MainScene::enableExitDialog(bool on) {
    // Switches only the ExitPopUp component; the exitdialog object keeps its own active state.
    if (exitdialog)
        if (auto* exit = exitdialog->getComponent<ExitPopUp>()) exit->setEnabled(on);
}

void MainScene::privacyBtn() {
    if (okBtnCheck) okBtnCheck->setActive(true);
    if (privacyBtnCheck) privacyBtnCheck->setActive(true);
    enableExitDialog(false);
}

void MainScene::closeTerms() {
    if (okBtnCheck) okBtnCheck->setActive(false);
    enableExitDialog(true);
}

void MainScene::okBtn() {
    // Only a grown-up may accept the terms (and with them start advertising).
    ParentalGate::ask([this] { acceptTerms(); });
}

void MainScene::acceptTerms() {
    // Saved before InitializeAds, which reads Privacy back and stops unless it is 1.
    prefs::setInt("Privacy", 1);
    if (auto* ads = MobAdsNetwork::instance(); ads && !ads->initialized) ads->InitializeAds();
    ExitPopUp::exitcheck = true;
    if (okBtnCheck) okBtnCheck->setActive(false);
    if (privacyBtnCheck) privacyBtnCheck->setActive(false);
    enableExitDialog(true);
}

}  // namespace pm
