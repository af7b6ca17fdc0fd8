#include "shell/loading_screen_ahead.h"

#include <string>

#include "platform/assets/scene_loader.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/sdl_renderer.h"
#include "shell/scene_table.h"

namespace pm {

LoadingScreenAhead::LoadingScreenAhead() = default;
LoadingScreenAhead::~LoadingScreenAhead() = default;

void LoadingScreenAhead::afterFrame(SdlRenderer& renderer, SceneManager& scenes) {
    const Scene* active = scenes.activeScene();
    if (active != scene_) {  // the loading screen stands between any two scenes, so none is missed
        scene_ = active;
        frames_ = 0;
        prepared_ = false;
    }
    ++frames_;
    if (!active || prepared_ || unreadable_) return;
    if (active->name() == kLoadingScene || active->name() == kSplashScene) return;
    // The scene's own art first: it is what the child sees now.
    if (frames_ < 2 || (renderer.preparing() && frames_ < kMostFramesToWait)) return;
    prepared_ = true;
    if (!screen_) {
        std::string errors;
        screen_ = loadSceneFile(kLoadingScene, errors);
        if (!screen_) {
            unreadable_ = true;  // the switch itself reports it
            return;
        }
    }
    renderer.prepare(*screen_);
}

}  // namespace pm
