// The raster cache's atlas: small finished rasters go onto shared pages instead of textures of their
// own, each framed by a copy of its edge pixels.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/sprite_raster_cache.h"
#include "platform/render/sprite_raster_cache_job.h"

namespace pm {

namespace {

// The picture with `pad` pixels around it, each a copy of the nearest edge pixel: filtering at the
// picture's edge then reads what a texture of its own would (clamped at its edge), not a neighbour.
std::vector<Uint32> framedPixels(const SDL_Surface& s, int pad) {
    const int w = s.w + 2 * pad, h = s.h + 2 * pad;
    std::vector<Uint32> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - pad, 0, s.h - 1);
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          static_cast<std::size_t>(sy) * s.pitch);
        Uint32* dst = out.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < pad; ++x) dst[x] = row[0];
        std::memcpy(dst + pad, row, static_cast<std::size_t>(s.w) * 4);
        for (int x = pad + s.w; x < w; ++x) dst[x] = row[s.w - 1];
    }
    return out;
}

}  // namespace

bool SpriteRasterCache::fitsAtlas(const Job& job) const {
    return options_.atlas && job.surface && job.surface->format->BytesPerPixel == 4 &&
           std::max(job.surface->w, job.surface->h) <= atlasLimit_;
}

std::size_t SpriteRasterCache::atlasPageBytes() const {
    const auto side = static_cast<std::size_t>(options_.atlasPagePixels);
    return side * side * 4;
}

SDL_Texture* SpriteRasterCache::atlasPage(int page, const SDL_Surface& like) {
    if (atlasPages_.size() <= static_cast<std::size_t>(page)) atlasPages_.resize(page + 1, nullptr);
    SDL_Texture*& tex = atlasPages_[static_cast<std::size_t>(page)];
    if (tex) return tex;
    tex = SDL_CreateTexture(renderer_, like.format->format, SDL_TEXTUREACCESS_STATIC,
                            options_.atlasPagePixels, options_.atlasPagePixels);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    bytes_ += atlasPageBytes();
    return tex;
}

bool SpriteRasterCache::intoAtlas(Level& lv, Job& job) {
    if (!fitsAtlas(job)) return false;
    if (!atlas_)
        atlas_ = std::make_unique<AtlasPacker>(AtlasPacker::Options{
            .pagePixels = options_.atlasPagePixels, .maxPages = options_.atlasPages, .padding = 2});
    SDL_Surface& s = *job.surface;
    auto at = atlas_->place(s.w, s.h);
    if (!at) return false;
    lv.place = at;
    SDL_Texture* page = atlasPage(at->page, s);
    Uint32 pageFormat = 0;
    if (page) SDL_QueryTexture(page, &pageFormat, nullptr, nullptr, nullptr);
    const int pad = atlas_->options().padding;
    // A page keeps the format of its first raster (SDL_image makes them all alike); a raster that
    // cannot go up there gets a texture of its own.
    bool up = page && pageFormat == s.format->format && SDL_LockSurface(&s) == 0;
    if (up) {
        std::vector<Uint32> framed = framedPixels(s, pad);
        SDL_UnlockSurface(&s);
        SDL_Rect box{at->x - pad, at->y - pad, s.w + 2 * pad, s.h + 2 * pad};
        up = SDL_UpdateTexture(page, &box, framed.data(), box.w * 4) == 0;
    }
    if (!up) {
        leaveAtlas(lv);
        return false;
    }
    const auto side = static_cast<float>(options_.atlasPagePixels);
    lv.texture = page;
    lv.place = at;
    lv.width = s.w;
    lv.height = s.h;
    lv.u0 = static_cast<float>(at->x) / side;
    lv.v0 = static_cast<float>(at->y) / side;
    lv.uMax = (static_cast<float>(at->x) + job.uMax * static_cast<float>(s.w)) / side;
    lv.vMax = (static_cast<float>(at->y) + job.vMax * static_cast<float>(s.h)) / side;
    lv.bytes = 0;  // the page is counted whole
    return true;
}

void SpriteRasterCache::leaveAtlas(Level& lv) {
    if (!lv.place) return;
    const int page = lv.place->page;
    if (atlas_ && atlas_->release(*lv.place) && static_cast<std::size_t>(page) < atlasPages_.size()) {
        if (SDL_Texture* tex = atlasPages_[static_cast<std::size_t>(page)]) {
            SDL_DestroyTexture(tex);
            bytes_ -= atlasPageBytes();
        }
        atlasPages_[static_cast<std::size_t>(page)] = nullptr;
    }
    lv.place.reset();
    lv.texture = nullptr;
    lv.u0 = lv.v0 = 0;
}

void SpriteRasterCache::dropAtlas() {
    for (SDL_Texture* tex : atlasPages_)
        if (tex) SDL_DestroyTexture(tex);
    atlasPages_.clear();
    atlas_.reset();
}

}  // namespace pm
