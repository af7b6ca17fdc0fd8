// SVG sprites rasterised at the size they are drawn, so they stay sharp on every screen. Sizes are
// bucketed in steps of √2 of the on-screen long side up to 1024 px (the next step up) and of ⁴√2 above
// it (the nearest step: a large raster is most of the memory), and each (sprite, bucket) is made once.
// No raster is larger than the screen can use: 1.5 times its long side, two screens' worth of pixels
// (a sprite zoomed far past the screen shows softer instead of taking hundreds of megabytes), and
// 4096 px. A flat sprite (one colour edge to edge, "flat" in sprites.json) is made once at its own
// size, however large it is drawn.
//
// Small rasters are made on the spot, within a few milliseconds a frame; large ones (512 px and up)
// on worker threads, while the nearest bucket already made stands in (or a quick 256 px one the very
// first time). Textures are created on the main thread only, and a worker's raster goes up in bands
// of rows within about 2 ms a frame (a whole 1080p backdrop at once took 10 to 19 ms); it shows once
// its last band is up, and its surface is freed then. While the camera zooms or a sprite's size
// animates, the nearest raster already made is drawn scaled: the size it settles at is made once it
// has stayed a moment. A
// synchronous cache (headless runs, tests) never draws a stand-in: whatever is drawn is finished first
// (warming still runs on the workers, in parallel), so a screenshot shows what a player sees once the art is
// ready.
//
// Small rasters can share atlas pages (atlasMaxPixels): many sprites in one texture, so a GPU renderer
// draws neighbours that share a page in one call. Each keeps a border of its own edge pixels around
// it, so filtering never reads a neighbour's picture. Pages count whole in the budget, and a page
// whose last raster is forgotten goes.
//
// Each raster's picture is mapped exactly (its last part pixel made whole), so backdrops drawn edge to
// edge join without a seam.
// A file that cannot be rasterised is reported once, with its name, and draws as nothing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/texture_pool.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pm {

class SpriteRasterCache {
  public:
    struct Options {
        bool synchronous = false;
        int largePixels = 512;        // from this long side up, rasterised on a worker
        int placeholderPixels = 256;  // made on the spot for a large sprite that has nothing to show yet
        // What one frame may spend rasterising on the main thread (small rasters, stand-ins). Past it
        // (a scene switch's frame, with a whole scene to show) the rest is left to the workers and
        // shows from the frame it is done; nor does the main thread wait for a worker's raster.
        double mainThreadMsPerFrame = 6;
        // What one frame may spend uploading finished rasters (at least one band goes each frame).
        double uploadMsPerFrame = 2;
        // The cache's first frame makes nothing on the main thread, so a cold start's first picture
        // goes up at once (the splash's fader covers it); its art shows from the next frames.
        bool quickFirstFrame = false;
        int maxPixels = 4096;
        // Past this many bytes, textures neither drawn this frame nor prepared since the last scene
        // change (the scene's own art, and the next scene's being warmed) go, oldest first: the steps
        // of a zoom, stand-ins, sizes an animation went through. 0: four screens' worth of pixels (at
        // least 16 MiB), from the size given to setScreen().
        std::size_t budgetBytes = 0;
        int workers = 0;  // 0: from the machine's cores (1 or 2)
        // Large rasters lose their transparent margins (less memory, upload and fill).
        bool trimMargins = true;
        // Rasters up to atlasMaxPixels on a side go on shared atlas pages. Off: every raster has a
        // texture of its own (the software renderer draws one call per quad anyway).
        bool atlas = false;
        int atlasMaxPixels = 362;  // at 720p; more on a larger screen, where the same sprites are larger
        int atlasPagePixels = 1024;
        int atlasPages = 3;  // past them, rasters get textures of their own
    };
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // Where the picture ends in texture coordinates (rows downwards): the surface is rounded up
        // to whole pixels.
        float uMax = 1, vMax = 1;
        // And where it starts: not 0 on an atlas page.
        float u0 = 0, v0 = 0;
        bool opaque = false;  // nothing shows through it
        // The part of the sprite's quad the texture covers, as fractions (rows downwards): less than
        // all of it when transparent margins were cut off.
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        bool trimmed() const { return x0 > 0 || y0 > 0 || x1 < 1 || y1 < 1; }
        explicit operator bool() const { return texture != nullptr; }
    };
    struct Stats {
        std::size_t textures = 0, bytes = 0;  // an atlas page counts once, whole
        int atlasPages = 0, atlasRasters = 0;
        std::size_t inFlightBytes = 0;  // surfaces being made or waiting to go up
        long rasterised = 0;            // rasters made since the cache was made or cleared
        double rasterMs = 0;            // and the time they took, on whichever thread
        int pending = 0;                // queued or running
    };

    SpriteRasterCache(SDL_Renderer* renderer, Options options);
    ~SpriteRasterCache();
    SpriteRasterCache(const SpriteRasterCache&) = delete;
    SpriteRasterCache& operator=(const SpriteRasterCache&) = delete;

    // Bucket sizes: the long side of bucket b is 2^(b/2) pixels up to 1024 (b = 20), then
    // 1024 × 2^((b - 20)/4).
    static int bucketFor(float longSidePixels);
    static int bucketPixels(int bucket);
    // The screen the rasters are for: it caps their size and sets the default budget.
    void setScreen(int widthPx, int heightPx);
    // The bytes past which textures not drawn this frame go.
    std::size_t budget() const;
    // The long side, in raster pixels, that draws `sprite` sharply at widthPx × heightPx on screen
    // (the larger of the two axes' needs, for a sprite stretched unevenly).
    static float longSideFor(const Sprite& sprite, float widthPx, float heightPx);

    // The texture to draw `sprite` with at that long side; empty while nothing is ready, or when the
    // sprite is broken. Counts as a use this frame.
    Raster get(const Sprite& sprite, float longSidePixels);
    // Starts making that size on the workers without drawing it (the loading screen warms the next
    // scene with it); a synchronous cache finishes it when it is first drawn or at prepareNow(). A
    // size already made counts as used this frame.
    void prewarm(const Sprite& sprite, float longSidePixels);
    // Finishes everything queued, on this thread and the workers, and uploads it.
    void prepareNow();
    // True while some raster is queued, running or waiting for upload.
    bool busy() const;
    // Blocks until the workers have finished what they were given (nothing is uploaded).
    void waitForWorkers();

    // Once per frame: uploads finished rasters at the start, forgets over-budget ones at the end.
    void pump();
    void endFrame();
    // A new scene became active (and was prepared): at the end of this frame, every texture that
    // neither this frame drew nor a preparation since the frame began asked for is forgotten. So the
    // art of scenes that are gone goes, and what the new scene (or the one being warmed next) shares
    // with them stays.
    void sceneChanged();
    // Drops every texture and queued raster (benchmarks start cold with it).
    void clear();

    bool broken(const Sprite& sprite) const;
    Stats stats() const;
    bool synchronous() const { return options_.synchronous; }
    // Switched on for a frame that must come out finished (a windowed screenshot).
    void setSynchronous(bool on) { options_.synchronous = on; }
    // While the view is zooming, a size not made yet is drawn with the nearest one that is (a
    // synchronous cache still makes it); a sprite with nothing made at all is made as usual.
    void setViewMoving(bool moving) { viewMoving_ = moving; }
    // The same holds for a size drawn for fewer frames in a row than this (a pop-in, a pulse): the
    // sizes an animation passes through are not made, the one it stays at is.
    static constexpr long kSteadyFrames = 12;

  private:
    struct Job;
    struct Level {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::size_t bytes = 0;
        float uMax = 1, vMax = 1;
        long lastUsed = 0;
        long preparedAt = 0;  // the frame a preparation last asked for it
        long askedSince = 0;  // the first of the frames in a row that drew this size
        long lastAsked = 0;
        std::shared_ptr<Job> job;  // while being made
        float u0 = 0, v0 = 0;
        bool opaque = false;
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        std::optional<AtlasPacker::Place> place;  // on an atlas page: `texture` is the page's
        Raster raster() const { return {texture, width, height, uMax, vMax, u0, v0, opaque, x0, y0, x1, y1}; }
    };
    struct Entry {
        std::map<int, Level> levels;
        bool broken = false;
    };

    void queue(const Sprite& s, int bucket, Level& lv, bool toWorkers);
    void makeNow(const Sprite& s, int bucket, Entry& e, Level& lv);
    // Waits for (or takes over) the level's job and uploads its raster.
    void complete(Entry& e, Level& lv);
    void finish(Entry& e, Level& lv, Job& job);
    // Uploads the job's next bands until `untilMs` of this frame's upload time is spent (at least
    // one); true once the whole raster is up.
    bool uploadBands(Job& job, double untilMs);
    void uploadFinished();
    Level* levelOf(const Job& job);
    void drop(Job& job);  // a finished job nobody waits for any more
    std::size_t inFlightBytes() const;
    void fail(Entry& e, const std::string& path, const std::string& why);
    Raster bestReady(Entry& e, int bucket);
    void startWorkers();
    void evictOverBudget();
    // Gone, or kept a moment for the next texture of its size (the scene sweep: see texture_pool.h).
    void forget(Level& lv, bool forReuse = false);
    // The atlas (sprite_raster_atlas.cpp).
    bool fitsAtlas(const Job& job) const;
    // Puts the finished job's surface on a page; false when there is no room (or no atlas).
    bool intoAtlas(Level& lv, Job& job);
    void leaveAtlas(Level& lv);
    void dropAtlas();
    SDL_Texture* atlasPage(int page, const SDL_Surface& like);
    std::size_t atlasPageBytes() const;
    bool preparedForThisScene(const Level& lv) const;
    bool mayMakeNow(const Level& lv);
    int clampBucket(int bucket) const;
    // The largest bucket whose long side is not above that.
    static int bucketNotAbove(float longSidePixels);
    // The bucket that draws `sprite` at that long side.
    int bucketOf(const Sprite& sprite, float longSidePixels) const;

    SDL_Renderer* renderer_;
    Options options_;
    TexturePool pool_{renderer_};  // textures forgotten a moment ago, for the next of their size
    std::size_t screenBytes_ = 0;  // 0: not known yet (no cap but maxPixels)
    int limitBucket_ = 0;          // the largest bucket made: maxPixels and the screen's caps
    int atlasLimit_ = 0;           // the long side up to which rasters go on atlas pages
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 1;
    double mainMs_ = 0;    // rasterised on the main thread this frame
    double uploadMs_ = 0;  // spent uploading this frame
    bool viewMoving_ = false;
    std::deque<std::shared_ptr<Job>> uploads_;  // done by the workers, going up in order
    bool sweepDue_ = false;  // at the end of this frame, textures unused since sceneFrom_ go
    long sceneFrom_ = 0;     // the frame of the last scene change
    std::size_t bytes_ = 0;
    long rasterised_ = 0;
    double rasterMs_ = 0;
    std::unique_ptr<AtlasPacker> atlas_;
    std::vector<SDL_Texture*> atlasPages_;  // by page; null while a page holds nothing

    // Shared with the workers, who keep it alive: they are never joined, so dropping the cache (or
    // quitting the game) does not wait for a raster nobody will see. Each finishes the one it has and
    // stops.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake, done;
        std::deque<std::shared_ptr<Job>> queue;
        std::vector<std::shared_ptr<Job>> finished;
        bool stop = false;
    };
    static void workerLoop(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    int workers_ = 0;
};

}  // namespace pm
