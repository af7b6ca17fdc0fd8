/*
 * Works out world poses by walking up the parents; nothing is cached, so each read costs the depth
 * of the hierarchy. Points go through the composed matrix, while world rotation and scale are
 * combined axis by axis without it. The setters solve for the local value against the parent's
 * pose at that moment, so move a parent before placing its children.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace pm {

Vec3 Affine2::applyInverse(const Vec3& p) const {
    float det = a * d - b * c;
    // With no area left, as when x or y is scaled to 0, there is no inverse and the result is the
    // origin.
    if (det == 0) return {0, 0, 0};
    float x = p.x - tx, y = p.y - ty;
    float zs = zScale == 0 ? 0 : (p.z - z) / zScale;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, zs};
}

// The right-hand map applies first: with scale 2 and tx 10 here and o.tx 3, the combined tx is 2 *
// 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.z = z + zScale * o.z;
    r.zScale = zScale * o.zScale;
    return r;
}

Affine2 Affine2::trs(const Vec3& p, float rotationZDegrees, const Vec3& s) {
    float rad = rotationZDegrees * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.z = p.z;
    m.zScale = s.z;
    return m;
}

const Transform* Transform::parentTransform() const {
    GameObject* parent = gameObject().parent();
    return parent ? &parent->transform() : nullptr;
}

Affine2 Transform::localToWorld() const {
    // Only the z angle enters the matrix.
    Affine2 local = Affine2::trs(localPosition, localEulerAngles.z, localScale);
    const Transform* parent = parentTransform();
    return parent ? parent->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* parent = parentTransform();
    localPosition = parent ? parent->inverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    const Transform* parent = parentTransform();
    return parent ? parent->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::setEulerAngles(const Vec3& world) {
    const Transform* parent = parentTransform();
    // Angles are not wrapped: world 10 under a parent at 350 stores -340.
    localEulerAngles = parent ? world - parent->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? scaled(parent->lossyScale(), localScale) : localScale;
}

void Transform::setLossyScale(const Vec3& world) {
    const Transform* parent = parentTransform();
    if (!parent) {
        localScale = world;
        return;
    }
    Vec3 ps = parent->lossyScale();
    // A parent axis scaled to 0 cannot be undone, so the local scale becomes 0 there; otherwise
    // world 6 under parent 2 stores 3.
    auto safeDiv = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    localScale = {safeDiv(world.x, ps.x), safeDiv(world.y, ps.y), safeDiv(world.z, ps.z)};
}

}  // namespace pm
