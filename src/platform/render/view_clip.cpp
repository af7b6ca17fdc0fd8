/*
 * Tests a polygon against the view widened by a margin, and cuts it down to that area. withinView
 * only answers whether every point is already inside; clipToView does the cutting, passing the
 * polygon through keepSide once for each edge. Neither keeps state or changes the caller's points.
 */
#include "platform/render/view_clip.h"

#include <algorithm>

namespace pm {

namespace {

ClipPoint between(const ClipPoint& a, const ClipPoint& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One Sutherland-Hodgman pass: keeps the side of the line where side(p) >= 0.
template <class Side>
std::vector<ClipPoint> keepSide(const std::vector<ClipPoint>& in, Side side) {
    std::vector<ClipPoint> out;
    if (in.empty()) return out;
    // A line cutting a convex polygon adds at most one corner.
    out.reserve(in.size() + 1);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const ClipPoint& a = in[i];
        const ClipPoint& b = in[(i + 1) % in.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // With left = -10, an edge from x = -30 to x = 50 has sa = -20 and sb = 60, so t = 0.25
        // and the cut lands on x = -10.
        if ((sa >= 0) != (sb >= 0)) out.push_back(between(a, b, sa / (sa - sb)));
    }
    return out;
}

}  // namespace

bool withinView(const ClipPoint* points, int count, float width, float height, float margin) {
    for (int i = 0; i < count; ++i) {
        const ClipPoint& p = points[i];
        // Written so that a NaN counts as outside.
        if (!(p.x >= -margin && p.x <= width + margin && p.y >= -margin && p.y <= height + margin))
            return false;
    }
    // Points exactly on the widened edge count as inside, and so does an empty list.
    return true;
}

std::vector<ClipPoint> clipToView(const ClipPoint* points, int count, float width, float height,
                                  float margin) {
    std::vector<ClipPoint> poly(points, points + count);
    for (const ClipPoint& p : poly)
        if (!(p.x == p.x && p.y == p.y)) return {};  // NaN corners draw nothing
    const float left = -margin, top = -margin, right = width + margin, bottom = height + margin;
    poly = keepSide(poly, [left](const ClipPoint& p) { return p.x - left; });
    poly = keepSide(poly, [right](const ClipPoint& p) { return right - p.x; });
    poly = keepSide(poly, [top](const ClipPoint& p) { return p.y - top; });
    poly = keepSide(poly, [bottom](const ClipPoint& p) { return bottom - p.y; });
    // Callers get either a drawable polygon or an empty list, never one or two leftover points.
    if (poly.size() < 3) poly.clear();
    // Cut points land on the edges up to rounding: put them exactly there.
    for (ClipPoint& p : poly) {
        p.x = std::clamp(p.x, left, right);
        p.y = std::clamp(p.y, top, bottom);
    }
    return poly;
}

}  // namespace pm
