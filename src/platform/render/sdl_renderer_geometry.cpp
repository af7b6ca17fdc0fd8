// SdlRenderer's geometry: quads and triangles on their way to SDL, batched on a GPU renderer, and the
// software renderer's quirks worked around.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/sdl_renderer.h"
#include "platform/render/view_clip.h"

namespace pm {

void SdlRenderer::quad(SDL_Texture* tex, int texMax, const SDL_FPoint (&px)[4], const SDL_FPoint (&uv)[4],
                       SDL_Color c) {
    // Past the view, SDL would stretch the whole picture however little of it shows: cut it down first.
    // The margin keeps every quad that fits on screen exactly as it was given.
    constexpr float kMargin = 64;
    ClipPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {px[i].x, px[i].y, uv[i].x, uv[i].y};
    if (withinView(corners, 4, size_.x, size_.y, kMargin)) return drawQuad(tex, texMax, px, uv, c);
    const std::vector<ClipPoint> kept = clipToView(corners, 4, size_.x, size_.y, kMargin);
    if (kept.size() == 4) {
        // An upright quad stays an upright quad (and keeps its fast copy): corners in the same order.
        SDL_FPoint p2[4], uv2[4];
        std::size_t first = 0;
        for (std::size_t i = 1; i < 4; ++i)
            if (kept[i].x + kept[i].y < kept[first].x + kept[first].y) first = i;
        for (std::size_t i = 0; i < 4; ++i) {
            const ClipPoint& k = kept[(first + i) % 4];
            p2[i] = {k.x, k.y};
            uv2[i] = {k.u, k.v};
        }
        return drawQuad(tex, texMax, p2, uv2, c);
    }
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        const SDL_Vertex tri[3] = {{{kept[0].x, kept[0].y}, c, {kept[0].u, kept[0].v}},
                                   {{kept[i].x, kept[i].y}, c, {kept[i].u, kept[i].v}},
                                   {{kept[i + 1].x, kept[i + 1].y}, c, {kept[i + 1].u, kept[i + 1].v}}};
        if (batching_)
            batch(tex, tri, 3, nullptr, 0);
        else if (software_ && tex)
            softwareTriangle(tex, texMax, tri[0], tri[1], tri[2]);
        else
            geometry(tex, tri, 3, nullptr, 0);
    }
}

void SdlRenderer::drawQuad(SDL_Texture* tex, int texMax, const SDL_FPoint (&px)[4], const SDL_FPoint (&uv)[4],
                           SDL_Color c) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {px[i], c, uv[i]};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // SDL's software renderer copies an upright quad given top-left first as a rectangle (fast, and
    // filtered); anything else it draws as triangles, which the quirks below need help with.
    bool upright = std::abs(px[0].y - px[1].y) < 1e-3f && std::abs(px[1].x - px[2].x) < 1e-3f &&
                   std::abs(px[2].y - px[3].y) < 1e-3f && std::abs(px[3].x - px[0].x) < 1e-3f;
    if (batching_) return batch(tex, v, 4, kIndices, 6);
    if (upright) {
        // SDL takes it for a rectangle only if it is exactly one. Corners cut at the view's edge come
        // out of interpolation a hair off, and as triangles a large texture tears or crashes.
        v[1].position.y = v[0].position.y;
        v[3].position.x = v[0].position.x;
        v[2].position = {v[1].position.x, v[3].position.y};
        v[1].tex_coord.y = v[0].tex_coord.y;
        v[3].tex_coord.x = v[0].tex_coord.x;
        v[2].tex_coord = {v[1].tex_coord.x, v[3].tex_coord.y};
        // It then cuts the left edge and the width to whole pixels each on its own, which can end a
        // picture a pixel short of its neighbour's start (a seam of the clear colour between
        // backdrops): whole-pixel edges end where the neighbour begins.
        if (software_ && tex) {
            v[0].position = {std::round(v[0].position.x), std::round(v[0].position.y)};
            v[2].position = {std::round(v[2].position.x), std::round(v[2].position.y)};
            v[1].position = {v[2].position.x, v[0].position.y};
            v[3].position = {v[0].position.x, v[2].position.y};
        }
    }
    if (!tex || upright) return geometry(tex, v, 4, kIndices, 6);
    softwareTriangle(tex, texMax, v[0], v[1], v[2]);
    softwareTriangle(tex, texMax, v[0], v[2], v[3]);
}

void SdlRenderer::softwareTriangle(SDL_Texture* tex, int texMax, const SDL_Vertex& a, const SDL_Vertex& b,
                                   const SDL_Vertex& c, int depth) {
    // SDL 2.26's software triangle filler keeps texel × area products in 32 bits: a large textured
    // triangle overflows them (wrong texels, even a crash), so large ones are cut into four. Each goes
    // on its own: two triangles in one call that make a rectangle would be taken for an upright copy,
    // which mirrors a quarter-turned picture.
    float area = std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                          (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
                 0.5f;
    float limit = 2.5e8f / static_cast<float>(std::max(texMax, 1));
    if (area > limit && depth < 8) {
        auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
            return SDL_Vertex{{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
                              {avg(p.color.r, q.color.r), avg(p.color.g, q.color.g),
                               avg(p.color.b, q.color.b), avg(p.color.a, q.color.a)},
                              {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}};
        };
        SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
        softwareTriangle(tex, texMax, a, ab, ca, depth + 1);
        softwareTriangle(tex, texMax, ab, b, bc, depth + 1);
        softwareTriangle(tex, texMax, ca, bc, c, depth + 1);
        softwareTriangle(tex, texMax, ab, bc, ca, depth + 1);
        return;
    }
    const SDL_Vertex tri[3] = {a, b, c};
    geometry(tex, tri, 3, nullptr, 0);
}

void SdlRenderer::batch(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices,
                        int indexCount) {
    settleClear();
    if (tex != batchTexture_) flush();
    batchTexture_ = tex;
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), v, v + count);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < count; ++i) batchIndices_.push_back(base + i);
    }
}

void SdlRenderer::flush() {
    if (batchVertices_.empty()) return;
    geometry(batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
             batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::geometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices,
                           int indexCount) {
    settleClear();
    SDL_RenderGeometry(renderer_, tex, v, count, indices, indexCount);
    ++drawCalls_;
}

}  // namespace pm
