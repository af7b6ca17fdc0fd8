// The screen that stands in for a scene that cannot be loaded (a damaged or missing file): a calm card
// with the way home, instead of a frozen loading screen. The reason goes to the log in one line.
//
//     engine.scenes.setLoader(showingLoadFailures(loadSceneFile));
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene_manager.h"

namespace pm {

inline const char* kSceneLoadFailed = "SceneLoadFailed";

class SceneLoadFailed final : public Cloneable<SceneLoadFailed, Behaviour> {
  public:
    // The scene that could not be loaded, and the first problem found in it (for the autoplay's verdict).
    static std::string failedScene;
    static std::string reason;

    void wire(Wiring& w) override;
    void update() override;  // the back key leads home too
    // Goes to the main menu through the loading screen, as every other way home does.
    void BackToMenu();

  private:
    bool leaving_ = false;
};

// A loader that, when `load` fails, logs one line naming the scene and its first problem and gives the
// failure screen in its place. Only when that screen cannot be loaded either does the load fail.
SceneManager::Loader showingLoadFailures(SceneManager::Loader load);

}  // namespace pm
