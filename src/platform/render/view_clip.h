// Cuts what is drawn down to the view before it reaches SDL. A sprite scaled far past the screen (a
// huge declared size, a runaway scale) would otherwise have SDL's software renderer stretch it whole,
// gigabytes of pixels for a few that show.
#pragma once

#include <vector>

namespace pm {

// A corner in pixels with its texture coordinate.
struct ClipPoint {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// True when every point lies within the view [0, width] x [0, height] widened by `margin` pixels.
bool withinView(const ClipPoint* points, int count, float width, float height, float margin);

// The part of a convex polygon inside that widened view, in the same winding; texture coordinates
// follow linearly (exact for the parallelograms sprites make). Fewer than three points: nothing shows.
std::vector<ClipPoint> clipToView(const ClipPoint* points, int count, float width, float height,
                                  float margin);

}  // namespace pm
