// The idle hint's hand over one showing of a gesture: where its fingertip is, whether it presses,
// how it is turned and how clearly it shows. Screen pixels, y up. The glove's body always trails
// away from the fingertip, so the spot it points at stays in sight.
#pragma once

#include <vector>

#include "platform/autoplay/next_gesture.h"
#include "platform/core/math.h"

namespace pm {

class DrawContext;

// A gesture's path on the screen now: a tap or hold has one point, a drag its start and end, a turn
// its start and the wheel's centre (the hand goes once round it, clockwise).
struct GesturePath {
    GestureKind kind = GestureKind::Tap;
    std::vector<Vec2> points;
};

struct HandPose {
    Vec2 fingertip{};
    bool pressing = false;
    float angle = 0;  // degrees about the fingertip; 0 points straight up
    float alpha = 0;  // 0 hidden .. 1 fully shown
};

// One showing of a gesture lasts this long, then it starts again.
inline constexpr float kHandCycleSeconds = 2.4f;

// The pose `seconds` into the showing (any time: the showing repeats). `screenHeight` decides on
// which side the glove trails (from below, unless the point is low on the screen).
HandPose handPose(const GesturePath& path, float seconds, float screenHeight);

// Draws the glove for a pose, its height a fixed share of the screen's.
void drawHand(DrawContext& ctx, const HandPose& pose);

}  // namespace pm
