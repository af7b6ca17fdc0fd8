/*
 * Asks for the advertising choice when none is stored and starts the ads once there is one. Accept
 * and Decline differ only in the stored value, 1 or 0; both close the panel and initialise the
 * ads. The privacy panel opens and closes separately and leaves the stored choice alone.
 */
#include "shell/concent_and_policy.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "shell/back_key_panels.h"
#include "shell/mob_ads_network.h"

namespace pm {

namespace {
void initializeAds() {
    if (auto* ads = MobAdsNetwork::instance()) ads->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::wire(Wiring& w) {
    w.object("consentPanel", consentPanel);
    w.object("privacyPanel", privacyPanel);
    w.method("Accept", [this] { Accept(); });
    w.method("Decline", [this] { Decline(); });
    w.method("ShowPrivacy", [this] { ShowPrivacy(); });
    w.method("PrivacyOkay", [this] { PrivacyOkay(); });
    w.method("ShowConsent", [this] { ShowConsent(); });
}

void ConcentAndPolicy::start() {
    // Only the key's presence counts, so a stored 0 is an answer too and the question stays
    // closed.
    if (prefs::hasKey("ConsentSet")) {
        initializeAds();
        if (consentPanel) consentPanel->setActive(false);
    } else if (consentPanel) {
        consentPanel->setActive(true);
    }
    if (privacyPanel) BackKeyPanels::add(*this, *privacyPanel, [this] { PrivacyOkay(); });
}

void ConcentAndPolicy::update() {
    // The result is not needed, because this script has no dialog to hold back. The call matters
    // for its effect of closing open panels on a press.
    BackKeyPanels::holdBack(engine().input, engine().time.frameCount);
}

void ConcentAndPolicy::Accept() {
    // Stored before the ads start, so the choice is already in place during initialisation.
    prefs::setInt("ConsentSet", 1);
    if (consentPanel) consentPanel->setActive(false);
    initializeAds();
}

void ConcentAndPolicy::Decline() {
    prefs::setInt("ConsentSet", 0);
    if (consentPanel) consentPanel->setActive(false);
    initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
    if (privacyPanel) privacyPanel->setActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
    if (privacyPanel) privacyPanel->setActive(false);
}

void ConcentAndPolicy::ShowConsent() {
    if (consentPanel) consentPanel->setActive(true);
}

}  // namespace pm
