/*
 * Opens the exit dialog on the back key and closes it again. update shows the dialog and hides the
 * main page's objects, NoButton reverses that, and YesButton passes quitting to the parental gate.
 * The wired objects may be null, and each use checks for it.
 */
#include "shell/exit_pop_up.h"

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "shell/back_key_panels.h"
#include "shell/parental_gate.h"

namespace pm {

bool ExitPopUp::exitcheck = false;

namespace {
void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void ExitPopUp::wire(Wiring& w) {
    w.object("ExitPopBg", ExitPopBg);
    w.object("playOfMainPage", playOfMainPage);
    w.object("rateOfMainPage", rateOfMainPage);
    w.object("blackTexture", blackTexture);
    w.object("privacyBtnCheck", privacyBtnCheck);
    w.component("buttonAudioSource", buttonAudioSource);
    w.asset("buttonClickSound", buttonClickSound);
    w.method("YesButton", [this] { YesButton(); });
    w.method("NoButton", [this] { NoButton(); });
}

void ExitPopUp::start() {
    setActive(ExitPopBg, false);
    setActive(blackTexture, false);
}

void ExitPopUp::update() {
    // Asked first in each frame, whatever exitcheck says, because this call is also what closes
    // the open panels.
    if (BackKeyPanels::holdBack(engine().input, engine().time.frameCount)) return;
    // The key is tested as held, so the activeSelf test is what stops a long press from running
    // the steps below again; a second run would find the card hidden and lose cardWasShown_.
    if (!exitcheck || !engine().input.backHeld() || !ExitPopBg || ExitPopBg->activeSelf()) return;
    logLine("Exit Button Pressed");
    setActive(ExitPopBg, true);
    setActive(blackTexture, true);
    setActive(playOfMainPage, false);
    setActive(rateOfMainPage, false);
    // Read before the next line hides the card, so that NoButton brings back only a card that was
    // showing.
    cardWasShown_ = privacyBtnCheck && privacyBtnCheck->activeSelf();
    setActive(privacyBtnCheck, false);
}

void ExitPopUp::click() {
    if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(buttonClickSound, 1.0f);
}

void ExitPopUp::YesButton() {
    click();
    // Quitting is a grown-up's choice; a child's tap leaves the dialog open.
    ParentalGate::ask([] { Application::quit(); });
}

void ExitPopUp::NoButton() {
    click();
    setActive(ExitPopBg, false);
    setActive(blackTexture, false);
    setActive(playOfMainPage, true);
    setActive(rateOfMainPage, true);
    if (cardWasShown_) setActive(privacyBtnCheck, true);
    cardWasShown_ = false;
}

}  // namespace pm
