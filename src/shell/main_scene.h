// The main menu: greets the player, starts the background music, shows the privacy terms' card until a
// grown-up accepts them behind the grown-ups' gate and, once they are accepted, starts advertising and
// shows the banner.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pm {

class MainScene final : public Cloneable<MainScene, Behaviour> {
  public:
    GameObject* truck = nullptr;  // part of the menu's settings; the menu itself never moves it
    GameObject* privacyBtnCheck = nullptr;
    GameObject* okBtnCheck = nullptr;
    GameObject* exitdialog = nullptr;
    AudioClipRef welcomeNote;

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

    void RateUsButton();
    void okBtn();
    void privacyBtn();
    void showBannerAd();

  private:
    Task bannerAfterDelay();
    void acceptTerms();
    // The back key puts the terms away unread, and gives the back key to the exit dialog again.
    void closeTerms();
    void enableExitDialog(bool on);
};

}  // namespace pm
