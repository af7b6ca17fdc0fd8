/*
 * Turns strings into textures and hands them out as blocks to draw. A request waits in pending_
 * while its job goes through the inbox to the text thread and back; collect() then moves the
 * finished surface to uploads_, and uploadSome() and adopt() make it a texture in lru_, which
 * index_ finds by key. endFrame() has to run once a frame after drawing, because it moves this
 * work along, ages out unused items, destroys the textures in dropped_ and advances frame_, the
 * clock the ages are measured by.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/banded_upload.h"
#include "platform/render/text_worker.h"

namespace pm {

namespace {
constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 400;

std::size_t textureBytes(const TextCache::Block& b) {
    return static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

TextCache::Place TextCache::placeOf(float x, float y, float w, float h, TextAlign align) {
    // FNV-1a over the rounded corners: a label that stays put keeps its place from frame to frame.
    std::uint64_t hash = 1469598103934665603ull;
    for (long v :
         {std::lround(x), std::lround(y), std::lround(w), std::lround(h), static_cast<long>(align)}) {
        hash ^= static_cast<std::uint64_t>(v);
        hash *= 1099511628211ull;
    }
    return hash == 0 ? 1 : hash;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, Options options)
    : renderer_(renderer),
      fontPath_(std::move(fontPath)),
      options_(options),
      inbox_(std::make_shared<TextInbox>()) {
    options_.capacity = std::max<std::size_t>(options_.capacity, 1);
}

TextCache::~TextCache() {
    inbox_->close();  // what the text thread still has for us is freed there
    clear();
}

// Destroys textures at once instead of through dropped_, so blocks handed out by get() dangle
// afterwards. The probe and the line height it found survive, so the font is not asked again.
void TextCache::clear() {
    for (auto& item : lru_) SDL_DestroyTexture(item.block.texture);
    for (auto& u : uploads_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
    dropped_.clear();
    uploads_.clear();
    pending_.clear();  // a job still at work finds nobody waiting for it
    shown_.clear();
    early_.clear();
    failed_.clear();
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

void TextCache::warmUp() {
    if (probe_) return;
    probe_ = std::make_shared<TextJob>();
    probe_->fontPath = fontPath_;
    submitText(probe_, inbox_);
}

bool TextCache::fontReady() {
    if (fontMissing_) return false;
    if (pointsPerLine_ > 0) return true;
    warmUp();
    if (options_.synchronous) inbox_->wait(*probe_);
    collect();
    return pointsPerLine_ > 0;
}

int TextCache::pointSizeFor(float lineHeightPx) const {
    // If a line is 125 texels high at 100 points, pointsPerLine_ is 0.8 and a 30 pixel line gives
    // 24 points. A 3 pixel line rounds to 2 and is raised to 4; the block's scale makes up the
    // difference.
    return std::clamp(static_cast<int>(std::lround(lineHeightPx * pointsPerLine_)), kMinPoints, kMaxPoints);
}

// "Hi" at 24 points without wrapping becomes the text, the separator, 24/0 and one alignment
// character. anotherSizeOf() depends on this layout: text first, separator right behind it,
// alignment last.
std::string TextCache::keyOf(std::string_view utf8, int points, int wrapPx, TextAlign align) {
    std::string key;
    key.reserve(utf8.size() + 24);
    key.append(utf8).append("\x1f").append(std::to_string(points)).append("/").append(std::to_string(wrapPx));
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
    return key;
}

TextCache::Item* TextCache::find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &*it->second;
}

TextCache::Item* TextCache::anotherSizeOf(std::string_view utf8, TextAlign align) {
    const char alignment = static_cast<char>('0' + static_cast<int>(align));
    // Walks from the most recently used item, so the latest size wins. The separator check keeps
    // "Hi" from matching "High"; the wrap width is not compared.
    for (Item& item : lru_)
        if (item.key.size() > utf8.size() && item.key.compare(0, utf8.size(), utf8) == 0 &&
            item.key[utf8.size()] == '\x1f' && item.key.back() == alignment)
            return &item;
    return nullptr;
}

TextCache::Pending& TextCache::want(const std::string& key, std::string_view utf8, int points, int wrapPx,
                                    TextAlign align) {
    auto [it, fresh] = pending_.try_emplace(key);
    Pending& p = it->second;
    if (fresh) {
        p.job = std::make_shared<TextJob>();
        p.job->fontPath = fontPath_;
        p.job->utf8 = std::string(utf8);
        p.job->points = points;
        p.job->wrapPx = wrapPx;
        p.job->align = align;
        p.job->key = key;
    }
    return p;
}

void TextCache::queue(Pending& p) {
    if (p.queued) return;
    p.queued = true;
    submitText(p.job, inbox_);
}

const TextCache::Block* TextCache::use(Item& item, float lineHeightPx, Place place) {
    lru_.splice(lru_.begin(), lru_, index_.at(item.key));
    item.lastUsed = frame_;
    // A 45 pixel line from a block with 30 texels a line gives 1.5. The scale lives in the shared
    // item, so asking for the same text at another size can change it under a pointer already
    // handed out.
    item.block.scale = lineHeightPx / static_cast<float>(item.block.lineTexels);
    if (place) shown_[place] = {item.key, frame_};
    return &item.block;
}

const TextCache::Block* TextCache::get(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align,
                                       Place place) {
    // The height test is written as a negation so that NaN is refused too.
    if (utf8.empty() || !(lineHeightPx > 0.5f) || !fontReady()) return nullptr;
    const int points = pointSizeFor(lineHeightPx);
    wrapPx = std::max(wrapPx, 0);
    const std::string key = keyOf(utf8, points, wrapPx, align);
    if (Item* item = find(key)) return use(*item, lineHeightPx, place);
    if (failed_.contains(key)) return nullptr;

    Pending& p = want(key, utf8, points, wrapPx, align);
    // A missed frame restarts the count. A size first asked for at frame 50 reaches 12 at frame 61
    // (61 - 50 + 1) and is queued then, if another size stands in for it meanwhile.
    if (p.lastAsked < frame_ - 1) p.askedSince = frame_;
    p.lastAsked = frame_;
    if (options_.synchronous) {
        queue(p);
        std::shared_ptr<TextJob> job = p.job;
        inbox_->wait(*job);
        // From here on p may dangle: collect() erases the entry of a failed job and adopt() that
        // of a finished one, so the result is looked up again by key.
        collect();
        while (!uploads_.empty()) uploadSome();
        Item* item = find(key);
        return item ? use(*item, lineHeightPx, place) : nullptr;
    }
    // The same words at another size: drawn scaled while this size is passed through.
    Item* other = anotherSizeOf(utf8, align);
    if (!other || frame_ - p.askedSince + 1 >= kSteadyFrames) queue(p);
    if (other) return use(*other, lineHeightPx, place);
    // Other words at this place a frame ago: they stay until these are up.
    if (place)
        if (auto s = shown_.find(place); s != shown_.end() && s->second.frame >= frame_ - 1)
            if (Item* old = find(s->second.key)) {
                // Renewing the frame under the old key lets the old words bridge several frames;
                // endFrame() forgets places that were not renewed.
                s->second.frame = frame_;
                old->lastUsed = frame_;
                old->block.scale = lineHeightPx / static_cast<float>(old->block.lineTexels);
                return &old->block;
            }
    return nullptr;
}

void TextCache::prewarm(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align) {
    if (utf8.empty() || !(lineHeightPx > 0.5f) || fontMissing_) return;
    if (!fontReady()) {
        // Without the line height there is no point size and so no key yet. The request keeps the
        // frame it was made in, so the scene check in endFrame() counts from then.
        early_.push_back({std::string(utf8), lineHeightPx, wrapPx, align, frame_});
        return;
    }
    prepare(utf8, lineHeightPx, wrapPx, align, frame_);
}

// Unlike get(), this queues at once, without waiting for the size to hold steady. Being queued
// also lets the entry survive the sweep in endFrame() although nobody draws it.
void TextCache::prepare(std::string_view utf8, float lineHeightPx, int wrapPx, TextAlign align, long frame) {
    const int points = pointSizeFor(lineHeightPx);
    wrapPx = std::max(wrapPx, 0);
    const std::string key = keyOf(utf8, points, wrapPx, align);
    if (Item* item = find(key)) {
        item->preparedAt = frame;
        return;
    }
    Pending& p = want(key, utf8, points, wrapPx, align);
    p.preparedAt = frame;
    queue(p);
}

Vec2 TextCache::measure(std::string_view utf8, float lineHeightPx, int wrapPx) {
    const Block* b = get(utf8, lineHeightPx, wrapPx, TextAlign::Left);
    if (!b) return {0, 0};
    return {static_cast<float>(b->width) * b->scale, static_cast<float>(b->height) * b->scale};
}

void TextCache::collect() {
    for (std::shared_ptr<TextJob>& job : inbox_->take()) {
        if (job == probe_) {
            if (job->fontMissing) {
                fontMissing_ = true;
                logLine(fontPath_ + ": cannot open the font, no text is drawn (" + job->error + ")");
            } else {
                pointsPerLine_ = 100.0f / static_cast<float>(job->lineTexels);
                for (const Early& e : early_) prepare(e.utf8, e.lineHeightPx, e.wrapPx, e.align, e.frame);
            }
            early_.clear();
            continue;
        }
        auto it = pending_.find(job->key);
        // Jobs are compared by pointer, because after clear() the same key may already be waiting
        // for a newer job.
        if (it == pending_.end() || it->second.job != job) continue;  // cleared meanwhile
        ++rendered_;
        // Still pending until it is up, so nobody asks for it again meanwhile.
        if (job->surface) {
            uploads_.push_back({job->key, std::move(job)});
            continue;
        }
        pending_.erase(it);
        if (job->fontMissing) {
            fontMissing_ = true;
            logLine(fontPath_ + ": cannot open the font, no text is drawn (" + job->error + ")");
        } else {
            if (failed_.empty()) logLine("text: cannot render '" + job->utf8 + "' (" + job->error + ")");
            failed_.insert(job->key);
        }
    }
}

void TextCache::uploadSome() {
    const auto t0 = std::chrono::steady_clock::now();
    bool uploaded = false;
    while (!uploads_.empty()) {
        const double left = options_.uploadMsPerFrame - msSince(t0);
        // The first upload goes ahead even with no time left, so the queue cannot stall. One that
        // is not complete stays at the front with its rows counted, and the next pass resumes it.
        if (uploaded && left <= 0 && !options_.synchronous) break;
        uploaded = true;
        Upload& u = uploads_.front();
        if (!uploadBands(u, options_.synchronous ? 1e9 : std::max(left, 0.0))) break;
        adopt(u);
        uploads_.pop_front();
    }
}

bool TextCache::uploadBands(Upload& u, double untilMs) {
    // A format the renderer cannot take leaves the texture null: adopt() converts the surface whole.
    return uploadInBands(renderer_, u.job->surface, u.texture, u.rowsUploaded, untilMs);
}

void TextCache::adopt(Upload& u) {
    long preparedAt = 0;
    if (auto p = pending_.find(u.key); p != pending_.end()) {
        preparedAt = p->second.preparedAt;
        pending_.erase(p);
    }
    SDL_Surface* s = u.job->surface;
    SDL_Texture* tex = u.texture ? u.texture : SDL_CreateTextureFromSurface(renderer_, s);
    u.texture = nullptr;
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const int lineTexels = u.job->lineTexels;
    Block block{tex, s->w, s->h, 1, lineTexels};
    u.job.reset();              // its surface goes now
    if (index_.count(u.key)) {  // made twice somehow: the first stays
        dropped_.push_back(tex);
        return;
    }
    const std::size_t blockBytes = textureBytes(block);
    // Room is made before inserting. A block larger than capacityBytes empties the list and is
    // still added, since the loop ends there. Prepared items are not spared here, only in
    // endFrame().
    while (!lru_.empty() &&
           (lru_.size() >= options_.capacity || bytes_ + blockBytes > options_.capacityBytes))
        dropLeastRecent();
    bytes_ += blockBytes;
    lru_.push_front({u.key, block, frame_, preparedAt});
    index_[u.key] = lru_.begin();
}

void TextCache::waitForTextThread() {
    inbox_->waitForAll();
}

void TextCache::prepareNow() {
    inbox_->waitForAll();
    collect();
    const bool was = options_.synchronous;
    options_.synchronous = true;
    uploadSome();
    options_.synchronous = was;
}

void TextCache::dropLeastRecent() {
    bytes_ -= textureBytes(lru_.back().block);
    // The renderer batches quads until the frame's end: one of them may still draw this texture.
    dropped_.push_back(lru_.back().block.texture);
    index_.erase(lru_.back().key);
    lru_.pop_back();
}

void TextCache::endFrame() {
    collect();
    uploadSome();
    // Least recent first, so the old ones sit at the back, behind any prepared ones still kept.
    for (auto it = lru_.end(); it != lru_.begin();) {
        --it;
        // At frame 500 an item last used at 380 ends the walk, while one last used at 379 can go.
        if (it->lastUsed >= frame_ - kKeepUnusedFrames) break;
        // A preparedAt of 0 means never prepared, as frames start at 1. A text prepared at frame
        // 90 stays until sceneChanged() sets sceneFrom_ past 90.
        if (it->preparedAt > 0 && it->preparedAt >= sceneFrom_) continue;
        bytes_ -= textureBytes(it->block);
        dropped_.push_back(it->block.texture);
        index_.erase(it->key);
        // erase() returns the item behind the erased one, so the next decrement lands on the one
        // before it.
        it = lru_.erase(it);
    }
    for (SDL_Texture* t : dropped_) SDL_DestroyTexture(t);
    dropped_.clear();
    std::erase_if(shown_, [&](const auto& s) { return s.second.frame < frame_; });
    // Sizes that a zoom only passed through were never queued, so they vanish here without costing
    // a rendering.
    std::erase_if(pending_, [&](const auto& p) { return !p.second.queued && p.second.lastAsked < frame_; });
    // Advanced last, because the comparisons above refer to the frame just drawn.
    ++frame_;
}

}  // namespace pm
