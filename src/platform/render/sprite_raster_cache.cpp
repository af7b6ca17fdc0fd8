#include "platform/render/sprite_raster_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/render/sprite_raster_cache_job.h"

namespace pm {

namespace {
constexpr int kMinBucket = 4;             // 4 px
constexpr int kOctaveBucket = 20;         // 1024 px: from here up, steps of a quarter octave
constexpr int kMaxBucket = 28;            // 4096 px
constexpr float kScreensOfRaster = 1.5f;  // the largest raster, in screen long sides
constexpr float kScreensOfPixels = 2.0f;  // and in screens' worth of pixels
constexpr std::size_t kScreensOfBudget = 4;
constexpr std::size_t kMinBudgetBytes = std::size_t{16} << 20;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// How many quarter-octave steps a long side is above 1024 px (fractional).
float quarterStepsAbove1024(float longSidePixels) {
    return 4.0f * (std::log2(longSidePixels) - kOctaveBucket / 2.0f);
}
}  // namespace

SpriteRasterCache::SpriteRasterCache(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(options) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) options_.maxPixels = std::min(options_.maxPixels, limit);
    }
    limitBucket_ = bucketNotAbove(static_cast<float>(options_.maxPixels));
    atlasLimit_ = options_.atlasMaxPixels;
}

SpriteRasterCache::~SpriteRasterCache() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->queue.clear();
        shared_->finished.clear();
    }
    shared_->wake.notify_all();
    for (auto& job : uploads_) drop(*job);
    for (auto& [path, e] : entries_)
        for (auto& [b, lv] : e.levels)
            if (lv.texture && !lv.place) SDL_DestroyTexture(lv.texture);
    dropAtlas();
}

// Rounds up on both scales: 300 px gives 16.46, so bucket 17 (362 px), and 1100 px is 0.41 quarter
// steps above 1024, so bucket 21 (1218 px). NaN fails the first test and gets the smallest bucket.
int SpriteRasterCache::bucketFor(float longSidePixels) {
    if (!(longSidePixels > 0)) return kMinBucket;
    // The smallest bucket at least as large, with a little slack so exact powers stay put.
    int b = longSidePixels <= static_cast<float>(bucketPixels(kOctaveBucket))
                ? static_cast<int>(std::ceil(2.0f * std::log2(longSidePixels) - 1e-3f))
                : kOctaveBucket + static_cast<int>(std::ceil(quarterStepsAbove1024(longSidePixels) - 1e-3f));
    return std::clamp(b, kMinBucket, kMaxBucket);
}

int SpriteRasterCache::bucketNotAbove(float longSidePixels) {
    int b = bucketFor(longSidePixels);
    // One step down undoes the rounding up: 1100 px gets bucket 21 (1218 px), too large, and ends
    // at 20 (1024 px). Below 4 px the result is 3, under kMinBucket.
    if (static_cast<float>(bucketPixels(b)) > longSidePixels) --b;
    return b;
}

int SpriteRasterCache::bucketPixels(int bucket) {
    double octaves =
        bucket <= kOctaveBucket ? bucket / 2.0 : kOctaveBucket / 2.0 + (bucket - kOctaveBucket) / 4.0;
    return static_cast<int>(std::lround(std::pow(2.0, octaves)));
}

void SpriteRasterCache::setScreen(int widthPx, int heightPx) {
    screenBytes_ =
        static_cast<std::size_t>(std::max(0, widthPx)) * static_cast<std::size_t>(std::max(0, heightPx)) * 4;
    limitBucket_ = bucketNotAbove(static_cast<float>(options_.maxPixels));
    int longSide = std::max(0, std::max(widthPx, heightPx));
    // The same sprites at the same share of a larger screen take larger rasters: a screen of 1080p
    // puts larger ones on pages too, up to a quarter of a page with their frames (two to a row).
    const float larger = std::max(1.0f, static_cast<float>(longSide) / 1280.0f);
    atlasLimit_ =
        std::min(options_.atlasPagePixels / 2 - 4,
                 std::max(options_.atlasMaxPixels,
                          bucketPixels(bucketFor(static_cast<float>(options_.atlasMaxPixels) * larger))));
    if (longSide > 0)
        limitBucket_ = std::min(limitBucket_, bucketFor(kScreensOfRaster * static_cast<float>(longSide)));
}

std::size_t SpriteRasterCache::budget() const {
    if (options_.budgetBytes > 0) return options_.budgetBytes;
    return std::max(kMinBudgetBytes, kScreensOfBudget * screenBytes_);
}

float SpriteRasterCache::longSideFor(const Sprite& s, float widthPx, float heightPx) {
    if (s.widthPx <= 0 || s.heightPx <= 0) return 0;
    // Absolute values admit mirrored sizes. A 100 × 50 sprite drawn at 200 × 200 needs scales 2
    // and 4, and the larger gives 400.
    float scale = std::max(std::abs(widthPx) / s.widthPx, std::abs(heightPx) / s.heightPx);
    return scale * std::max(s.widthPx, s.heightPx);
}

int SpriteRasterCache::clampBucket(int bucket) const {
    return std::min(bucket, limitBucket_);
}

int SpriteRasterCache::bucketOf(const Sprite& s, float longSidePixels) const {
    // One colour looks the same at any size: its own is plenty.
    if (s.flat) return clampBucket(bucketFor(std::max(s.widthPx, s.heightPx)));
    longSidePixels *= s.density;
    // A sprite zoomed past the screen shows a part of itself: two screens' worth of pixels is plenty,
    // however square it is.
    if (screenBytes_ > 0 && s.widthPx > 0 && s.heightPx > 0) {
        float aspect = std::min(s.widthPx, s.heightPx) / std::max(s.widthPx, s.heightPx);
        float most = std::sqrt(kScreensOfPixels * static_cast<float>(screenBytes_ / 4) / aspect);
        int limit = bucketNotAbove(most);
        if (longSidePixels > static_cast<float>(bucketPixels(limit))) return clampBucket(limit);
    }
    // A large raster takes the nearest step: drawn at most 9% larger than made, which shows no
    // softer, for a sixth less memory than the next step up.
    if (longSidePixels > static_cast<float>(bucketPixels(kOctaveBucket))) {
        int nearest = kOctaveBucket + static_cast<int>(std::lround(quarterStepsAbove1024(longSidePixels)));
        return clampBucket(std::min(kMaxBucket, nearest));
    }
    return clampBucket(bucketFor(longSidePixels));
}

void SpriteRasterCache::queue(const Sprite& s, int bucket, Level& lv, bool toWorkers) {
    auto job = std::make_shared<Job>();
    job->path = s.path;
    job->bucket = bucket;
    int longSide = bucketPixels(bucket);
    // SDL_image fits the picture inside width × height keeping its aspect.
    float k = static_cast<float>(longSide) / std::max(s.widthPx, s.heightPx);
    job->width = std::max(1, static_cast<int>(std::lround(s.widthPx * k)));
    job->height = std::max(1, static_cast<int>(std::lround(s.heightPx * k)));
    job->svgWidth = s.widthPx;
    job->svgHeight = s.heightPx;
    job->trim = options_.trimMargins && longSide >= options_.largePixels;
    lv.job = job;
    // Without workers a queued raster is made by whoever draws it first.
    if (!toWorkers || !kThreadsAvailable) return;
    startWorkers();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(job);
    }
    shared_->wake.notify_one();
}

void SpriteRasterCache::makeNow(const Sprite& s, int bucket, Entry& e, Level& lv) {
    auto t0 = std::chrono::steady_clock::now();
    if (!lv.job) queue(s, bucket, lv, false);
    complete(e, lv);
    mainMs_ += msSince(t0);
}

void SpriteRasterCache::complete(Entry& e, Level& lv) {
    std::shared_ptr<Job> job = lv.job;
    bool mine = false;
    {
        // Queued turns to Running under the mutex, so just one thread rasterises a job. The lock
        // is let go for the drawing itself, or the workers would stand still meanwhile.
        std::unique_lock lock(shared_->mutex);
        if (job->state == Job::State::Queued) {
            job->state = Job::State::Running;  // taken from the workers; they skip it
            mine = true;
        } else {
            shared_->done.wait(lock, [&] { return job->state == Job::State::Done; });
        }
    }
    if (mine) {
        job->rasterise();
        std::lock_guard lock(shared_->mutex);
        job->state = Job::State::Done;
    }
    finish(e, lv, *job);
}

void SpriteRasterCache::finish(Entry& e, Level& lv, Job& job) {
    std::shared_ptr<Job> keep = lv.job;  // `job` may be the last owner's
    lv.job.reset();
    ++rasterised_;
    rasterMs_ += job.ms;
    if (!job.surface) return fail(e, job.path, job.error);
    lv.lastUsed = frame_;
    lv.opaque = job.opaque;
    lv.x0 = job.x0;
    lv.y0 = job.y0;
    lv.x1 = job.x1;
    lv.y1 = job.y1;
    if (!job.texture && intoAtlas(lv, job)) {
        SDL_FreeSurface(job.surface);
        job.surface = nullptr;
        return;
    }
    // Whoever needs it now gets the rest of its bands at once.
    if (job.texture && job.rowsUploaded < job.surface->h) uploadBands(job, 1e9);
    SDL_Texture* tex = job.texture ? job.texture : SDL_CreateTextureFromSurface(renderer_, job.surface);
    job.texture = nullptr;
    if (!tex) return fail(e, job.path, std::string("cannot make a texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    lv.texture = tex;
    lv.width = job.surface->w;
    lv.height = job.surface->h;
    lv.uMax = job.uMax;
    lv.vMax = job.vMax;
    lv.bytes = static_cast<std::size_t>(lv.width) * static_cast<std::size_t>(lv.height) * 4;
    lv.lastUsed = frame_;
    bytes_ += lv.bytes;
    SDL_FreeSurface(job.surface);
    job.surface = nullptr;
}

void SpriteRasterCache::fail(Entry& e, const std::string& path, const std::string& why) {
    // One bad size condemns the whole path. Dropping its other jobs lets busy() settle and makes
    // pump() discard their results when they arrive.
    for (auto& [bucket, lv] : e.levels) lv.job.reset();
    if (e.broken) return;
    e.broken = true;
    logLine(path + ": cannot rasterise this SVG, it is drawn as nothing (" + why + ")");
}

SpriteRasterCache::Raster SpriteRasterCache::bestReady(Entry& e, int bucket) {
    // The smallest ready bucket above the wanted one, else the largest below it.
    Level* best = nullptr;
    for (auto it = e.levels.lower_bound(bucket); it != e.levels.end() && !best; ++it)
        if (it->second.texture) best = &it->second;
    if (!best)
        for (auto it = e.levels.begin(); it != e.levels.end() && it->first < bucket; ++it)
            if (it->second.texture) best = &it->second;
    if (!best) return {};
    best->lastUsed = frame_;
    return best->raster();
}

SpriteRasterCache::Raster SpriteRasterCache::get(const Sprite& s, float longSidePixels) {
    if (!(longSidePixels > 0) || s.path.empty() || s.broken) return {};  // a stand-in draws nothing
    Entry& e = entries_[s.path];
    if (e.broken) return {};
    int bucket = bucketOf(s, longSidePixels);
    Level& lv = e.levels[bucket];
    if (lv.texture) {
        lv.lastUsed = frame_;
        return lv.raster();
    }
    // A zoom or a pop-in passes through many sizes in a second: it draws what exists, scaled.
    if (lv.lastAsked < frame_ - 1) lv.askedSince = frame_;
    lv.lastAsked = frame_;
    const bool passing = viewMoving_ || frame_ - lv.askedSince < kSteadyFrames;
    if (passing && !options_.synchronous && !lv.job)
        if (Raster r = bestReady(e, bucket)) return r;
    const bool small = bucketPixels(bucket) < options_.largePixels;
    if (options_.synchronous || (small && mayMakeNow(lv))) {
        makeNow(s, bucket, e, lv);
        if (e.broken) return {};
        lv.lastUsed = frame_;
        return lv.raster();
    }
    if (!lv.job) queue(s, bucket, lv, true);
    if (Raster r = bestReady(e, bucket)) return r;
    if (small) return {};  // this frame's time is spent: it shows from the frame its worker is done
    // Nothing of this sprite exists yet: a quick small raster stands in until the sharp one arrives.
    int quick = clampBucket(bucketFor(static_cast<float>(options_.placeholderPixels)));
    Level& stand = e.levels[quick];
    if (!stand.texture && !mayMakeNow(stand)) {
        if (!stand.job) queue(s, quick, stand, true);
        return {};
    }
    if (!stand.texture) makeNow(s, quick, e, stand);
    if (e.broken || !stand.texture) return {};
    stand.lastUsed = frame_;
    return stand.raster();
}

void SpriteRasterCache::prewarm(const Sprite& s, float longSidePixels) {
    if (!(longSidePixels > 0) || s.path.empty() || s.broken) return;
    Entry& e = entries_[s.path];
    if (e.broken) return;
    int bucket = bucketOf(s, longSidePixels);
    Level& lv = e.levels[bucket];
    lv.preparedAt = frame_;
    if (lv.texture) lv.lastUsed = frame_;
    if (lv.texture || lv.job) return;
    // Even a synchronous cache warms on the workers: whoever draws it first waits for it.
    queue(s, bucket, lv, true);
}

void SpriteRasterCache::prepareNow() {
    pump();
    // complete() can fail the entry and drop its other jobs mid-loop, hence the test on each
    // level.
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (lv.job && !e.broken) complete(e, lv);
}

void SpriteRasterCache::waitForWorkers() {
    std::unique_lock lock(shared_->mutex);
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (std::shared_ptr<Job> job = lv.job)
                shared_->done.wait(lock, [&] { return job->state == Job::State::Done; });
}

bool SpriteRasterCache::busy() const {
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (lv.job) return true;
    return false;
}

void SpriteRasterCache::endFrame() {
    if (sweepDue_) {
        for (auto& [path, e] : entries_)
            for (auto& [bucket, lv] : e.levels)
                if (lv.texture && lv.lastUsed < sceneFrom_) forget(lv, true);  // the next scene's may fit
        sweepDue_ = false;
    }
    evictOverBudget();
    pool_.endFrame();
    ++frame_;
    mainMs_ = 0;
}

bool SpriteRasterCache::mayMakeNow(const Level& lv) {
    if (options_.quickFirstFrame && frame_ == 1) return false;
    // Tested before the work, so one raster may overrun the limit: at 5.9 of 6 ms another still
    // starts.
    if (mainMs_ >= options_.mainThreadMsPerFrame) return false;
    if (!lv.job) return true;
    std::lock_guard lock(shared_->mutex);
    return lv.job->state == Job::State::Queued;  // never wait here for a worker's raster
}

void SpriteRasterCache::sceneChanged() {
    sweepDue_ = true;
    // After a change in frame 50, a texture last used in 49 goes and one used in 50 stays, even if
    // drawn before this call.
    sceneFrom_ = frame_;
}

bool SpriteRasterCache::preparedForThisScene(const Level& lv) const {
    // Zero means never prepared. sceneFrom_ starts at 0 too, so without the first test every level
    // would count as prepared until the first scene change.
    return lv.preparedAt > 0 && lv.preparedAt >= sceneFrom_;
}

void SpriteRasterCache::forget(Level& lv, bool forReuse) {
    if (lv.place) return leaveAtlas(lv);
    if (forReuse)
        pool_.give(lv.texture);
    else
        SDL_DestroyTexture(lv.texture);
    lv.texture = nullptr;
    bytes_ -= lv.bytes;
    lv.bytes = 0;
}

std::size_t SpriteRasterCache::inFlightBytes() const {
    std::size_t bytes = 0;
    std::lock_guard lock(shared_->mutex);
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (lv.job && lv.job->state != Job::State::Queued)
                bytes +=
                    static_cast<std::size_t>(lv.job->width) * static_cast<std::size_t>(lv.job->height) * 4;
    return bytes;
}

void SpriteRasterCache::evictOverBudget() {
    // Surfaces being made or going up are memory too: they make room for themselves.
    const std::size_t budgetBytes = budget();
    const std::size_t inFlight = inFlightBytes();
    const std::size_t limit = budgetBytes > inFlight ? budgetBytes - inFlight : 0;
    if (bytes_ <= limit) return;
    struct Candidate {
        long lastUsed;
        Level* lv;
    };
    std::vector<Candidate> old;
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (lv.texture && lv.lastUsed < frame_ && !preparedForThisScene(lv))
                old.push_back({lv.lastUsed, &lv});
    std::sort(old.begin(), old.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (auto& c : old) {
        if (bytes_ <= limit) break;
        forget(*c.lv);
    }
}

void SpriteRasterCache::clear() {
    {
        std::lock_guard lock(shared_->mutex);
        for (auto& job : shared_->queue)
            if (job->state == Job::State::Queued) job->state = Job::State::Done;
        shared_->queue.clear();
    }
    // Rasters still running finish into `finished` and are dropped by the next pump.
    for (auto& job : uploads_) drop(*job);
    uploads_.clear();
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels)
            if (lv.texture && !lv.place) SDL_DestroyTexture(lv.texture);
    entries_.clear();
    dropAtlas();
    pool_.drain();
    bytes_ = 0;
    rasterised_ = 0;
    rasterMs_ = 0;
}

bool SpriteRasterCache::broken(const Sprite& s) const {
    auto it = entries_.find(s.path);
    return it != entries_.end() && it->second.broken;
}

SpriteRasterCache::Stats SpriteRasterCache::stats() const {
    Stats st;
    for (auto& [path, e] : entries_)
        for (auto& [bucket, lv] : e.levels) {
            if (lv.texture && !lv.place) ++st.textures;
            if (lv.place) ++st.atlasRasters;
            if (lv.job) ++st.pending;
        }
    for (SDL_Texture* page : atlasPages_)
        if (page) ++st.atlasPages;
    st.textures += static_cast<std::size_t>(st.atlasPages);
    st.bytes = bytes_;
    st.inFlightBytes = inFlightBytes();
    st.rasterised = rasterised_;
    st.rasterMs = rasterMs_;
    return st;
}

void SpriteRasterCache::startWorkers() {
    if (workers_ > 0) return;
    int n = options_.workers;
    // Two are enough to warm a scene while the loading screen shows, and each raster at work holds
    // its surface (up to 16 MiB) until it is uploaded.
    if (n <= 0) n = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 2);
    for (workers_ = 0; workers_ < n; ++workers_) std::thread(workerLoop, shared_).detach();
}

void SpriteRasterCache::workerLoop(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        // The lock is held except while waiting here and while rasterising, so the state changes
        // below are already guarded.
        s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
        if (s.stop) break;
        std::shared_ptr<Job> job = s.queue.front();
        s.queue.pop_front();
        if (job->state != Job::State::Queued) continue;  // the main thread took it
        job->state = Job::State::Running;
        lock.unlock();
        job->rasterise();
        lock.lock();
        job->state = Job::State::Done;
        if (!s.stop) s.finished.push_back(job);
        s.done.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();  // SDL keeps an error buffer per thread that set an error
}

}  // namespace pm
