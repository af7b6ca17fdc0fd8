// Text as textures: Comfortaa rendered white with SDL_ttf and tinted when drawn, cached by (text,
// size, wrap width, alignment) in a small least-recently-used list, bounded in entries and in texels,
// so a label that changes every frame ("Loading: 35%") reuses a bounded amount of memory.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // At most `capacity` texts, and past `capacityBytes` the least recently drawn go.
    TextCache(SDL_Renderer* renderer, std::string fontPath, std::size_t capacity = 96,
              std::size_t capacityBytes = std::size_t{4} << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text with lines `lineHeightPx` apart, broken at '\n' and, when wrapPx > 0, wherever a line
    // would pass wrapPx; lines are aligned inside the block. Null for empty text or no font.
    const Block* get(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align);
    // The pixel size of that block.
    Vec2 measure(std::string_view utf8, float lineHeightPx, int wrapPx = 0);

    // Once per frame: texts not drawn for a while (a loading screen's percentages, a scene that is
    // gone) go.
    void endFrame();
    static constexpr long kKeepUnusedFrames = 120;

    std::size_t size() const { return lru_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

  private:
    struct Item {
        std::string key;
        Block block;
        long lastUsed = 0;
    };
    void dropLeastRecent();
    TTF_Font* font(int pointSize);
    int pointSizeFor(float lineHeightPx);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::size_t capacity_;
    std::size_t capacityBytes_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
    std::list<Item> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
    std::map<int, TTF_Font*> fonts_;
    std::vector<SDL_Texture*> dropped_;  // destroyed at the frame's end
    float pointsPerLine_ = 0;            // measured once from the font
    bool fontMissing_ = false;
    bool ttfStarted_ = false;
};

}  // namespace pm
