// The DrawContext that draws with SDL: every shape is textured or plain geometry through
// SDL_RenderGeometry (so rotation, uneven scale, flips and sub-rectangles all take one path), sprites
// come from the raster cache at the size they are drawn, text from the text cache. World calls go
// through the frame's camera to pixels; the window's rows run downwards, our screen space upwards.
//
// Outputs narrower than 4:3 or wider than 21:9 are letterboxed (camera_framing.h): everything is drawn
// into the centred picture through SDL's viewport, the bars stay black, and screenSize() is the
// picture's size.
//
// The same code draws the window and the headless surface (the software renderer). For the software
// renderer's sake quads go top-left first (it copies those as filtered rectangles), and turned quads go
// one bounded triangle at a time (SDL 2.26 mirrors quarter-turned rectangles and overflows on large
// textured triangles).
//
//     SdlRenderer renderer(sdlRenderer, {.raster = {.synchronous = headless}});
//     renderer.drawFrame(engine.scenes);       // clear, world, UI, overlay, advertising
//     SdlRenderer::current()->prepare(scene);  // the loading screen warms the next scene
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/render/sprite_raster_cache.h"
#include "platform/render/text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FPoint;
struct SDL_Vertex;
struct SDL_Color;

namespace pm {

class Scene;
class SceneManager;

class SdlRenderer final : public DrawContext {
  public:
    struct Options {
        SpriteRasterCache::Options raster;
        std::string fontPath;  // empty: the game's Comfortaa
        std::size_t textCapacity = 96;
        // Runs of geometry sharing a texture go in one draw call. Default: on a GPU renderer only; the
        // software one copies upright quads as rectangles, one call each.
        std::optional<bool> batchGeometry;
        // Small rasters share atlas pages, so neighbouring sprites batch. Default: where geometry
        // is batched.
        std::optional<bool> atlas;
    };

    SdlRenderer(SDL_Renderer* renderer, Options options);
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The renderer of the running game, or null (tests without one, tools).
    static SdlRenderer* current();

    // One frame of the live scenes: the main camera's background, then world, UI, overlay and
    // advertising. Nothing is presented.
    void drawFrame(SceneManager& scenes);
    // The parts of a frame, for callers that draw something of their own.
    void beginFrame(const Camera* camera);
    // Waits for the first thing drawn: an opaque picture that covers the whole view needs no clear
    // under it (a backdrop), anything else clears first.
    void clear(Color color);
    void endFrame();

    // Warming up art before it shows: a scene that is loaded but not showing yet (its own camera
    // decides the sizes), or one sprite at a long side in pixels. Everything is queued for the
    // workers; a synchronous renderer waits for a prepared scene before returning. The game loop
    // prepares every scene as it becomes active.
    void prepare(Scene& scene);
    void prewarm(const Sprite& sprite, float longSidePixels);
    // Blocks until everything queued is ready: a screenshot then shows the finished frame.
    void prepareNow() {
        rasters_.prepareNow();
        texts_.prepareNow();
    }
    bool preparing() const { return rasters_.busy() || texts_.busy(); }

    // The size text would take on screen (UI layout, best-fit labels).
    Vec2 measureText(std::string_view utf8, float lineHeightPx, float wrapPx = 0);

    // Writes what has been drawn so far to a PNG (call before presenting).
    bool saveScreenshot(const std::string& file, std::string& error);

    SpriteRasterCache& rasters() { return rasters_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // The SDL draw calls the last finished frame made (quads sharing a texture go in one).
    int drawCalls() const { return lastDrawCalls_; }

    // DrawContext
    void sprite(const Sprite& s, const Affine2& world, Color tint, bool flipX = false,
                bool flipY = false) override;
    void triangles(const Sprite* s, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void text(std::string_view utf8, const Affine2& world, float height, Color color,
              TextAlign align) override;
    void screenSprite(const Sprite& s, const Rect& px, Color tint, const Rect& uv = {0, 0, 1, 1}) override;
    void screenRect(const Rect& px, Color color) override;
    void screenText(std::string_view utf8, const Rect& px, float heightPx, Color color,
                    TextAlign align) override;
    Vec2 screenSize() const override { return size_; }
    const Camera* camera() const override { return camera_; }

  private:
    Vec2 worldToPixel(Vec2 world) const;  // SDL pixels, rows downwards
    void readOutputSize();
    bool letterboxed() const;
    // A quick first frame renders no text either (the fader covers it): the font opens after the
    // first present.
    bool textWaits() const { return quickFirstFrame_ && frames_ <= 1; }
    void usePicture();  // the viewport onto the picture
    // A textured or plain quad, corners top-left first (as they appear when upright).
    void quad(SDL_Texture* tex, int texMax, const SDL_FPoint (&px)[4], const SDL_FPoint (&uv)[4],
              SDL_Color color);
    // The same once it lies within the view.
    void drawQuad(SDL_Texture* tex, int texMax, const SDL_FPoint (&px)[4], const SDL_FPoint (&uv)[4],
                  SDL_Color color);
    void softwareTriangle(SDL_Texture* tex, int texMax, const SDL_Vertex& a, const SDL_Vertex& b,
                          const SDL_Vertex& c, int depth = 0);
    // A GPU renderer draws runs of geometry that share a texture (or none) in one call: each call
    // costs the same however few triangles it has. Everything else that draws flushes first.
    void batch(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount);
    void flush();
    // A clear still waiting is made now; `cover` (the first thing drawn) may make it needless.
    void settleClear();
    void coverOrClear(bool opaque, Color tint, const SDL_FPoint (&px)[4]);
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* indices, int indexCount);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool batching_ = false;
    bool quickFirstFrame_ = false;
    SpriteRasterCache rasters_;
    TextCache texts_;
    const Camera* camera_ = nullptr;
    Vec2 output_{1, 1};
    Rect picture_{0, 0, 1, 1};  // in the output, y up
    Vec2 size_{1, 1};           // the picture's
    float unitsPerPixel_ = 1;
    Vec2 cameraAt_;
    // A zoom draws the rasters it has; the size it settles at is made once it has stayed this long.
    static constexpr long kZoomSettleFrames = 12;
    const Camera* lastCamera_ = nullptr;
    long frames_ = 0;
    long zoomedAt_ = -kZoomSettleFrames;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    bool clearWaits_ = false;
    Color clearColor_;
    SdlRenderer* previous_;
};

}  // namespace pm
