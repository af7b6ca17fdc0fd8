#include "shell/loading_screen_ahead.h"

#include <string>

#include "platform/assets/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/sdl_renderer.h"
#include "shell/scene_table.h"

namespace pm {

namespace {

// A station's way out is on screen: the loading screen is next.
bool leavingSoon(const GameObject& o) {
    if (!o.activeSelf()) return false;
    if (o.name == LoadingScreenAhead::kNextButtonName) return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (leavingSoon(*o.child(i))) return true;
    return false;
}

}  // namespace

LoadingScreenAhead::LoadingScreenAhead() = default;
LoadingScreenAhead::~LoadingScreenAhead() = default;

void LoadingScreenAhead::afterFrame(SdlRenderer& renderer, SceneManager& scenes) {
    Scene* active = scenes.activeScene();
    if (active != scene_) {  // the loading screen stands between any two scenes, so none is missed
        scene_ = active;
        frames_ = 0;
        prepared_ = false;
    }
    ++frames_;
    if (!active || prepared_ || unreadable_) return;
    if (active->name() == kLoadingScene || active->name() == kSplashScene) return;
    // Not before the way out shows: the screen's art held through a whole station costs some 20 MiB
    // at 1080p. And the scene's own art first: it is what the child sees now.
    if (!leavingSoon(active->root())) return;
    if (renderer.preparing() && frames_ < kMostFramesToWait) return;
    prepared_ = true;
    if (!screen_) {
        std::string errors;
        screen_ = loadSceneFile(kLoadingScene, errors);
        if (!screen_) {
            unreadable_ = true;  // the switch itself reports it
            return;
        }
    }
    // Its objects exist beside the station's, so its root is on only while its art is asked for: the
    // first active camera is the one that draws (and zooms), and this one was made before the next
    // station's.
    screen_->root().setActive(true);
    renderer.prepare(*screen_);
    screen_->root().setActive(false);
}

}  // namespace pm
