#include "shell/rate_us.h"

#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "shell/mob_ads_network.h"
#include "shell/parental_gate.h"

namespace pm {

void RateUs::wire(Wiring& w) {
    w.object("rateUsBox", rateUsBox);
    w.object("nextBtn", nextBtn);
    w.method("BtnYes", [this] { BtnYes(); });
    w.method("BtnNo", [this] { BtnNo(); });
}

void RateUs::releaseNextButton() {
    if (!nextBtn) return;
    nextBtn->setActive(true);
    if (auto* button = nextBtn->getComponent<Button>()) button->interactable = true;
}

void RateUs::BtnYes() {
    // Agreeing opens the store, which leaves the game: a grown-up's call. Until the gate is passed
    // the prompt stays up, as if yes had not been pressed.
    ParentalGate::ask([this] { agreeToRate(); });
}

void RateUs::agreeToRate() {
    prefs::setInt("rated", 1);
    if (auto* ads = MobAdsNetwork::instance()) ads->RateUs();
    releaseNextButton();
    if (rateUsBox) rateUsBox->setActive(false);
}

void RateUs::BtnNo() {
    if (rateUsBox) rateUsBox->setActive(false);
    releaseNextButton();
}

}  // namespace pm
