// Position, rotation (degrees, z is the one that turns sprites) and scale of an object, local to its
// parent, with world-space accessors. The world pose is worked out on demand from the parents.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pm {

// A 2D affine map (rotation about z, non-uniform scale, translation) plus a separate z.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // | a c | linear part
    float tx = 0, ty = 0;              // | b d |
    float z = 0, zScale = 1;

    Vec3 apply(const Vec3& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + zScale * p.z};
    }
    Vec3 applyInverse(const Vec3& p) const;
    Affine2 operator*(const Affine2& o) const;
    static Affine2 trs(const Vec3& position, float rotationZDegrees, const Vec3& scale);
};

class Transform final : public Cloneable<Transform> {
  public:
    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees
    Vec3 localScale = Vec3::one();

    Vec3 position() const;
    void setPosition(const Vec3& world);
    // World rotation: the sum of the local rotations up the hierarchy.
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& world);
    // The product of the local scales up the hierarchy (exact for unrotated parents).
    Vec3 lossyScale() const;
    void setLossyScale(const Vec3& world);

    Affine2 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(const Vec3& world) const { return localToWorld().applyInverse(world); }

  private:
    const Transform* parentTransform() const;
};

}  // namespace pm
