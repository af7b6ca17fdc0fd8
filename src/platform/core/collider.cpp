/*
 * Keeps the list of existing colliders and does the geometry of the box, polygon and circle. Boxes
 * and polygons test a point in the object's local space, so the inverse transform deals with
 * rotation and scale; the circle is tested in world space.
 */
#include "platform/core/collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/wiring.h"

namespace pm {

namespace {
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> all;
    return all;
}
}  // namespace

const std::vector<Collider2D*>& Collider2D::all() {
    return registry();
}
void Collider2D::onAttach() {
    registry().push_back(this);
}
void Collider2D::onDestroy() {
    std::erase(registry(), this);
}
// Covers a collider freed without onDestroy(), which would leave a dangling pointer in the list.
// After onDestroy() the erase finds nothing.
Collider2D::~Collider2D() {
    std::erase(registry(), this);
}

Vec3 Collider2D::toLocal(const Vec3& world) const {
    Vec3 p = transform().inverseTransformPoint(world);
    return {p.x - offset.x, p.y - offset.y, p.z};
}

// Each point is transformed before boxing, so a 2 by 2 box turned 45 degrees gets bounds about
// 2.83 wide. With no points the result is a zero-size box at the object's origin.
Bounds Collider2D::boundsOfLocalPoints(const std::vector<Vec2>& pts) const {
    Affine2 m = transform().localToWorld();
    Vec3 z = m.apply({0, 0, 0});
    Bounds b{{z.x, z.y, z.z}, {z.x, z.y, z.z}};
    bool first = true;
    for (const Vec2& p : pts) {
        Vec3 w = m.apply({p.x + offset.x, p.y + offset.y, 0});
        if (first)
            b = {w, w}, first = false;
        else
            b.encapsulate(w);
    }
    return b;
}

Bounds BoxCollider2D::bounds() const {
    float hx = size.x / 2, hy = size.y / 2;
    return boundsOfLocalPoints({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

bool BoxCollider2D::overlapPoint(const Vec3& world) const {
    Vec3 p = toLocal(world);
    return std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2;
}

void BoxCollider2D::wire(Wiring& w) {
    w.vec2("offset", offset);
    w.vec2("size", size);
    if (size.x < 0 || size.y < 0) w.error("size", "must not be negative");
}

Bounds PolygonCollider2D::bounds() const {
    return boundsOfLocalPoints(points);
}

bool PolygonCollider2D::overlapPoint(const Vec3& world) const {
    Vec3 p = toLocal(world);
    bool inside = false;
    // Even-odd rule: each edge crossed to the right of the point flips `inside`. The centre of a
    // square crosses one edge, so it is in. A horizontal edge fails the first test, which keeps
    // the division from a zero height. With no points `j` wraps around, but the loop never runs.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 &a = points[i], &b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void PolygonCollider2D::wire(Wiring& w) {
    w.vec2("offset", offset);
    w.points("points", points);
}

Bounds CircleCollider2D::bounds() const {
    Vec3 c = transform().transformPoint({offset.x, offset.y, 0});
    Vec3 s = transform().lossyScale();
    // The larger axis scale wins, so the shape stays a circle: radius 0.5 under scale (2, 1)
    // becomes 1. overlapPoint() uses the same radius.
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    return {{c.x - r, c.y - r, c.z}, {c.x + r, c.y + r, c.z}};
}

bool CircleCollider2D::overlapPoint(const Vec3& world) const {
    Vec3 c = transform().transformPoint({offset.x, offset.y, 0});
    Vec3 s = transform().lossyScale();
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

void CircleCollider2D::wire(Wiring& w) {
    w.vec2("offset", offset);
    w.number("radius", radius);
}

}  // namespace pm
