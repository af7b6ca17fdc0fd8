#include "platform/render/sprite_raster_cache_job.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pm {

SpriteRasterCache::Job::~Job() {
    if (surface) SDL_FreeSurface(surface);
}

void SpriteRasterCache::Job::rasterise() {
    auto t0 = std::chrono::steady_clock::now();
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        if (!surface) error = IMG_GetError();
        if (surface) mendEdges();
        if (surface) opaque = isOpaque();
        if (surface && trim && !opaque) trimMargins();
    } else {
        error = SDL_GetError();
    }
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// SDL_image rounds the surface up to whole pixels, so the picture ends inside its last column or row,
// which it covers only partly. A backdrop drawn edge to edge with its neighbour would show a faint
// seam there: the partial column is made as opaque as the picture is, and the texture coordinates
// stop where the picture does.
void SpriteRasterCache::Job::mendEdges() {
    float scale = std::min(static_cast<float>(width) / svgWidth, static_cast<float>(height) / svgHeight);
    float pw = svgWidth * scale, ph = svgHeight * scale;
    if (static_cast<int>(std::ceil(pw - 1e-3f)) != surface->w ||
        static_cast<int>(std::ceil(ph - 1e-3f)) != surface->h)
        return;  // not the size we expected (units in the file): leave it as it is
    uMax = std::min(1.0f, pw / static_cast<float>(surface->w));
    vMax = std::min(1.0f, ph / static_cast<float>(surface->h));
    float coverX = pw - std::floor(pw), coverY = ph - std::floor(ph);
    if (SDL_LockSurface(surface) != 0) return;
    auto mend = [&](int x, int y, float cover) {
        auto* p = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4) + x;
        Uint8 r, g, b, a;
        SDL_GetRGBA(*p, surface->format, &r, &g, &b, &a);
        a = static_cast<Uint8>(std::min(255.0f, std::round(static_cast<float>(a) / cover)));
        *p = SDL_MapRGBA(surface->format, r, g, b, a);
    };
    if (surface->format->BytesPerPixel == 4) {
        if (coverX > 0.02f && coverX < 0.98f)
            for (int y = 0; y < surface->h; ++y) mend(surface->w - 1, y, coverX);
        if (coverY > 0.02f && coverY < 0.98f)
            for (int x = 0; x < surface->w; ++x) mend(x, surface->h - 1, coverY);
    }
    SDL_UnlockSurface(surface);
}

// Whether nothing shows through the picture: then whatever it covers need not be drawn (the clear
// under a backdrop). The mended last column or row counts if it is nearly opaque: what shows of
// it is a fraction of a pixel, blended at most a few percent.
bool SpriteRasterCache::Job::isOpaque() const {
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || f.Amask == 0) return f.Amask == 0;
    if (SDL_LockSurface(surface) != 0) return false;
    bool all = true;
    for (int y = 0; y < surface->h && all; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        const bool lastRow = y == surface->h - 1;
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 a = (row[x] & f.Amask) >> f.Ashift;
            const bool edge = lastRow || x == surface->w - 1;
            if (a < (edge ? 240u : 255u)) {
                all = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return all;
}

// A large sprite's picture often stands in a wide transparent frame (a truck on a square canvas):
// keeping only the box around what shows saves its memory, upload and fill. One transparent pixel
// stays around the box, so filtering at its edge reads what it did. Nothing is cut for less than
// a tenth of the pixels.
void SpriteRasterCache::Job::trimMargins() {
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || f.Amask == 0 || SDL_LockSurface(surface) != 0) return;
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] & f.Amask) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    SDL_UnlockSurface(surface);
    if (right < 0) return;  // nothing shows: kept as it is, it is drawn as it was
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(surface->w - 1, right + 1);
    bottom = std::min(surface->h - 1, bottom + 1);
    const int w = right - left + 1, h = bottom - top + 1;
    if (static_cast<long>(w) * h * 10 > static_cast<long>(surface->w) * surface->h * 9) return;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, f.format);
    if (!cut) return;
    SDL_Rect from{left, top, w, h};
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(surface, &from, cut, nullptr) != 0) {
        SDL_FreeSurface(cut);
        return;
    }
    // Where the picture ends in the old surface (its last column may be a part one).
    const float pw = uMax * static_cast<float>(surface->w), ph = vMax * static_cast<float>(surface->h);
    const float endX = std::min(static_cast<float>(right + 1), pw),
                endY = std::min(static_cast<float>(bottom + 1), ph);
    x0 = static_cast<float>(left) / pw;
    x1 = endX / pw;
    y0 = static_cast<float>(top) / ph;
    y1 = endY / ph;
    uMax = (endX - static_cast<float>(left)) / static_cast<float>(w);
    vMax = (endY - static_cast<float>(top)) / static_cast<float>(h);
    SDL_FreeSurface(surface);
    surface = cut;
}

}  // namespace pm
