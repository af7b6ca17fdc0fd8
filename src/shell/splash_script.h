// The splash: switches the logo animation on, keeps the "BgMusic" object alive for the run, and
// after 2.5 s of game time opens the main menu directly (never through the loading screen).
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class SplashScript final : public Cloneable<SplashScript, Behaviour> {
  public:
    GameObject* companyLogo = nullptr;

    // The kept background music object; empty at program start and once it is gone.
    static GameObject* bgMusic();

    void start() override;
    void wire(Wiring& w) override;

  private:
    Task openMainMenu();
    static constexpr double kWarmMenuAfter = 0.3;  // seconds of splash before the menu is read
};

// The active object named `name` in the active scene or the keep-alive set, searched depth-first.
GameObject* findObjectNamed(std::string_view name);

}  // namespace pm
