#include "platform/input/input.h"

namespace pm {

void Input::pointerDown(float x, float y) {
    queue_.push_back({Kind::Down, {x, y}});
}
void Input::pointerMove(float x, float y) {
    queue_.push_back({Kind::Move, {x, y}});
}
void Input::pointerUp(float x, float y) {
    queue_.push_back({Kind::Up, {x, y}});
}
void Input::backDown() {
    queue_.push_back({Kind::BackDown, {}});
}
void Input::backUp() {
    queue_.push_back({Kind::BackUp, {}});
}

void Input::beginFrame() {
    pressed_ = released_ = backPressed_ = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        switch (e.kind) {
            case Kind::Down:
                if (held_ || released_) return;  // a second press waits for the next frame
                pressed_ = held_ = true;
                position_ = e.at;
                break;
            case Kind::Move:
                position_ = e.at;
                break;
            case Kind::Up:
                if (pressed_) return;  // the press owns this frame; the release comes next frame
                if (held_) released_ = true;
                held_ = false;
                position_ = e.at;
                break;
            case Kind::BackDown:
                if (!backHeld_) backPressed_ = true;
                backHeld_ = true;
                break;
            case Kind::BackUp:
                if (backPressed_) return;  // keep the back key visible for at least one frame
                backHeld_ = false;
                break;
        }
        queue_.pop_front();
    }
}

void Input::reset() {
    queue_.clear();
    pressed_ = released_ = held_ = backPressed_ = backHeld_ = false;
}

}  // namespace pm
