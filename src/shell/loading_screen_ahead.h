// The loading screen's art is made during the scene before it, so the frame that switches to it makes
// no raster and no large upload: a station prepares it once its next button shows (and its own art is
// ready). The screen is read from its file once a run, and stays switched off between preparations:
// nothing in it is ever a camera, a target or a drawable of the game.
#pragma once

#include <memory>

namespace pm {

class Scene;
class SceneManager;
class SdlRenderer;

class LoadingScreenAhead {
  public:
    LoadingScreenAhead();
    ~LoadingScreenAhead();
    LoadingScreenAhead(const LoadingScreenAhead&) = delete;
    LoadingScreenAhead& operator=(const LoadingScreenAhead&) = delete;

    // Once a frame, after it was drawn.
    void afterFrame(SdlRenderer& renderer, SceneManager& scenes);

    // The object that shows a station's way out (the NextButton prefab).
    static constexpr const char* kNextButtonName = "NextButton";
    // Past this many frames a scene's own art counts as ready even if some is still being made.
    static constexpr long kMostFramesToWait = 120;

  private:
    std::unique_ptr<Scene> screen_;  // the loading screen as its file has it, never shown
    bool unreadable_ = false;
    const Scene* scene_ = nullptr;  // the scene it was last looked at in
    long frames_ = 0;               // frames since that scene became active
    bool prepared_ = false;         // for that scene
};

}  // namespace pm
