#include "platform/sequence/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/sequence/task.h"

namespace pm {

namespace {
SequenceScheduler* g_current = nullptr;
// Float time steps add up to 2.4999999 where a player means 2.5; a wait is over within this margin.
constexpr double kWakeSlack = 1e-6;
}  // namespace

void Task::promise_type::unhandled_exception() noexcept {
    // An exception inside a sequence is a bug: say what it was, loudly, and stop.
    const char* what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "fatal: exception escaped a timed sequence: %s\n", what);
    std::abort();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

void Task::reset() {
    if (!handle_) return;
    auto* s = SequenceScheduler::current();
    if (s && s->isRunning(handle_)) {
        s->destroyWhenSuspended();
    } else {
        if (s) s->cancel(handle_);
        handle_.destroy();
    }
    handle_ = nullptr;
}

void Wait::await_suspend(std::coroutine_handle<> h) const {
    if (auto* s = SequenceScheduler::current()) s->schedule(h, seconds, realtime);
}

SequenceScheduler::SequenceScheduler() : previous_(g_current) {
    g_current = this;
}
SequenceScheduler::~SequenceScheduler() {
    g_current = previous_;
}
SequenceScheduler* SequenceScheduler::current() {
    return g_current;
}

void SequenceScheduler::schedule(std::coroutine_handle<> h, double seconds, bool realtime) {
    double now = realtime ? realNow : gameNow;
    waits_.push_back({nextId_++, h, now + seconds, realtime});
}

void SequenceScheduler::cancel(std::coroutine_handle<> h) {
    std::erase_if(waits_, [&](const Entry& e) { return e.handle == h; });
}

void SequenceScheduler::resumeDue(double gameTime, double realTime) {
    gameNow = gameTime;
    realNow = realTime;
    std::vector<std::uint64_t> due;
    for (auto& e : waits_)
        if (e.wakeAt <= (e.realtime ? realTime : gameTime) + kWakeSlack) due.push_back(e.id);
    for (std::uint64_t id : due) {
        // A sequence resumed earlier in this pass may have destroyed this one.
        auto it = std::find_if(waits_.begin(), waits_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == waits_.end()) continue;
        auto h = it->handle;
        waits_.erase(it);
        running_ = h;
        runningEnded_ = false;
        h.resume();
        running_ = nullptr;
        if (runningEnded_) {
            // Its task let go of it while it ran; the wait it may have started goes with it.
            cancel(h);
            h.destroy();
        }
    }
}

}  // namespace pm
