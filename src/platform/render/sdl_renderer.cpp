/*
 * Turns world and screen-space draw calls into SDL pixels, and warms the caches for scenes that do
 * not show yet. A frame runs beginFrame, clear, the draw calls, then endFrame; beginFrame fixes
 * the picture size, the scale and the camera position that worldToPixel and the size estimates
 * rely on. A textured call works out how large its whole picture would be on screen, asks the
 * raster cache for a texture of that size, then places corners and texture coordinates. The clear
 * stays pending across calls until something drawn settles it or makes it needless. PrewarmContext
 * takes the same calls with the same size sums but only fills the caches.
 */
#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/camera_framing.h"
#include "platform/render/render_passes.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/trimmed_raster.h"
#include "platform/render/view_clip.h"

namespace pm {

namespace {

// The constructor stores the former value in previous_ and the destructor puts it back, so
// renderers form a stack and must be destroyed in the reverse order of their creation.
SdlRenderer* g_current = nullptr;

// Texture corners top-left first, in the same order as the pixel corners given to quad().
const SDL_FPoint kWholeTexture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

SDL_Color toSdl(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

std::string fontPathOf(const SdlRenderer::Options& o) {
    return o.fontPath.empty() ? AssetPaths::font(AssetPaths::kTextFont) : o.fontPath;
}

// The long side, in raster pixels, that draws a sprite placed by `world` sharply.
float spriteLongSide(const Sprite& s, const Affine2& world, float unitsPerPixel) {
    // The lengths of the transform's two axes give the scale without the rotation, so a turning
    // sprite keeps asking for the same size. A sprite 2 units wide, scaled by 3, at 0.01 units per
    // pixel comes to 600 pixels.
    Vec2 units = s.sizeUnits();
    float w = std::hypot(world.a, world.b) * units.x / unitsPerPixel;
    float h = std::hypot(world.c, world.d) * units.y / unitsPerPixel;
    return SpriteRasterCache::longSideFor(s, w, h);
}

// The same for textured triangles: how many pixels the texture's full width and height span, from
// the mapping of uv to position of (a sample of) the triangles.
float trianglesLongSide(const Sprite& s, std::span<const Vertex> v, std::span<const int> idx,
                        float unitsPerPixel) {
    std::size_t count = idx.empty() ? v.size() / 3 : idx.size() / 3;
    // Long meshes are sampled: 100 triangles give a step of 3 and 34 samples, while fewer than 64
    // are all looked at.
    std::size_t step = std::max<std::size_t>(1, count / 32);
    float spanU = 0, spanV = 0;
    for (std::size_t t = 0; t < count; t += step) {
        auto at = [&](std::size_t k) -> const Vertex* {
            // A negative index becomes a huge unsigned number here, so the one bounds test below
            // turns away indices on both sides of the range.
            std::size_t i = idx.empty() ? t * 3 + k : static_cast<std::size_t>(idx[t * 3 + k]);
            return i < v.size() ? &v[i] : nullptr;
        };
        const Vertex *p0 = at(0), *p1 = at(1), *p2 = at(2);
        if (!p0 || !p1 || !p2) continue;
        float du1 = p1->uv.x - p0->uv.x, dv1 = p1->uv.y - p0->uv.y;
        float du2 = p2->uv.x - p0->uv.x, dv2 = p2->uv.y - p0->uv.y;
        // Twice the triangle's signed area in texture space. Near zero, the mapping from uv to
        // position cannot be inverted, and dividing by it would blow up the spans.
        float det = du1 * dv2 - du2 * dv1;
        if (std::abs(det) < 1e-8f) continue;
        float x1 = p1->position.x - p0->position.x, y1 = p1->position.y - p0->position.y;
        float x2 = p2->position.x - p0->position.x, y2 = p2->position.y - p0->position.y;
        // Position per unit of u and per unit of v.
        float ux = (x1 * dv2 - x2 * dv1) / det, uy = (y1 * dv2 - y2 * dv1) / det;
        float vx = (x2 * du1 - x1 * du2) / det, vy = (y2 * du1 - y1 * du2) / det;
        // The largest stretch wins, so the part of the mesh drawn biggest stays sharp. If uv runs
        // from 0 to 0.5 over 1 unit, the full texture spans 2 units.
        spanU = std::max(spanU, std::hypot(ux, uy));
        spanV = std::max(spanV, std::hypot(vx, vy));
    }
    return SpriteRasterCache::longSideFor(s, spanU / unitsPerPixel, spanV / unitsPerPixel);
}

// A failed query counts as not software, which makes batching the default.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteRasterCache::Options rasterOptions(SDL_Renderer* renderer, const SdlRenderer::Options& o) {
    SpriteRasterCache::Options raster = o.raster;
    // Works out batching by the same rule as the constructor body, because the raster cache is
    // built in the initializer list, before batching_ gets its value. Keep the two in step.
    const bool batching = o.batchGeometry.value_or(!isSoftware(renderer));
    // The outer atlas option, or failing that the batching choice, replaces whatever atlas value
    // the raster options carried.
    raster.atlas = o.atlas.value_or(batching);
    return raster;
}

// Tests the bounding box, so a turned quad that only passes near a corner of the view may be kept
// though none of it shows. A box that just touches the edge counts as visible.
bool offScreen(const SDL_FPoint (&px)[4], Vec2 size) {
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (const auto& p : px) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 < 0 || y1 < 0 || x0 > size.x || y0 > size.y;
}

// A context that draws nothing and warms the raster cache with what it is asked to draw.
class PrewarmContext final : public DrawContext {
  public:
    PrewarmContext(SpriteRasterCache& cache, TextCache& texts, const Camera* cam, Vec2 size)
        : cache_(cache), texts_(texts), cam_(cam), size_(size) {}

    void sprite(const Sprite& s, const Affine2& world, Color, bool, bool) override {
        // Without a camera there is no scale to derive a size from, so world calls are skipped,
        // while the screen-space calls below still warm their art. Tint and flips do not affect
        // the size.
        if (cam_) cache_.prewarm(s, spriteLongSide(s, world, cam_->unitsPerPixel(size_.x, size_.y)));
    }
    void triangles(const Sprite* s, std::span<const Vertex> v, std::span<const int> i) override {
        if (cam_ && s) cache_.prewarm(*s, trianglesLongSide(*s, v, i, cam_->unitsPerPixel(size_.x, size_.y)));
    }
    void text(std::string_view utf8, const Affine2& world, float height, Color, TextAlign align) override {
        if (!cam_) return;
        float lineHeightPx = height * std::hypot(world.c, world.d) / cam_->unitsPerPixel(size_.x, size_.y);
        texts_.prewarm(utf8, lineHeightPx, 0, align);
    }
    void screenSprite(const Sprite& s, const Rect& px, Color, const Rect& uv) override {
        // The rectangle shows only the uv part, so the whole picture is larger: 50 pixels showing
        // a quarter of the width need a raster for 200. A zero uv extent falls back to the
        // rectangle's own size.
        float w = uv.w != 0 ? px.w / uv.w : px.w, h = uv.h != 0 ? px.h / uv.h : px.h;
        cache_.prewarm(s, SpriteRasterCache::longSideFor(s, w, h));
    }
    void screenRect(const Rect&, Color) override {}
    void screenText(std::string_view utf8, const Rect& px, float heightPx, Color, TextAlign align) override {
        texts_.prewarm(utf8, heightPx, static_cast<int>(std::max(0.0f, px.w)), align);
    }
    Vec2 screenSize() const override { return size_; }
    const Camera* camera() const override { return cam_; }

  private:
    SpriteRasterCache& cache_;
    TextCache& texts_;
    const Camera* cam_;
    Vec2 size_;
};

}  // namespace

// previous_ must read g_current in the initializer list, before the body overwrites it. Reading
// the output size here lets callers ask for screenSize() before the first frame.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Options options)
    : renderer_(renderer),
      rasters_(renderer, rasterOptions(renderer, options)),
      texts_(renderer, fontPathOf(options),
             {.capacity = options.textCapacity, .synchronous = options.raster.synchronous}),
      previous_(g_current) {
    g_current = this;
    software_ = isSoftware(renderer_);
    batching_ = options.batchGeometry.value_or(!software_);
    quickFirstFrame_ = options.raster.quickFirstFrame;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    readOutputSize();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, Options{}) {}

// The SDL_Renderer is not destroyed here; it stays with whoever created it.
SdlRenderer::~SdlRenderer() {
    g_current = previous_;
}

SdlRenderer* SdlRenderer::current() {
    return g_current;
}

void SdlRenderer::readOutputSize() {
    int w = 0, h = 0;
    // A failed query or an empty output keeps the last good sizes, so later divisions by the size
    // never meet a zero from here. The raster cache is told the whole output, while Screen gets
    // only the picture inside the bars.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        output_ = {static_cast<float>(w), static_cast<float>(h)};
        picture_ = framing::picture(output_);
        size_ = {picture_.w, picture_.h};
        Screen::setSize(static_cast<int>(size_.x), static_cast<int>(size_.y));
        rasters_.setScreen(w, h);
    }
}

bool SdlRenderer::letterboxed() const {
    return picture_.w < output_.x || picture_.h < output_.y;
}

void SdlRenderer::usePicture() {
    // Geometry still in the batch was placed for the old viewport, so it has to be drawn before
    // the viewport changes.
    flush();
    // SDL's viewport rows run downwards from the output's top.
    SDL_Rect r{static_cast<int>(picture_.x), static_cast<int>(output_.y - picture_.y - picture_.h),
               static_cast<int>(picture_.w), static_cast<int>(picture_.h)};
    SDL_RenderSetViewport(renderer_, letterboxed() ? &r : nullptr);
}

// The sizes are read first because both the viewport and the camera scale depend on them. With a
// null camera the world calls draw nothing, but the screen-space calls still work.
void SdlRenderer::beginFrame(const Camera* camera) {
    rasters_.pump();
    readOutputSize();
    usePicture();
    camera_ = camera;
    ++frames_;
    if (camera_) {
        float upp = camera_->unitsPerPixel(size_.x, size_.y);
        // The same camera at another scale is a zoom; a new scene's camera is not.
        if (camera_ == lastCamera_ && std::abs(upp - unitsPerPixel_) > 1e-4f * unitsPerPixel_)
            zoomedAt_ = frames_;
        unitsPerPixel_ = upp;
        Vec3 at = camera_->transform().position();
        cameraAt_ = {at.x, at.y};
    }
    // Remembered even when null, so a camera that returns after a frame without one is not taken
    // for a zoom.
    lastCamera_ = camera_;
    // A scale change in frame 100 counts as moving through frame 111 and as settled from 112. The
    // starting value of zoomedAt_ makes the very first frame count as settled.
    rasters_.setViewMoving(frames_ - zoomedAt_ < kZoomSettleFrames);
    // The blend mode is state of the SDL_Renderer, which callers can reach through sdl(), so it is
    // set again for the new frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::clear(Color c) {
    // Shapes batched before the clear must reach the output before it, not after.
    flush();
    clearColor_ = c;
    clearWaits_ = true;
    // The bars are black whatever covers the picture.
    if (letterboxed()) settleClear();
}

// Has to be called before the quad itself is drawn, with its final corners: after trimming, a quad
// may no longer cover the view.
void SdlRenderer::coverOrClear(bool opaque, Color tint, const SDL_FPoint (&px)[4]) {
    if (!clearWaits_) return;
    // The corners must line up exactly; a slightly turned quad fails here and gets a normal clear.
    // The minima and maxima below let a mirrored quad pass.
    const bool upright = px[0].y == px[1].y && px[1].x == px[2].x && px[2].y == px[3].y && px[3].x == px[0].x;
    const float x0 = std::min(px[0].x, px[2].x), x1 = std::max(px[0].x, px[2].x);
    const float y0 = std::min(px[0].y, px[2].y), y1 = std::max(px[0].y, px[2].y);
    if (opaque && tint.a >= 1 && upright && x0 <= 0 && y0 <= 0 && x1 >= size_.x && y1 >= size_.y)
        clearWaits_ = false;  // nothing of the clear would show
    else
        settleClear();
}

void SdlRenderer::settleClear() {
    if (!clearWaits_) return;
    // Reset before anything is drawn, since screenRect can call settleClear itself and would
    // otherwise recurse without end.
    clearWaits_ = false;
    const Color c = clearColor_;
    if (letterboxed()) {
        // SDL_RenderClear ignores the viewport: black everywhere, then the picture's own colour.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Alpha is forced to 1: a background colour with zero alpha would make screenRect return
        // early and leave the picture black.
        screenRect({0, 0, size_.x, size_.y}, {c.r, c.g, c.b, 1});
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), 255);
    SDL_RenderClear(renderer_);
    ++drawCalls_;
}

void SdlRenderer::endFrame() {
    // A frame in which nothing was drawn still gets its background here. The flush follows before
    // the caches end their frame, because the batch holds plain pointers to their textures.
    settleClear();
    flush();
    lastDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    rasters_.endFrame();
    texts_.endFrame();
    // Whoever reads the pixels next sees the whole output, bars included.
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SdlRenderer::drawFrame(SceneManager& scenes) {
    const Camera* cam = Camera::main();
    beginFrame(cam);
    clear(cam ? cam->background : Color::black());
    RenderPasses::drawFrame(*this, scenes);
    endFrame();
}

void SdlRenderer::prepare(Scene& scene) {
    // A scene may be prepared before the next beginFrame has run, so the size is read afresh. The
    // camera comes from the scene itself, not from Camera::main(), which may belong to the scene
    // still showing.
    readOutputSize();
    const Camera* cam = scene.root().getComponentInChildren<Camera>();
    PrewarmContext ctx(rasters_, texts_, cam, size_);
    RenderPasses::prepare(scene, ctx);
    // A synchronous run gets the scene complete before its first frame, made in parallel.
    if (rasters_.synchronous()) prepareNow();
}

void SdlRenderer::prewarm(const Sprite& s, float longSidePixels) {
    rasters_.prewarm(s, longSidePixels);
}

Vec2 SdlRenderer::measureText(std::string_view utf8, float lineHeightPx, float wrapPx) {
    return texts_.measure(utf8, lineHeightPx, static_cast<int>(std::lround(wrapPx)));
}

// Needs the scale and position that beginFrame took from a camera; only the camera's position
// counts, not its rotation. With the camera at (10, 5), 0.01 units per pixel and an 800x600
// picture, world (11, 6) lands 500 across and 400 up, which is row 200.
Vec2 SdlRenderer::worldToPixel(Vec2 w) const {
    float x = (w.x - cameraAt_.x) / unitsPerPixel_ + size_.x * 0.5f;
    float y = (w.y - cameraAt_.y) / unitsPerPixel_ + size_.y * 0.5f;
    return {x, size_.y - y};
}

void SdlRenderer::sprite(const Sprite& s, const Affine2& world, Color tint, bool flipX, bool flipY) {
    if (!camera_ || tint.a <= 0) return;
    auto corners = spriteQuadCorners(s, world);  // bottom-left, bottom-right, top-right, top-left
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = worldToPixel(corners[3 - i]);  // top-left first
        px[i] = {p.x, p.y};
    }
    // Checked before the raster is fetched, so sprites out of view do not request one.
    if (offScreen(px, size_)) return;
    auto raster = rasters_.get(s, spriteLongSide(s, world, unitsPerPixel_));
    // With no raster to draw, the sprite is left out of this frame, and a waiting clear keeps
    // waiting.
    if (!raster) return;
    if (raster.trimmed()) {
        // The part of the quad the texture covers, mirrored with the picture.
        const SDL_FPoint whole[4] = {px[0], px[1], px[2], px[3]};
        // Flipping mirrors the covered part as well: a texture covering 0.1 to 0.6 of the width
        // covers 0.4 to 0.9 once flipped. The corners are copied to `whole` first because px
        // receives the result.
        trimmed::part(whole, flipX ? 1 - raster.x1 : raster.x0, flipY ? 1 - raster.y1 : raster.y0,
                      flipX ? 1 - raster.x0 : raster.x1, flipY ? 1 - raster.y0 : raster.y1, px);
    }
    coverOrClear(raster.opaque, tint, px);
    // Texture rows run downwards: the picture's top is row 0.
    float uL = flipX ? raster.uMax : raster.u0, uR = flipX ? raster.u0 : raster.uMax;
    // A flip swaps the texture coordinates and leaves the corners in place, so the quad still goes
    // top-left first.
    float tTop = flipY ? raster.vMax : raster.v0, tBottom = flipY ? raster.v0 : raster.vMax;
    SDL_FPoint uv[4] = {{uL, tTop}, {uR, tTop}, {uR, tBottom}, {uL, tBottom}};
    quad(raster.texture, std::max(raster.width, raster.height), px, uv, toSdl(tint));
}

void SdlRenderer::triangles(const Sprite* s, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!camera_ || vertices.empty()) return;
    // Stays null without a sprite, and the triangles are then filled with their vertex colours
    // alone.
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, uMax = 1, vMax = 1;
    SpriteRasterCache::Raster raster;
    if (s) {
        raster = rasters_.get(*s, trianglesLongSide(*s, vertices, indices, unitsPerPixel_));
        if (!raster) return;
        tex = raster.texture;
        u0 = raster.u0;
        v0 = raster.v0;
        uMax = raster.uMax;
        vMax = raster.vMax;
    }
    std::vector<SDL_Vertex> out(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = worldToPixel(vertices[i].position);
        // Vertex uv has v upwards, texture rows run downwards, hence 1 - v; the result is then
        // scaled into the raster's own part of its texture.
        out[i] = {{p.x, p.y},
                  toSdl(vertices[i].color),
                  {u0 + vertices[i].uv.x * (uMax - u0), v0 + (1 - vertices[i].uv.y) * (vMax - v0)}};
    }
    std::span<const int> drawn = indices;
    if (raster && raster.trimmed()) {
        // Cut to the part the texture covers: the rest of the picture is transparent anyway.
        for (std::size_t i = 0; i < vertices.size(); ++i)
            out[i].tex_coord = {vertices[i].uv.x, 1 - vertices[i].uv.y};
        out = trimmed::clipTriangles(out, indices.empty() ? nullptr : indices.data(),
                                     static_cast<int>(indices.size()), raster);
        // The clipped result is a plain list, three vertices to a triangle, so the old indices no
        // longer apply to it.
        drawn = {};
        if (out.empty()) return;
    }
    if (software_ && tex && !batching_) {
        int texMax = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, &texMax, nullptr);
        int h = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, nullptr, &h);
        // The longer side is taken from the texture itself, which can be larger than the part this
        // raster uses.
        texMax = std::max(texMax, h);
        std::size_t count = drawn.empty() ? out.size() / 3 : drawn.size() / 3;
        for (std::size_t t = 0; t < count; ++t) {
            auto at = [&](std::size_t k) {
                return drawn.empty() ? t * 3 + k : static_cast<std::size_t>(drawn[t * 3 + k]);
            };
            std::size_t a = at(0), b = at(1), c = at(2);
            // A triangle with an index out of range is skipped on its own and the rest are still
            // drawn. Without indices, leftover vertices that make no full triangle are ignored.
            if (a < out.size() && b < out.size() && c < out.size())
                softwareTriangle(tex, texMax, out[a], out[b], out[c]);
        }
        return;
    }
    const int* idx = drawn.empty() ? nullptr : drawn.data();
    // `out` ends with this call, so the batch must keep its own copy of the vertices until it is
    // flushed.
    if (batching_)
        return batch(tex, out.data(), static_cast<int>(out.size()), idx, static_cast<int>(drawn.size()));
    geometry(tex, out.data(), static_cast<int>(out.size()), idx, static_cast<int>(drawn.size()));
}

void SdlRenderer::text(std::string_view utf8, const Affine2& world, float height, Color color,
                       TextAlign align) {
    if (!camera_ || color.a <= 0 || height <= 0 || textWaits()) return;
    float lineHeightPx = height * std::hypot(world.c, world.d) / unitsPerPixel_;
    // Its place in world units, finely enough to tell two labels apart.
    const TextCache::Place place = TextCache::placeOf(world.tx * 64, world.ty * 64, height * 64, 0, align);
    const TextCache::Block* b = texts_.get(utf8, lineHeightPx, 0, align, place);
    if (!b) return;
    // World size follows from `height`, not from the resolution the text was rendered at: 0.5
    // units over 50 texels a line is 0.01 units a texel, so a block 200 texels wide spans 2 units.
    float perTexel = height / static_cast<float>(b->lineTexels);
    float w = static_cast<float>(b->width) * perTexel, h = static_cast<float>(b->height) * perTexel;
    // The object's origin is the left edge, the middle or the right edge of the block, depending
    // on the alignment; vertically it is always the middle.
    float x0 = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w / 2 : -w;
    float y0 = -h / 2;
    Vec2 local[4] = {{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}};  // top-left first
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = world.apply({local[i].x, local[i].y, 0});
        Vec2 q = worldToPixel({p.x, p.y});
        px[i] = {q.x, q.y};
    }
    // Unlike for sprites, this test comes after the cache lookup, because the extent is known only
    // from the block.
    if (offScreen(px, size_)) return;
    quad(b->texture, std::max(b->width, b->height), px, kWholeTexture, toSdl(color));
}

void SdlRenderer::screenSprite(const Sprite& s, const Rect& r, Color tint, const Rect& uvRect) {
    if (tint.a <= 0 || r.w == 0 || r.h == 0) return;
    float fullW = uvRect.w != 0 ? r.w / uvRect.w : r.w, fullH = uvRect.h != 0 ? r.h / uvRect.h : r.h;
    auto raster = rasters_.get(s, SpriteRasterCache::longSideFor(s, fullW, fullH));
    if (!raster) return;
    // Screen space runs upwards and pixel rows downwards: in a picture 600 high, a rectangle at y
    // 100 with height 50 covers rows 450 to 500.
    float top = size_.y - (r.y + r.h), bottom = size_.y - r.y;
    // The part of the picture shown, in fractions across and down.
    float fx0 = uvRect.x, fx1 = uvRect.x + uvRect.w, fy0 = 1 - (uvRect.y + uvRect.h), fy1 = 1 - uvRect.y;
    float left = r.x, right = r.x + r.w;
    if (raster.trimmed() && fx1 > fx0 && fy1 > fy0) {
        // Only what the texture covers of it: the rest is transparent.
        const float a = std::max(fx0, raster.x0), b = std::min(fx1, raster.x1);
        const float c = std::max(fy0, raster.y0), d = std::min(fy1, raster.y1);
        // The requested part lies wholly in the transparent margin, so there is nothing to draw.
        if (a >= b || c >= d) return;
        // The rectangle shrinks in proportion: showing the whole picture 100 pixels wide, with a
        // texture covering 0.2 to 0.7 of it, leaves pixels 20 to 70.
        left = r.x + (a - fx0) / (fx1 - fx0) * r.w;
        right = r.x + (b - fx0) / (fx1 - fx0) * r.w;
        const float h = bottom - top;
        // The bottom is moved first because it is measured from the old top, and the height was
        // saved because both edges change.
        bottom = top + (d - fy0) / (fy1 - fy0) * h;
        top = top + (c - fy0) / (fy1 - fy0) * h;
        // From here the fractions count within the covered part, not the whole picture: in the
        // example of 0.2 to 0.7 they become 0 and 1.
        fx0 = (a - raster.x0) / (raster.x1 - raster.x0), fx1 = (b - raster.x0) / (raster.x1 - raster.x0);
        fy0 = (c - raster.y0) / (raster.y1 - raster.y0), fy1 = (d - raster.y0) / (raster.y1 - raster.y0);
    }
    SDL_FPoint px[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    coverOrClear(raster.opaque, tint, px);
    const float du = raster.uMax - raster.u0, dv = raster.vMax - raster.v0;
    float u0 = raster.u0 + fx0 * du, u1 = raster.u0 + fx1 * du;
    float tTop = raster.v0 + fy0 * dv, tBottom = raster.v0 + fy1 * dv;
    SDL_FPoint uv[4] = {{u0, tTop}, {u1, tTop}, {u1, tBottom}, {u0, tBottom}};
    quad(raster.texture, std::max(raster.width, raster.height), px, uv, toSdl(tint));
}

void SdlRenderer::screenRect(const Rect& r, Color c) {
    if (c.a <= 0) return;
    if (batching_) {  // plain geometry: it joins the batch of untextured shapes
        float top = size_.y - (r.y + r.h), bottom = size_.y - r.y;
        SDL_FPoint px[4] = {{r.x, top}, {r.x + r.w, top}, {r.x + r.w, bottom}, {r.x, bottom}};
        quad(nullptr, 1, px, kWholeTexture, toSdl(c));
        return;
    }
    // SDL_RenderFillRectF draws at once, so a clear still waiting has to be made before it or it
    // would wipe the rectangle out.
    settleClear();
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_FRect rect{r.x, size_.y - (r.y + r.h), r.w, r.h};
    SDL_RenderFillRectF(renderer_, &rect);
    ++drawCalls_;
}

void SdlRenderer::screenText(std::string_view utf8, const Rect& r, float heightPx, Color color,
                             TextAlign align) {
    if (color.a <= 0 || textWaits()) return;
    // The rectangle's width is the wrap width; a negative one is raised to 0 before the
    // conversion.
    const TextCache::Block* b = texts_.get(utf8, heightPx, static_cast<int>(std::max(0.0f, r.w)), align,
                                           TextCache::placeOf(r.x, r.y, r.w, r.h, align));
    if (!b) return;
    float w = static_cast<float>(b->width) * b->scale, h = static_cast<float>(b->height) * b->scale;
    float x = align == TextAlign::Left     ? r.x
              : align == TextAlign::Center ? r.x + (r.w - w) / 2
                                           : r.x + r.w - w;
    // Centred vertically whatever the alignment. Text taller than its rectangle spills over
    // equally: 30 pixels in a height of 20 starts 5 below it.
    float yUp = r.y + (r.h - h) / 2;
    // Whole pixels keep small labels crisp.
    x = std::round(x);
    // Only the position is rounded; width and height keep their fractions, so the block is not
    // stretched to whole pixels.
    float top = std::round(size_.y - (yUp + h));
    SDL_FPoint px[4] = {{x, top}, {x + w, top}, {x + w, top + h}, {x, top + h}};
    quad(b->texture, std::max(b->width, b->height), px, kWholeTexture, toSdl(color));
}

bool SdlRenderer::saveScreenshot(const std::string& file, std::string& error) {
    // Both the waiting clear and the batched geometry must reach the output, or the picture would
    // lack what was drawn last.
    settleClear();
    flush();
    // The picture's size stands in if the query below fails.
    int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Reading goes through the viewport: the whole output, bars included, even in mid-frame.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    // The caller may still be in mid-frame, so its viewport is put back whether or not the read
    // worked.
    SDL_RenderSetViewport(renderer_, &viewport);
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        ok = false;
        error = IMG_GetError();
    }
    // Reached on success and on failure alike, so the surface is freed on both paths; the early
    // return above had none to free.
    SDL_FreeSurface(shot);
    if (!ok) error = file + ": cannot write the screenshot (" + error + ")";
    return ok;
}

}  // namespace pm
