// Punch and shake: rotations that wobble around the start angles and come back to them. Both follow a
// path of waypoint offsets built when the tween is made; the tween's ease (linear unless set) maps time
// onto that path.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace pm {

class Random;
class Transform;

// Offsets from the start value at the ends of consecutive segments (each from the previous offset,
// the first from zero); the last offset is zero.
struct WobblePath {
    std::vector<float> ends;  // progress 0..1 at which each segment ends; the last is exactly 1
    std::vector<Vec3> offsets;
    Ease segmentEase = Ease::Linear;

    Vec3 at(float progress) const;
};

// The number of segments for a vibrato (wobbles per second) over a duration: at least two.
int wobbleSegments(float vibrato, float duration);

// Punch P, vibrato v, elasticity k: segments that lengthen with their index, offsets +P, -P·k, +P, …
// shrinking by |P|/N each, the last one zero, each segment out-quad.
WobblePath punchPath(const Vec3& punch, float duration, float vibrato, float elasticity);
// Shake on z of strength S: each waypoint is ±(current magnitude), its sign from a direction that turns
// about half a circle per waypoint, give or take `randomness` degrees; with fade-out the magnitude
// shrinks and the segments lengthen, without it both stay equal. The last waypoint is zero; linear.
WobblePath shakePath(float strength, float duration, float vibrato, float randomness, bool fadeOut,
                     Random& random);

// Local euler angles = start + path offset.
class WobbleRotationTween final : public Tween {
  public:
    WobbleRotationTween(Transform& t, WobblePath path, float duration);

  private:
    void capture() override;
    void apply(float e, int increments) override;

    Transform& transform_;
    WobblePath path_;
    Vec3 start_{};
};

}  // namespace pm
