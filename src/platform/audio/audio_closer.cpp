#include "platform/audio/audio_closer.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/threads.h"

namespace pm::AudioCloser {

namespace {

struct Closer {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> work;
    bool busy = false;
    bool started = false;

    void loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !work.empty(); });
            std::function<void()> next = std::move(work.front());
            work.pop_front();
            busy = true;
            lock.unlock();
            next();
            next = nullptr;
            SDL_TLSCleanup();  // SDL keeps an error buffer per thread that set an error
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

// Never destroyed, and its thread never joined: the exit must not wait for a device being closed.
Closer& closer() {
    static Closer* c = new Closer();
    return *c;
}

}  // namespace

void run(std::function<void()> work) {
    if constexpr (!kThreadsAvailable) {
        work();
        return;
    }
    Closer& c = closer();
    std::lock_guard lock(c.mutex);
    c.work.push_back(std::move(work));
    if (!c.started) {
        c.started = true;
        std::thread([&c] { c.loop(); }).detach();
    }
    c.changed.notify_all();
}

void wait() {
    Closer& c = closer();
    std::unique_lock lock(c.mutex);
    c.changed.wait(lock, [&] { return c.work.empty() && !c.busy; });
}

}  // namespace pm::AudioCloser
