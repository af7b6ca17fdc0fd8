#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace pm {

namespace {
constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 400;
constexpr std::size_t kMaxFonts = 12;

std::size_t textureBytes(const TextCache::Block& b) {
    return static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::size_t capacity,
                     std::size_t capacityBytes)
    : renderer_(renderer),
      fontPath_(std::move(fontPath)),
      capacity_(std::max<std::size_t>(capacity, 1)),
      capacityBytes_(capacityBytes) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        logLine(std::string("text: SDL_ttf does not start, no text is drawn (") + TTF_GetError() + ")");
        fontMissing_ = true;
    }
}

TextCache::~TextCache() {
    clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

void TextCache::clear() {
    for (auto& item : lru_) SDL_DestroyTexture(item.block.texture);
    for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
    dropped_.clear();
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

TTF_Font* TextCache::font(int points) {
    if (fontMissing_) return nullptr;
    if (auto it = fonts_.find(points); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // Sizes come and go with zooms; the cached textures do not need their font any more.
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), points);
    if (!f) {
        logLine(fontPath_ + ": cannot open the font, no text is drawn (" + TTF_GetError() + ")");
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[points] = f;
    return f;
}

int TextCache::pointSizeFor(float lineHeightPx) {
    if (pointsPerLine_ == 0) {
        TTF_Font* probe = font(100);
        if (!probe) return 0;
        pointsPerLine_ = 100.0f / static_cast<float>(std::max(1, TTF_FontHeight(probe)));
    }
    return std::clamp(static_cast<int>(std::lround(lineHeightPx * pointsPerLine_)), kMinPoints, kMaxPoints);
}

const TextCache::Block* TextCache::get(std::string_view utf8, float lineHeightPx, int wrapPx,
                                       TextAlign align) {
    if (utf8.empty() || !(lineHeightPx > 0.5f) || fontMissing_) return nullptr;
    int points = pointSizeFor(lineHeightPx);
    if (points == 0) return nullptr;
    wrapPx = std::max(wrapPx, 0);
    std::string key;
    key.reserve(utf8.size() + 24);
    key.append(utf8).append("\x1f").append(std::to_string(points)).append("/").append(std::to_string(wrapPx));
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastUsed = frame_;
        Block& b = it->second->block;
        b.scale = lineHeightPx / static_cast<float>(b.lineTexels);
        return &b;
    }
    TTF_Font* f = font(points);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    std::string text(utf8);
    SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also breaks at '\n'; a zero width breaks only there.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapPx));
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    int lineTexels = std::max(1, TTF_FontHeight(f));
    Block block{tex, s->w, s->h, lineHeightPx / static_cast<float>(lineTexels), lineTexels};
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const std::size_t blockBytes = textureBytes(block);
    while (!lru_.empty() && (lru_.size() >= capacity_ || bytes_ + blockBytes > capacityBytes_))
        dropLeastRecent();
    bytes_ += blockBytes;
    lru_.push_front({key, block, frame_});
    index_[key] = lru_.begin();
    return &lru_.front().block;
}

void TextCache::dropLeastRecent() {
    bytes_ -= textureBytes(lru_.back().block);
    // The renderer batches quads until the frame's end: one of them may still draw this texture.
    dropped_.push_back(lru_.back().block.texture);
    index_.erase(lru_.back().key);
    lru_.pop_back();
}

void TextCache::endFrame() {
    while (!lru_.empty() && lru_.back().lastUsed < frame_ - kKeepUnusedFrames) dropLeastRecent();
    for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
    dropped_.clear();
    ++frame_;
}

Vec2 TextCache::measure(std::string_view utf8, float lineHeightPx, int wrapPx) {
    const Block* b = get(utf8, lineHeightPx, wrapPx, TextAlign::Left);
    if (!b) return {0, 0};
    return {static_cast<float>(b->width) * b->scale, static_cast<float>(b->height) * b->scale};
}

}  // namespace pm
