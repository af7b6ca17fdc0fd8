#include "platform/render/text_worker.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <deque>
#include <map>
#include <thread>
#include <utility>

#include "platform/core/threads.h"

namespace pm {

namespace {

constexpr std::size_t kMaxFonts = 12;

// SDL_ttf's state: touched by the text thread only (or the one thread of a build without threads).
class Renderer {
  public:
    void run(TextJob& job) {
        if (!started_) {
            started_ = true;
            ok_ = TTF_Init() == 0;
            if (!ok_) startError_ = std::string("SDL_ttf does not start: ") + TTF_GetError();
        }
        if (!ok_) {
            job.fontMissing = true;
            job.error = startError_;
            return;
        }
        TTF_Font* f = font(job.fontPath, job.points > 0 ? job.points : 100);
        if (!f) {
            job.fontMissing = true;
            job.error = TTF_GetError();
            return;
        }
        job.lineTexels = std::max(1, TTF_FontHeight(f));
        if (job.points <= 0 || job.utf8.empty()) return;
        TTF_SetFontWrappedAlign(f, job.align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : job.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Color white{255, 255, 255, 255};
        // Wrapped rendering also breaks at '\n'; a zero width breaks only there.
        job.surface =
            TTF_RenderUTF8_Blended_Wrapped(f, job.utf8.c_str(), white, static_cast<Uint32>(job.wrapPx));
        if (!job.surface) job.error = TTF_GetError();
    }

  private:
    TTF_Font* font(const std::string& path, int points) {
        auto key = std::make_pair(path, points);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        if (fonts_.size() >= kMaxFonts) {
            // Sizes come and go with zooms; the textures already made do not need their font.
            for (auto& [k, f] : fonts_) TTF_CloseFont(f);
            fonts_.clear();
        }
        TTF_Font* f = TTF_OpenFont(path.c_str(), points);
        if (f) fonts_[key] = f;
        return f;
    }

    bool started_ = false, ok_ = false;
    std::string startError_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

struct Queued {
    std::shared_ptr<TextJob> job;
    std::shared_ptr<TextInbox> inbox;
};

// Made once and never taken down: the thread is never joined (quitting does not wait for a text
// nobody will see), so what it waits on must outlive every static destructor. It stops between jobs
// when asked (stopTextThread), and the next job starts it again.
struct Worker {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Queued> queue;
    Renderer renderer;
    bool running = false;
    bool stopping = false;
    bool inJob = false;
};

Worker& worker() {
    static Worker* w = new Worker();
    return *w;
}

void workerLoop() {
    Worker& w = worker();
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(w.mutex);
            w.wake.wait(lock, [&] { return w.stopping || !w.queue.empty(); });
            if (w.stopping) {
                w.running = false;
                w.idle.notify_all();
                return;
            }
            next = std::move(w.queue.front());
            w.queue.pop_front();
            w.inJob = true;
        }
        w.renderer.run(*next.job);
        deliverText(std::move(next.job), next.inbox);
        {
            std::lock_guard lock(w.mutex);
            w.inJob = false;
        }
        w.idle.notify_all();
    }
}

}  // namespace

void deliverText(std::shared_ptr<TextJob> job, const std::shared_ptr<TextInbox>& inbox) {
    {
        std::lock_guard lock(inbox->mutex_);
        job->done = true;
        --inbox->outstanding_;
        if (!inbox->closed_) inbox->finished_.push_back(job);
    }
    inbox->done_.notify_all();
    // A closed inbox's job ends here (its surface with it), off the main thread.
}

TextJob::~TextJob() {
    if (surface) SDL_FreeSurface(surface);
}

std::vector<std::shared_ptr<TextJob>> TextInbox::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void TextInbox::wait(const TextJob& job) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return job.done; });
}

void TextInbox::waitForAll() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return outstanding_ == 0; });
}

void TextInbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    finished_.clear();
}

void submitText(std::shared_ptr<TextJob> job, std::shared_ptr<TextInbox> inbox) {
    {
        std::lock_guard lock(inbox->mutex_);
        ++inbox->outstanding_;
    }
    Worker& w = worker();
    if (!kThreadsAvailable) {
        w.renderer.run(*job);
        return deliverText(std::move(job), inbox);
    }
    {
        std::lock_guard lock(w.mutex);
        w.queue.push_back({std::move(job), std::move(inbox)});
        if (!w.running) {
            w.running = true;
            w.stopping = false;
            std::thread(workerLoop).detach();
        }
    }
    w.wake.notify_one();
}

void stopTextThread() {
    if (!kThreadsAvailable) return;
    Worker& w = worker();
    std::unique_lock lock(w.mutex);
    if (!w.running) return;
    w.stopping = true;
    w.wake.notify_all();
    w.idle.wait(lock, [&] { return !w.running; });
}

}  // namespace pm
