/*
 * Fits drawing to a raster that holds only part of a picture. A quad just has its corners moved,
 * by part. Triangles go through clipTriangles, which cuts each one by the four sides of the
 * covered part, then fans what is left into triangles with remapped texture coordinates.
 */
#include "platform/render/trimmed_raster.h"

#include <algorithm>

namespace pm::trimmed {

// Corner 2 of q is not read, as a parallelogram's other three fix it. out must not be the same
// array as q, which is still read while out is filled.
void part(const SDL_FPoint (&q)[4], float x0, float y0, float x1, float y1, SDL_FPoint (&out)[4]) {
    auto at = [&](float fx, float fy) {
        return SDL_FPoint{q[0].x + fx * (q[1].x - q[0].x) + fy * (q[3].x - q[0].x),
                          q[0].y + fx * (q[1].y - q[0].y) + fy * (q[3].y - q[0].y)};
    };
    out[0] = at(x0, y0);
    out[1] = at(x1, y0);
    out[2] = at(x1, y1);
    out[3] = at(x0, y1);
}

namespace {

// Colours stay floats so that successive cuts don't round them each time.
struct Point {
    float x, y, fx, fy, r, g, b, a;
};

Point toPoint(const SDL_Vertex& v) {
    return {v.position.x,
            v.position.y,
            v.tex_coord.x,
            v.tex_coord.y,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a)};
}

Point lerp(const Point& p, const Point& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.fx, q.fx), mix(p.fy, q.fy),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b),   mix(p.a, q.a)};
}

// Keeps the part of a convex polygon where side(p) >= 0 (side is linear in the point).
template <typename Side>
std::vector<Point> keep(const std::vector<Point>& in, Side side) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % in.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        // The signs differ here, so sp - sq is never zero; sp = 3 and sq = -1 cut at t = 0.75.
        if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
    return out;
}

SDL_Vertex toVertex(const Point& p, const SpriteRasterCache::Raster& r) {
    // The cast truncates, so adding 0.5 rounds to nearest: 127.6 gives 128.
    auto byte = [](float c) { return static_cast<Uint8>(std::clamp(c + 0.5f, 0.0f, 255.0f)); };
    // Needs x1 > x0, and y1 > y0 below. With x0 = 0.25, x1 = 0.75, u0 = 0 and uMax = 1, fx = 0.5
    // gives u = 0.5.
    const float u = r.u0 + (p.fx - r.x0) / (r.x1 - r.x0) * (r.uMax - r.u0);
    const float v = r.v0 + (p.fy - r.y0) / (r.y1 - r.y0) * (r.vMax - r.v0);
    return {{p.x, p.y},
            {byte(p.r), byte(p.g), byte(p.b), byte(p.a)},
            {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)}};
}

}  // namespace

std::vector<SDL_Vertex> clipTriangles(const std::vector<SDL_Vertex>& v, const int* indices, int indexCount,
                                      const SpriteRasterCache::Raster& r) {
    std::vector<SDL_Vertex> out;
    const std::size_t count = indices ? static_cast<std::size_t>(indexCount) / 3 : v.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        std::vector<Point> poly;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = indices ? static_cast<std::size_t>(indices[t * 3 + k]) : t * 3 + k;
            // A negative index turns huge in the cast, so this catches it too; the whole triangle
            // is then skipped.
            if (i >= v.size()) break;
            poly.push_back(toPoint(v[i]));
        }
        if (poly.size() < 3) continue;
        poly = keep(poly, [&](const Point& p) { return p.fx - r.x0; });
        poly = keep(poly, [&](const Point& p) { return r.x1 - p.fx; });
        poly = keep(poly, [&](const Point& p) { return p.fy - r.y0; });
        poly = keep(poly, [&](const Point& p) { return r.y1 - p.fy; });
        // The polygon is still convex, so a fan from its first corner covers it: four corners give
        // two triangles.
        for (std::size_t i = 1; i + 1 < poly.size(); ++i)
            for (const Point* p : {&poly[0], &poly[i], &poly[i + 1]}) out.push_back(toVertex(*p, r));
    }
    return out;
}

}  // namespace pm::trimmed
