// The parents' corner, behind the grown-ups' gate: music and sounds on or off, personalised
// advertising on or off (the consent panel's two choices), the privacy text, and resetting the
// game's own progress after a second confirmation. Every setting is stored at once and holds at
// once. It sits on the panel it shows, beside the consent panel (ConcentAndPolicy) whose choices and
// privacy panel it uses.
#pragma once

#include "platform/assets/sprite.h"
#include "platform/core/behaviour.h"

namespace pm {

class ConcentAndPolicy;

class ParentsCorner final : public Cloneable<ParentsCorner, Behaviour> {
  public:
    ConcentAndPolicy* consent = nullptr;  // its privacy panel is the corner itself
    GameObject* musicToggle = nullptr;    // each toggle: an Image that shows on or off, and a Button
    GameObject* soundsToggle = nullptr;
    GameObject* adsToggle = nullptr;
    GameObject* privacyText = nullptr;
    GameObject* resetConfirm = nullptr;
    SpriteRef toggleOn;
    SpriteRef toggleOff;

    // The menu's grown-ups' button: opens the corner once the gate is passed.
    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSounds();
    void ToggleAds();
    void ShowPrivacyText();
    void HidePrivacyText();
    void AskReset();
    void ConfirmReset();
    void CancelReset();

    bool isOpen() const;

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

  private:
    void refresh();
};

}  // namespace pm
