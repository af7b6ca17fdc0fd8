// Text as textures: Comfortaa rendered white with SDL_ttf and tinted when drawn, cached by (text,
// size, wrap width, alignment) in a small least-recently-used list, so a label that changes every
// frame ("Loading: 35%") reuses a bounded number of textures.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/draw_context.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pm {

class TextCache {
  public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texels
        float scale = 1;            // texels to pixels, so that one line is exactly the asked height
        int lineTexels = 1;         // the font's line height at the size it was rendered
    };

    TextCache(SDL_Renderer* renderer, std::string fontPath, std::size_t capacity = 96);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text with lines `lineHeightPx` apart, broken at '\n' and, when wrapPx > 0, wherever a line
    // would pass wrapPx; lines are aligned inside the block. Null for empty text or no font.
    const Block* get(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align);
    // The pixel size of that block.
    Vec2 measure(std::string_view utf8, float lineHeightPx, int wrapPx = 0);

    std::size_t size() const { return lru_.size(); }
    void clear();

  private:
    struct Item {
        std::string key;
        Block block;
    };
    TTF_Font* font(int pointSize);
    int pointSizeFor(float lineHeightPx);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::size_t capacity_;
    std::list<Item> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
    std::map<int, TTF_Font*> fonts_;
    float pointsPerLine_ = 0;  // measured once from the font
    bool fontMissing_ = false;
    bool ttfStarted_ = false;
};

}  // namespace pm
