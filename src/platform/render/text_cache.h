// Text as textures: Comfortaa rendered white and tinted when drawn, cached by (text, size, wrap width,
// alignment) in a small least-recently-used list, bounded in entries and in texels, so a label that
// changes every frame ("Loading: 35%") reuses a bounded amount of memory.
//
// Texts are rendered on the text thread (text_worker.h), never in the frame that asks for them, and go
// up in bands of rows within about a millisecond a frame. Until a text is ready, what is drawn is
// never a wrong word:
//  - the same text at another size, scaled (a zoom, a pop-in: the sizes it passes through are not
//    made, the one it stays at is);
//  - else what was drawn at the same place last frame: a label that changes keeps its old words
//    until the new ones are up ("Loading: 35%" stays until "36%" is ready);
//  - else nothing.
// A synchronous cache (headless runs, tests, a windowed screenshot) waits for the text thread, so
// whatever is drawn is finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_context.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pm {

struct TextJob;
class TextInbox;

class TextCache {
  public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texels
        float scale = 1;            // texels to pixels, so that one line is exactly the asked height
        int lineTexels = 1;         // the font's line height at the size it was rendered
    };
    struct Options {
        std::size_t capacity = 96;                         // texts at most
        std::size_t capacityBytes = std::size_t{4} << 20;  // past this, the least recently drawn go
        bool synchronous = false;
        double uploadMsPerFrame = 1;  // at least one band goes each frame
    };
    // Where a text is drawn, for keeping a changing label's old words: 0 is nowhere in particular.
    using Place = std::uint64_t;
    static Place placeOf(float x, float y, float w, float h, TextAlign align);

    TextCache(SDL_Renderer* renderer, std::string fontPath, Options options);
    TextCache(SDL_Renderer* renderer, std::string fontPath)
        : TextCache(renderer, std::move(fontPath), Options{}) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text with lines `lineHeightPx` apart, broken at '\n' and, when wrapPx > 0, wherever a line
    // would pass wrapPx; lines are aligned inside the block. Null for empty text, no font, or nothing
    // to show yet. The block's scale fits the asked line height, whatever size it was made at.
    const Block* get(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align, Place place = 0);
    // Starts rendering a text that is about to show (a pop-up, the next scene) without drawing it. It
    // is kept, drawn or not, until the scene after next becomes active (sceneChanged()).
    void prewarm(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align);
    // Opens the font on the text thread without waiting for it (the game does so once its first
    // picture is up).
    void warmUp();
    // The pixel size of that block ({0, 0} while an asynchronous cache has not made it yet).
    Vec2 measure(std::string_view utf8, float lineHeightPx, int wrapPx = 0);

    // Once per frame, after drawing: finished texts go up, and texts not drawn for a while (a loading
    // screen's percentages, a scene that is gone) go.
    void endFrame();
    static constexpr long kKeepUnusedFrames = 120;
    // A new scene became active: texts prepared before this frame may go once unused.
    void sceneChanged() { sceneFrom_ = frame_; }
    // A new size of a text that is already shown at another is made once asked this many frames in a
    // row.
    static constexpr long kSteadyFrames = 12;

    bool synchronous() const { return options_.synchronous; }
    void setSynchronous(bool on) { options_.synchronous = on; }
    // Blocks until the text thread has done what it was given, and uploads it.
    void prepareNow();
    // Blocks until the text thread has done what it was given; it goes up at the frame's end.
    void waitForTextThread();
    bool busy() const {
        return !pending_.empty() || !uploads_.empty() || !early_.empty() ||
               (probe_ && pointsPerLine_ == 0 && !fontMissing_);
    }

    std::size_t size() const { return lru_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Texts rendered for this cache so far (on the text thread).
    long rendered() const { return rendered_; }
    void clear();

  private:
    struct Item {
        std::string key;
        Block block;
        long lastUsed = 0;
        long preparedAt = 0;  // the frame a preparation last asked for it
    };
    struct Pending {
        std::shared_ptr<TextJob> job;
        long askedSince = 0, lastAsked = 0;  // frames in a row it was drawn while not made
        bool queued = false;
        long preparedAt = 0;
    };
    struct Upload {
        std::string key;
        std::shared_ptr<TextJob> job;
        SDL_Texture* texture = nullptr;
        int rowsUploaded = 0;
    };
    struct Early {  // asked to prepare before the font was open
        std::string utf8;
        float lineHeightPx;
        int wrapPx;
        TextAlign align;
        long frame;
    };
    struct Shown {
        std::string key;
        long frame = 0;
    };

    bool fontReady();
    void prepare(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align, long frame);
    int pointSizeFor(float lineHeightPx) const;
    static std::string keyOf(std::string_view utf8, int points, int wrapPx, TextAlign align);
    Item* find(const std::string& key);
    Item* anotherSizeOf(std::string_view utf8, TextAlign align);
    Pending& want(const std::string& key, std::string_view utf8, int points, int wrapPx, TextAlign align);
    void queue(Pending& p);
    // Moves what the text thread finished into the uploads; a synchronous cache uploads it whole.
    void collect();
    void uploadSome();
    bool uploadBands(Upload& u, double untilMs);
    void adopt(Upload& u);
    const Block* use(Item& item, float lineHeightPx, Place place);
    void dropLeastRecent();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    Options options_;
    std::shared_ptr<TextInbox> inbox_;
    std::shared_ptr<TextJob> probe_;  // the font's line height, asked once
    float pointsPerLine_ = 0;
    bool fontMissing_ = false;
    std::size_t bytes_ = 0;
    long frame_ = 1;
    long sceneFrom_ = 0;
    long rendered_ = 0;
    std::list<Item> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
    std::unordered_map<std::string, Pending> pending_;
    std::deque<Upload> uploads_;
    std::unordered_map<Place, Shown> shown_;
    std::vector<Early> early_;
    std::unordered_set<std::string> failed_;  // texts the font cannot render: asked once
    std::vector<SDL_Texture*> dropped_;       // destroyed at the frame's end
};

}  // namespace pm
