// One thread for the whole process renders every text. SDL_ttf keeps one FreeType library for all its
// fonts, and FreeType's library is not safe to use from two threads at once; so every text cache's
// work goes to this one thread, and the main thread never opens a font or renders a line. A build
// without threads renders in place, on its one thread.
//
//     auto inbox = std::make_shared<TextInbox>();
//     auto job = std::make_shared<TextJob>();
//     job->fontPath = path, job->utf8 = "Loading: 35%", job->points = 30;
//     submitText(job, inbox);
//     inbox->wait(*job);  // or collect inbox->take() at the next frame
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/draw_context.h"

struct SDL_Surface;

namespace pm {

struct TextJob {
    // What to render. Points 0 asks only for the font's line height at 100 points (the text cache
    // turns line heights into point sizes with it).
    std::string fontPath;
    std::string utf8;
    int points = 0;
    int wrapPx = 0;  // 0: lines break at '\n' only
    TextAlign align = TextAlign::Left;
    std::string key;  // the asker's own name for it, carried through

    // What came out, once done: white text on clear pixels, or null with the reason.
    SDL_Surface* surface = nullptr;
    int lineTexels = 1;  // the font's line height at that size
    bool fontMissing = false;
    std::string error;
    bool done = false;  // under the inbox's mutex

    TextJob() = default;
    TextJob(const TextJob&) = delete;
    TextJob& operator=(const TextJob&) = delete;
    ~TextJob();
};

// Where one cache's finished jobs arrive. A closed inbox (its cache is gone) takes nothing more: the
// worker frees what it would have delivered.
class TextInbox {
  public:
    // The jobs finished since the last call, in the order they finished.
    std::vector<std::shared_ptr<TextJob>> take();
    // Blocks until that job is done.
    void wait(const TextJob& job);
    // Blocks until every job given to the worker so far for this inbox is done.
    void waitForAll();
    void close();

  private:
    friend void deliverText(std::shared_ptr<TextJob> job, const std::shared_ptr<TextInbox>& inbox);
    friend void submitText(std::shared_ptr<TextJob> job, std::shared_ptr<TextInbox> inbox);
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::shared_ptr<TextJob>> finished_;
    int outstanding_ = 0;
    bool closed_ = false;
};

// Queues the job for the text thread (started on first use), first come first served.
void submitText(std::shared_ptr<TextJob> job, std::shared_ptr<TextInbox> inbox);
// Waits for the job in hand and lets the thread end; queued jobs wait for the next submitText. A game
// calls it as it quits: the font libraries' own state goes with the process's static destructors,
// and a font still opening then fails their checks.
void stopTextThread();

}  // namespace pm
