// SDL's side of a run: the subsystems the game uses (video and events; never joystick, haptic or game
// controller — audio is the mixer's), and the translation of SDL events into the engine's terms: the
// primary pointer (left mouse button or the first finger) in y-up pixels, the back key (Escape or the
// platform back button), pausing while the app is in the background, F11 for full screen, quitting
// when the window closes.
#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;

namespace pm {

class Engine;
class RenderTarget;

class FrontEnd {
  public:
    // `video` false (headless) starts only the event queue.
    explicit FrontEnd(bool video);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    bool ok() const { return ok_; }

    // Reads every pending event. Pointer and back key go to engine.input; focus and background
    // changes set engine.time.paused.
    void pumpEvents(Engine& engine, RenderTarget& target);
    // One event (tests feed synthetic ones).
    void handle(const SDL_Event& e, Engine& engine, RenderTarget& target);

    bool quitRequested() const { return quit_; }
    bool paused() const { return focusLost_ || minimised_ || background_; }

    // Called with true when the game goes to the background, false when it is back (the mixer pauses
    // and resumes here).
    std::function<void(bool paused)> onPause;

  private:
    void updatePause(Engine& engine);

    std::uint32_t started_ = 0;
    bool ok_ = false;
    bool quit_ = false;
    bool focusLost_ = false, minimised_ = false, background_ = false;
    bool wasPaused_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace pm
