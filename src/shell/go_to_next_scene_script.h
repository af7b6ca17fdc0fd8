// The next button of a station: a press may ask for an interstitial, plays its particle effect, fades
// the scene out, waits the fade in real time and goes to the loading screen with the button's scene
// number. It accepts nothing on the player's behalf: only a grown-up accepts the privacy terms.
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class ParticleEffect;

class GoToNextSceneScript final : public Cloneable<GoToNextSceneScript, Behaviour> {
  public:
    int sceneNumber = 0;
    bool showFirstInterstitial = false;
    bool showSecondInterstitial = false;
    ParticleEffect* hit = nullptr;

    void start() override;
    void wire(Wiring& w) override;
    void GoToNextScene();

  private:
    Task NextScene();
    bool leaving_ = false;
};

}  // namespace pm
