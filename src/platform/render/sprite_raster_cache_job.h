// One raster being made: an SVG file at one size, on a worker or the main thread. Private to the
// raster cache.
#pragma once

#include <string>

#include "platform/render/sprite_raster_cache.h"

namespace pm {

struct SpriteRasterCache::Job {
    enum class State { Queued, Running, Done };
    std::string path;
    int bucket = 0, width = 0, height = 0;
    float svgWidth = 0, svgHeight = 0;
    State state = State::Queued;  // under the cache's shared mutex
    SDL_Surface* surface = nullptr;
    float uMax = 1, vMax = 1;
    bool opaque = false;  // every pixel of the picture
    // Whether to cut transparent margins off (large rasters), and the part of the picture's quad
    // that is left (fractions, rows downwards).
    bool trim = false;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    std::string error;
    double ms = 0;
    // Main thread only, once done: the texture being uploaded in bands, and how far it got. The
    // cache destroys a texture it never adopted (a job may end on a worker, where SDL must not go).
    SDL_Texture* texture = nullptr;
    int rowsUploaded = 0;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job();

    // Safe on any thread: SDL surfaces and SDL_image's SVG reader keep no shared state.
    void rasterise();

  private:
    void mendEdges();
    bool isOpaque() const;
    void trimMargins();
};

}  // namespace pm
