// Tweens of a Transform: position (world or local, all axes or one), jumps, rotations and scale.
// Each one writes only what it animates, so a moveX and a moveY on one transform do not fight.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace pm {

class Transform;

enum class Space { World, Local };

// Which axes a tween writes.
enum Axes : unsigned char { AxisX = 1, AxisY = 2, AxisZ = 4, AllAxes = 7 };

// Position to `to`; with one axis, only that coordinate of `to` is used.
class MoveTween final : public Tween {
  public:
    MoveTween(Transform& t, Space space, unsigned axes, Vec3 to, float duration);

  private:
    void capture() override;
    void apply(float e, int increments) override;
    Vec3 read() const;
    void write(const Vec3& v);

    Transform& transform_;
    Vec3 start_{}, end_;
    Space space_;
    unsigned axes_;
};

// Jumps to `to`: x and z travel by the ease, y travels too and adds `jumps` arcs of height `power`,
// landing exactly on `to` at the end.
class JumpTween final : public Tween {
  public:
    JumpTween(Transform& t, Space space, Vec3 to, float power, int jumps, float duration);

  private:
    void capture() override;
    void apply(float e, int increments) override;

    Transform& transform_;
    Vec3 start_{}, end_;
    float power_;
    float jumps_;
    Space space_;
};

// Euler angles in degrees. "To" takes the shortest way on each axis (the change is wrapped into
// [-180, 180]) and ends exactly on the angles asked for; "by" adds the angles, passing 360 if asked.
class RotateTween final : public Tween {
  public:
    enum class Mode { To, By };
    RotateTween(Transform& t, Space space, Mode mode, Vec3 angles, float duration);

  private:
    void capture() override;
    void apply(float e, int increments) override;
    Vec3 read() const;
    void write(const Vec3& v);

    Transform& transform_;
    Vec3 start_{}, delta_{}, angles_;
    Space space_;
    Mode mode_;
};

// Local scale to `to` on the chosen axes.
class ScaleTween final : public Tween {
  public:
    ScaleTween(Transform& t, unsigned axes, Vec3 to, float duration);

  private:
    void capture() override;
    void apply(float e, int increments) override;

    Transform& transform_;
    Vec3 start_{}, end_;
    unsigned axes_;
};

}  // namespace pm
