/*
 * Recycles static textures by exact format and size. take() removes a match from kept_ and hands
 * its ownership to the caller, give() takes ownership back, and endFrame() destroys those left
 * waiting too long; bytes_ follows the kept ones only.
 */
#include "platform/render/texture_pool.h"

#include <SDL.h>

#include <algorithm>

namespace pm {

namespace {
std::size_t bytesOf(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

TexturePool::~TexturePool() {
    drain();
}

SDL_Texture* TexturePool::take(std::uint32_t format, int w, int h) {
    auto it = std::find_if(kept_.begin(), kept_.end(),
                           [&](const Kept& k) { return k.format == format && k.w == w && k.h == h; });
    if (it == kept_.end()) return SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_Texture* t = it->texture;
    bytes_ -= bytesOf(w, h);
    kept_.erase(it);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void TexturePool::give(SDL_Texture* texture) {
    if (!texture) return;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // At 4 bytes a texel, 512 by 512 is exactly kMinBytes and is kept, while 512 by 511 is
    // destroyed.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STATIC ||
        bytesOf(w, h) < kMinBytes) {
        SDL_DestroyTexture(texture);
        return;
    }
    kept_.push_back({texture, format, w, h, frame_});
    bytes_ += bytesOf(w, h);
}

void TexturePool::drain() {
    for (const Kept& k : kept_) SDL_DestroyTexture(k.texture);
    kept_.clear();
    bytes_ = 0;
}

void TexturePool::endFrame() {
    ++frame_;
    std::erase_if(kept_, [&](const Kept& k) {
        // A texture given at frame 10 goes in the call that brings frame_ to 130.
        if (frame_ - k.since < kKeepFrames) return false;
        SDL_DestroyTexture(k.texture);
        bytes_ -= bytesOf(k.w, k.h);
        return true;
    });
}

}  // namespace pm
