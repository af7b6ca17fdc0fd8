// The loading screen that stands between any two scenes: it fills its bar at 0.6 bar lengths a
// second, may ask for an interstitial on the way, and then loads the scene that SceneNumber names.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace pm {

class Image;
class Text;

class LoadingScene final : public Cloneable<LoadingScene, Behaviour> {
  public:
    Image* LoadingBar = nullptr;
    float LoadingTime = 0.6f;
    bool barFilled = false;
    Text* percentageText = nullptr;
    bool interstitialLoaded = false;

    // The scene number to load next: the only state that passes from the caller to this screen.
    static int SceneNumber;
    static bool showVideoAd;  // kept for the settings that name it; nothing reads it

    // Stores the number and switches to the loading screen (at the next frame boundary).
    static void LoadScene(int sceneNumber);

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

  private:
    void LoadTheDesiredScene();
    void warmNextScene();
    bool warmed_ = false;
    int framesShown_ = 0;
};

// "Loading: 35%" for a fill of 0.35: the fill in per cent, rounded to a whole number.
std::string loadingText(float fillAmount);

}  // namespace pm
