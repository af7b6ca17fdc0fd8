// The exit dialog: the back key opens it once the privacy terms are accepted; yes quits, no closes it.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pm {

class AudioSource;

class ExitPopUp final : public Cloneable<ExitPopUp, Behaviour> {
  public:
    GameObject* ExitPopBg = nullptr;
    GameObject* playOfMainPage = nullptr;  // optional
    GameObject* rateOfMainPage = nullptr;  // optional
    GameObject* blackTexture = nullptr;
    GameObject* privacyBtnCheck = nullptr;
    AudioSource* buttonAudioSource = nullptr;
    AudioClipRef buttonClickSound;

    // The back key opens the dialog only while this is set; shared by every dialog, for the run.
    static bool exitcheck;

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

    void YesButton();
    void NoButton();

  private:
    void click();

    // The privacy card is shown only while the terms wait for acceptance; no puts it back only if the
    // dialog hid it.
    bool cardWasShown_ = false;
};

}  // namespace pm
