/*
 * Sends a surface to its texture a few rows at a time. The caller's texture and row count hold the
 * progress between calls, so the same pair must come back each time until the result is true. Each
 * call resumes at the first row not yet sent.
 */
#include "platform/render/banded_upload.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "platform/render/texture_pool.h"

namespace pm {

namespace {
constexpr int kBandBytes = 256 << 10;  // one band: a fraction of a millisecond
}

bool uploadInBands(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture*& texture, int& rowsUploaded,
                   double untilMs, TexturePool* pool) {
    if (!texture) {
        const Uint32 format = surface->format->format;
        texture = pool
                      ? pool->take(format, surface->w, surface->h)
                      : SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        rowsUploaded = 0;
        if (!texture) return true;
    }
    const auto t0 = std::chrono::steady_clock::now();
    auto msSince = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    // A pitch of 4096 bytes gives 262144 / 4096 = 64 rows. Above 16384 bytes a row the floor of 16
    // rows wins, so a band then exceeds kBandBytes; the inner max keeps a zero pitch from dividing
    // by zero.
    const int rows = std::max(16, kBandBytes / std::max(1, surface->pitch));
    do {
        SDL_Rect band{0, rowsUploaded, surface->w, std::min(rows, surface->h - rowsUploaded)};
        const auto* pixels =
            static_cast<const Uint8*>(surface->pixels) +
            static_cast<std::size_t>(rowsUploaded) * static_cast<std::size_t>(surface->pitch);
        if (SDL_UpdateTexture(texture, &band, pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
            return true;
        }
        rowsUploaded += band.h;
    } while (rowsUploaded < surface->h && msSince() < untilMs);
    return rowsUploaded >= surface->h;
}

}  // namespace pm
