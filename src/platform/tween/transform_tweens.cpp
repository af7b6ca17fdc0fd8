/*
 * Animates a transform's position, rotation and scale by blending from a captured start to a
 * stored goal. Constructors only store the goal; the base Tween calls capture once, after the
 * delay, then apply on each step, so a tween starts from wherever the transform is by then. The
 * transform is held by plain reference, which is sound because the base checks its weak target
 * before stepping.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/tween/blend.h"

namespace pm {

namespace {
Vec3 readPosition(const Transform& t, Space space) {
    return space == Space::World ? t.position() : t.localPosition;
}

void writePosition(Transform& t, Space space, const Vec3& v) {
    if (space == Space::World)
        t.setPosition(v);
    else
        t.localPosition = v;
}

// Copies the chosen axes of `from` into `into`.
Vec3 merge(Vec3 into, const Vec3& from, unsigned axes) {
    // The axes are bits, so one call can copy several of them.
    if (axes & AxisX) into.x = from.x;
    if (axes & AxisY) into.y = from.y;
    if (axes & AxisZ) into.z = from.z;
    return into;
}
}  // namespace

MoveTween::MoveTween(Transform& t, Space space, unsigned axes, Vec3 to, float duration)
    : Tween(t, duration), transform_(t), end_(to), space_(space), axes_(axes) {}

void MoveTween::capture() {
    start_ = readPosition(transform_, space_);
}

// With start 0, end 2, e = 0.5 and increments = 3, the value is 1 + 6 = 7.
void MoveTween::apply(float e, int increments) {
    Vec3 v = blend(start_, end_, e, increments);
    // The other axes are read back, so that whoever else moves them keeps their say.
    if (axes_ != AllAxes) v = merge(readPosition(transform_, space_), v, axes_);
    writePosition(transform_, space_, v);
}

// A jump count below 1 becomes 1; it is kept as a float because apply multiplies it by e.
JumpTween::JumpTween(Transform& t, Space space, Vec3 to, float power, int jumps, float duration)
    : Tween(t, duration),
      transform_(t),
      end_(to),
      power_(power),
      jumps_(static_cast<float>(std::max(1, jumps))),
      space_(space) {}

void JumpTween::capture() {
    start_ = readPosition(transform_, space_);
}

void JumpTween::apply(float e, int increments) {
    Vec3 v = blend(start_, end_, e, increments);
    // With 2 jumps, e = 0.25 gives f = 0.5 and the full height, 4 * power * 0.25; e = 0.5 gives f
    // = 0, the first landing.
    float n = jumps_ * e;
    float f = n - std::floor(n);  // 0 at every landing, exactly 0 at e = 1
    v.y += 4 * power_ * f * (1 - f);
    writePosition(transform_, space_, v);
}

RotateTween::RotateTween(Transform& t, Space space, Mode mode, Vec3 angles, float duration)
    : Tween(t, duration), transform_(t), angles_(angles), space_(space), mode_(mode) {}

Vec3 RotateTween::read() const {
    return space_ == Space::World ? transform_.eulerAngles() : transform_.localEulerAngles;
}

void RotateTween::write(const Vec3& v) {
    if (space_ == Space::World)
        transform_.setEulerAngles(v);
    else
        transform_.localEulerAngles = v;
}

void RotateTween::capture() {
    start_ = read();
    if (mode_ == Mode::By) {
        // Not wrapped, so 360 stays a full turn.
        delta_ = angles_;
        return;
    }
    // From 350 to 10 the raw change is -340, which wraps to +20.
    Vec3 change = angles_ - start_;
    delta_ = {wrapDegrees(change.x), wrapDegrees(change.y), wrapDegrees(change.z)};
}

void RotateTween::apply(float e, int increments) {
    // Landing on the asked angles themselves (10, not 370) keeps later angle checks simple.
    if (mode_ == Mode::To && e == 1 && increments == 0) return write(angles_);
    // A delta of 90 with increments = 2 and e = 0.5 turns 225 degrees from the start.
    write(start_ + delta_ * (static_cast<float>(increments) + e));
}

ScaleTween::ScaleTween(Transform& t, unsigned axes, Vec3 to, float duration)
    : Tween(t, duration), transform_(t), end_(to), axes_(axes) {}

void ScaleTween::capture() {
    start_ = transform_.localScale;
}

void ScaleTween::apply(float e, int increments) {
    // Merging into the current scale leaves the other axes to other tweens.
    transform_.localScale = merge(transform_.localScale, blend(start_, end_, e, increments), axes_);
}

}  // namespace pm
