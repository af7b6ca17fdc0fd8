// 2D colliders: the shapes that pointer presses and drop tests hit. Bounds are the world
// axis-aligned box of the shape; overlapPoint tests the exact shape.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pm {

class Collider2D : public Component {
  public:
    Vec2 offset;
    virtual Bounds bounds() const = 0;
    virtual bool overlapPoint(const Vec3& world) const = 0;

    // Every collider that exists, in creation order (filter with isActiveAndEnabled).
    static const std::vector<Collider2D*>& all();

    void onAttach() override;
    void onDestroy() override;
    ~Collider2D() override;

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), offset(o.offset) {}
    Vec3 toLocal(const Vec3& world) const;
    Bounds boundsOfLocalPoints(const std::vector<Vec2>& pts) const;
};

class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
  public:
    Vec2 size{1, 1};
    Bounds bounds() const override;
    bool overlapPoint(const Vec3& world) const override;
    void wire(Wiring& w) override;
};

class PolygonCollider2D final : public Cloneable<PolygonCollider2D, Collider2D> {
  public:
    std::vector<Vec2> points;  // local, one closed path
    Bounds bounds() const override;
    bool overlapPoint(const Vec3& world) const override;
    void wire(Wiring& w) override;
};

class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
  public:
    float radius = 0.5f;
    Bounds bounds() const override;
    bool overlapPoint(const Vec3& world) const override;
    void wire(Wiring& w) override;
};

}  // namespace pm
