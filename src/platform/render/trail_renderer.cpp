/*
 * Records where a moving object has been and builds a ribbon of triangles from it. Each advance
 * moves the trail's own clock, drops expired points, updates the head and may add a point; draw
 * only reads that state and turns ages into width, colour and texture position. Points are kept
 * oldest first, so the strip runs from the tail to the object.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/wiring.h"

namespace pm {

// Points, head, clock and last frame start from their defaults. A new setting must be added to
// this list to be copied.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Cloneable<TrailRenderer, Drawable>(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      emitting(other.emitting),
      sprite(other.sprite) {}

void TrailRenderer::wire(Wiring& w) {
    wireSorting(w);
    w.number("time", time);
    if (time <= 0) w.error("time", "must be above 0");
    w.number("minVertexDistance", minVertexDistance);
    if (minVertexDistance < 0) w.error("minVertexDistance", "must not be negative");
    w.number("startWidth", startWidth);
    w.number("endWidth", endWidth);
    w.color("startColor", startColor);
    w.color("endColor", endColor);
    w.flag("emitting", emitting);
    w.asset("sprite", sprite);
}

void TrailRenderer::clear() {
    points_.clear();
    hasHead_ = false;
}

void TrailRenderer::advance(float gameDelta, float /*realDelta*/) {
    if (const Time* clock = Time::current()) {
        // A skipped frame means the object was hidden in between: it must not draw a streak from
        // where it was then to where it comes back.
        long frame = clock->frameCount;
        // After frame 10, frame 11 continues the trail and frame 12 clears it. The initial -1
        // exempts the first call.
        if (lastFrame_ >= 0 && frame > lastFrame_ + 1) clear();
        lastFrame_ = frame;
    }
    clock_ += gameDelta;
    std::erase_if(points_, [&](const Point& p) { return clock_ - p.born >= time; });

    Vec3 at = transform().position();
    head_ = {at.x, at.y};
    hasHead_ = emitting;
    if (!emitting) return;
    // Distance counts from the last recorded point, so slow movement adds up: at 0.04 a frame and
    // a spacing of 0.1, the third frame records a point.
    if (points_.empty() || std::hypot(head_.x - points_.back().position.x,
                                      head_.y - points_.back().position.y) >= minVertexDistance)
        points_.push_back({head_, clock_});
}

void TrailRenderer::draw(DrawContext& ctx) const {
    struct Node {
        Vec2 p;
        float age;
    };
    std::vector<Node> nodes;
    nodes.reserve(points_.size() + 1);
    for (const Point& p : points_) nodes.push_back({p.position, clock_ - p.born});
    if (hasHead_ && !points_.empty() && !(head_ == points_.back().position)) nodes.push_back({head_, 0});
    // One node makes no quad, and the ages are divided by time below.
    if (nodes.size() < 2 || time <= 0) return;

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(nodes.size() * 2);
    Vec2 normal{0, 1};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vec2& before = nodes[i == 0 ? 0 : i - 1].p;
        const Vec2& after = nodes[i + 1 == nodes.size() ? i : i + 1].p;
        float dx = after.x - before.x, dy = after.y - before.y;
        float len = std::hypot(dx, dy);
        if (len > 1e-6f) normal = {-dy / len, dx / len};  // a standstill keeps the last direction
        float u = std::clamp(nodes[i].age / time, 0.0f, 1.0f);
        // With the default settings, a point of age 0.25 has u = 0.5, so the width is 0.15 and
        // half is 0.075.
        float half = 0.5f * (startWidth + (endWidth - startWidth) * u);
        Color c = Color::lerp(startColor, endColor, u);
        const Vec2& p = nodes[i].p;
        vertices.push_back({{p.x + normal.x * half, p.y + normal.y * half}, c, {u, 1}});
        vertices.push_back({{p.x - normal.x * half, p.y - normal.y * half}, c, {u, 0}});
    }
    // Node i has vertices 2i and 2i + 1, and each pair of neighbours forms two triangles: i = 1
    // gives 2, 3, 4 and 3, 5, 4.
    for (int i = 0; i + 1 < static_cast<int>(nodes.size()); ++i) {
        int a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    ctx.triangles(sprite.get(), vertices, indices);
}

}  // namespace pm
