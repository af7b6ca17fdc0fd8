/*
 * Lets a grown-up change the stored choices from a panel that belongs to the consent component.
 * Open() passes through the grown-ups' gate before showing that panel, and the scene's buttons
 * then reach the other methods by the names given in wire(). The toggles keep no state of their
 * own: refresh() reads the settings back and picks the sprites, after each toggle and once a
 * frame. Resetting takes two steps, AskReset() and then ConfirmReset().
 */
#include "shell/parents_corner.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "shell/audio_settings.h"
#include "shell/back_key_panels.h"
#include "shell/concent_and_policy.h"
#include "shell/parental_gate.h"
#include "shell/progress.h"

namespace pm {

namespace {

void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// A choice never made counts as no: without the key, or with any value but 1, the toggle shows
// off.
bool personalised() {
    return prefs::hasKey("ConsentSet") && prefs::getInt("ConsentSet") == 1;
}

}  // namespace

void ParentsCorner::wire(Wiring& w) {
    w.component("consent", consent);
    w.object("musicToggle", musicToggle);
    w.object("soundsToggle", soundsToggle);
    w.object("adsToggle", adsToggle);
    w.object("privacyText", privacyText);
    w.object("resetConfirm", resetConfirm);
    w.asset("toggleOn", toggleOn);
    w.asset("toggleOff", toggleOff);
    // The privacy text and the reset question are not in this list, so the code below has to cope
    // with either being null.
    w.require({"consent", "musicToggle", "soundsToggle", "adsToggle", "toggleOn", "toggleOff"});
    w.method("Open", [this] { Open(); });
    w.method("Close", [this] { Close(); });
    w.method("ToggleMusic", [this] { ToggleMusic(); });
    w.method("ToggleSounds", [this] { ToggleSounds(); });
    w.method("ToggleAds", [this] { ToggleAds(); });
    w.method("ShowPrivacyText", [this] { ShowPrivacyText(); });
    w.method("HidePrivacyText", [this] { HidePrivacyText(); });
    w.method("AskReset", [this] { AskReset(); });
    w.method("ConfirmReset", [this] { ConfirmReset(); });
    w.method("CancelReset", [this] { CancelReset(); });
}

// Reads the panel itself instead of a flag, so it also holds when the consent component shows or
// hides the panel. A hidden parent counts as closed.
bool ParentsCorner::isOpen() const {
    return consent && consent->privacyPanel && consent->privacyPanel->activeInHierarchy();
}

void ParentsCorner::start() {
    // The back key puts a second question away as it does the corner.
    if (resetConfirm) BackKeyPanels::add(*this, *resetConfirm, [this] { CancelReset(); });
    if (privacyText) BackKeyPanels::add(*this, *privacyText, [this] { HidePrivacyText(); });
    refresh();
}

void ParentsCorner::update() {
    // The consent question may answer while the corner is open: the toggle follows it.
    refresh();
}

void ParentsCorner::Open() {
    // The gate is asked here and not again by the toggles or the reset. If it is not passed the
    // lambda never runs and the corner stays as it was.
    ParentalGate::ask([this] {
        // Puts away whatever was left up last time, so the corner does not open on an old reset
        // question.
        setActive(privacyText, false);
        setActive(resetConfirm, false);
        if (consent) consent->ShowPrivacy();
        refresh();
    });
}

// Hides the inner panels too, then leaves closing the corner's own panel to the consent component.
void ParentsCorner::Close() {
    setActive(privacyText, false);
    setActive(resetConfirm, false);
    if (consent) consent->PrivacyOkay();
}

void ParentsCorner::refresh() {
    auto show = [this](GameObject* toggle, bool on) {
        // A toggle that is missing or has no Image is skipped; the setting behind it still works.
        if (auto* im = toggle ? toggle->getComponent<Image>() : nullptr)
            im->sprite = on ? toggleOn : toggleOff;
    };
    show(musicToggle, audio_settings::musicOn());
    show(soundsToggle, audio_settings::soundsOn());
    show(adsToggle, personalised());
}

void ParentsCorner::ToggleMusic() {
    audio_settings::setMusicOn(!audio_settings::musicOn());
    refresh();
}

void ParentsCorner::ToggleSounds() {
    audio_settings::setSoundsOn(!audio_settings::soundsOn());
    refresh();
}

void ParentsCorner::ToggleAds() {
    // The new choice goes through the consent component, not straight into the preferences. With
    // ConsentSet at 1 this declines; with any other value, or none, it accepts. refresh() then
    // shows what was really stored.
    if (consent) personalised() ? consent->Decline() : consent->Accept();
    refresh();
}

void ParentsCorner::ShowPrivacyText() {
    setActive(privacyText, true);
}

void ParentsCorner::HidePrivacyText() {
    setActive(privacyText, false);
}

void ParentsCorner::AskReset() {
    setActive(resetConfirm, true);
}

void ParentsCorner::ConfirmReset() {
    // Clears the stored progress keys and the in-memory state together; until this call the reset
    // question has changed nothing.
    progress::reset();
    setActive(resetConfirm, false);
}

void ParentsCorner::CancelReset() {
    setActive(resetConfirm, false);
}

}  // namespace pm
