// A small child's finger is wider than some of the art it aims at, and on a 4:3 tablet the art is
// drawn smaller still. So what a press is tested against is a target's touch reach, not its art: its
// box on screen grown about its centre to at least the size such a finger hits, a size that follows
// the screen's height (kButtonPx for a button, kItemPx for an item to pick up, on a screen 1080 px
// high). A reach never grows into the banner band, and art already larger keeps its own box.
//
// A press inside a target's art always goes to that target. Only near misses use the reaches, and
// where those of neighbours overlap the press goes to the target whose centre is nearest:
//
//     NearestReach<Button> near(point);
//     for (...) near.offer(button, art, touchReach(art, touch_reach::kButtonPx, screen));
//     Button* b = near.best();   // one target or none, never two
#pragma once

#include "platform/core/math.h"
#include "platform/render/draw_context.h"

namespace pm {

namespace touch_reach {
inline constexpr float kButtonPx = 120;
inline constexpr float kItemPx = 96;
inline constexpr float kForScreenHeight = 1080;

// The smallest side, in pixels of this screen, for a size given at 1080 px of screen height.
float minimumPx(float atReferenceHeight, Vec2 screen);
}  // namespace touch_reach

// The art's screen box (pixels, bottom-left origin) grown on each axis to at least `minAtReference`
// (scaled by touch_reach::minimumPx), about its centre, with its top kept below the banner band
// (sliding down, never past the art's own top).
Rect touchReach(const Rect& art, float minAtReference, Vec2 screen);

// Picks, among the reaches that hold a point, the target whose art's centre is nearest to it; the
// first offered wins a tie.
template <class T>
class NearestReach {
  public:
    explicit NearestReach(Vec2 point) : point_(point) {}

    // `art` is the target's own box: its centre, not the reach's, is what counts.
    void offer(T* target, const Rect& art, const Rect& reach) {
        if (!target || !reach.contains(point_)) return;
        float dx = art.x + art.w / 2 - point_.x, dy = art.y + art.h / 2 - point_.y;
        float d = dx * dx + dy * dy;
        if (best_ && d >= bestDistance_) return;
        best_ = target;
        bestDistance_ = d;
    }
    T* best() const { return best_; }

  private:
    Vec2 point_;
    T* best_ = nullptr;
    float bestDistance_ = 0;
};

}  // namespace pm
