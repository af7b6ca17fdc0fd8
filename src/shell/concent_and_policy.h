// The consent panel: the parent's choice of personalised advertising, and the privacy text.
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class ConcentAndPolicy final : public Cloneable<ConcentAndPolicy, Behaviour> {
  public:
    GameObject* consentPanel = nullptr;
    GameObject* privacyPanel = nullptr;

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();
    // Lets a parent change a stored choice: shows the consent question again.
    void ShowConsent();
};

}  // namespace pm
