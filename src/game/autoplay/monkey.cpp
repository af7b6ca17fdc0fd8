/*
 * Plays at random by feeding engine.input one gesture at a time. Each frame either carries on the
 * gesture in progress or rolls for a new one, so a drag or hold spans many frames while a tap or
 * back key finishes in one.
 */
#include "game/autoplay/monkey.h"

#include "platform/app/engine.h"
#include "platform/core/screen.h"

namespace pm {

Vec2 Monkey::randomPoint() {
    return {random_.range(0.0f, static_cast<float>(Screen::width())),
            random_.range(0.0f, static_cast<float>(Screen::height()))};
}

void Monkey::beforeStep(Engine& engine, long) {
    Input& in = engine.input;
    if (gesture_ != Gesture::Idle) {
        if (--framesLeft_ > 0) {
            if (gesture_ == Gesture::Drag) {
                // With dragFrames_ at 5 the moves reach 0.2, 0.4, 0.6 and 0.8 of the way, and the
                // release on the fifth frame lands on to_ itself.
                float t = 1.0f - static_cast<float>(framesLeft_) / static_cast<float>(dragFrames_);
                Vec2 p{at_.x + (to_.x - at_.x) * t, at_.y + (to_.y - at_.y) * t};
                in.pointerMove(p.x, p.y);
            }
            return;
        }
        Vec2 end = gesture_ == Gesture::Drag ? to_ : at_;
        in.pointerUp(end.x, end.y);
        gesture_ = Gesture::Idle;
        return;
    }
    int roll = random_.range(0, 100);
    if (roll < 40) return;  // idle frames between gestures
    at_ = randomPoint();
    if (roll < 70) {  // a tap
        in.pointerDown(at_.x, at_.y);
        in.pointerUp(at_.x, at_.y);
    } else if (roll < 88) {  // a drag
        to_ = randomPoint();
        dragFrames_ = framesLeft_ = random_.range(5, 60);
        gesture_ = Gesture::Drag;
        in.pointerDown(at_.x, at_.y);
    } else if (roll < 96) {  // a long hold
        framesLeft_ = random_.range(30, 240);
        gesture_ = Gesture::Hold;
        in.pointerDown(at_.x, at_.y);
    } else if (backKey_) {  // the back key
        in.backDown();
        in.backUp();
    }
}

}  // namespace pm

namespace pm {
// When idle it sends nothing, so no stray release goes out; a drag cut short is still released at
// its target.
void Monkey::letGo(Engine& engine) {
    if (gesture_ == Gesture::Idle) return;
    Vec2 end = gesture_ == Gesture::Drag ? to_ : at_;
    engine.input.pointerUp(end.x, end.y);
    gesture_ = Gesture::Idle;
}
}  // namespace pm
