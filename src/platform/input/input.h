// One primary pointer and the back key. The front end (or a test) feeds raw events; beginFrame turns
// them into this frame's state. A press and its release never land in the same frame: the release
// waits one frame, so a quick tap is never mistaken for nothing.
#pragma once

#include <deque>

#include "platform/core/math.h"

namespace pm {

class Input {
  public:
    // Raw events, in pixels with the origin at the bottom-left and y up.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    void backDown();
    void backUp();

    // Applies the queued events to this frame's state.
    void beginFrame();

    // What the game sees; all false while something (a full-screen advertisement) has captured input.
    bool pressedThisFrame() const { return pressed_ && !captured_; }
    bool releasedThisFrame() const { return released_ && !captured_; }
    bool held() const { return held_ && !captured_; }
    Vec2 position() const { return position_; }
    bool backPressedThisFrame() const { return backPressed_ && !captured_; }
    bool backHeld() const { return backHeld_ && !captured_; }

    // The state before capture, for whatever holds the capture.
    bool rawPressed() const { return pressed_; }
    bool rawReleased() const { return released_; }
    bool rawHeld() const { return held_; }
    bool rawBackPressed() const { return backPressed_; }
    void setCaptured(bool on) { captured_ = on; }
    bool captured() const { return captured_; }

    // Forgets everything (the app lost focus: no stuck pointer when it comes back).
    void reset();

  private:
    enum class Kind { Down, Move, Up, BackDown, BackUp };
    struct Event {
        Kind kind;
        Vec2 at;
    };
    std::deque<Event> queue_;
    Vec2 position_;
    bool pressed_ = false, released_ = false, held_ = false;
    bool backPressed_ = false, backHeld_ = false;
    bool captured_ = false;
};

}  // namespace pm
