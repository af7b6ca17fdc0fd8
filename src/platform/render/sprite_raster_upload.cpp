// The raster cache's uploads: workers' finished rasters go up on the main thread in bands of rows,
// within a few milliseconds a frame, so no frame waits for a whole large texture.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/render/banded_upload.h"
#include "platform/render/sprite_raster_cache.h"
#include "platform/render/sprite_raster_cache_job.h"

namespace pm {

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

void SpriteRasterCache::pump() {
    {
        std::lock_guard lock(shared_->mutex);
        for (auto& job : shared_->finished) uploads_.push_back(std::move(job));
        shared_->finished.clear();
    }
    uploadMs_ = 0;
    uploadFinished();
}

SpriteRasterCache::Level* SpriteRasterCache::levelOf(const Job& job) {
    auto it = entries_.find(job.path);
    if (it == entries_.end()) return nullptr;  // cleared meanwhile
    auto lv = it->second.levels.find(job.bucket);
    if (lv == it->second.levels.end() || lv->second.job.get() != &job) return nullptr;
    return &lv->second;
}

void SpriteRasterCache::drop(Job& job) {
    if (job.texture) SDL_DestroyTexture(job.texture);
    job.texture = nullptr;
    if (job.surface) SDL_FreeSurface(job.surface);
    job.surface = nullptr;
}

void SpriteRasterCache::uploadFinished() {
    auto t0 = std::chrono::steady_clock::now();
    bool uploaded = false;
    while (!uploads_.empty()) {
        std::shared_ptr<Job> job = uploads_.front();
        Level* lv = levelOf(*job);
        if (!lv) {  // forgotten, or finished by whoever needed it first
            drop(*job);
            uploads_.pop_front();
            continue;
        }
        Entry& e = entries_[job->path];
        // A small raster bound for an atlas page goes up whole: it is one band.
        if (!job->surface || options_.synchronous || (fitsAtlas(*job) && !job->texture)) {
            if (options_.uploadMsPerFrame - uploadMs_ - msSince(t0) <= 0 && uploaded && job->surface &&
                !options_.synchronous)
                break;
            uploaded = true;
            finish(e, *lv, *job);
            uploads_.pop_front();
            continue;
        }
        double left = options_.uploadMsPerFrame - uploadMs_ - msSince(t0);
        if (left <= 0 && uploaded) break;  // past the budget once something went up
        uploaded = true;
        if (!uploadBands(*job, std::max(left, 0.0))) break;
        finish(e, *lv, *job);
        uploads_.pop_front();
    }
    uploadMs_ += msSince(t0);
}

bool SpriteRasterCache::uploadBands(Job& job, double untilMs) {
    // A format the renderer cannot take leaves the texture null: finish() converts the surface whole.
    return uploadInBands(renderer_, job.surface, job.texture, job.rowsUploaded, untilMs, &pool_);
}

}  // namespace pm
