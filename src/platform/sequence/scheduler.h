// Keeps the suspended sequences and resumes those whose wait is over, once per frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

namespace pm {

class SequenceScheduler {
  public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // The scheduler that awaits register with (the engine's).
    static SequenceScheduler* current();

    void schedule(std::coroutine_handle<> h, double seconds, bool realtime);
    void cancel(std::coroutine_handle<> h);
    // Resumes every sequence whose wait had ended when this pass began; waits started during the pass
    // are looked at from the next pass.
    void resumeDue(double gameNow, double realNow);
    std::size_t pending() const { return waits_.size(); }

    // A sequence may end itself from inside (stopping its owner's sequences, say). Its frame cannot
    // go while it runs: it is destroyed as soon as it hands control back to this pass.
    bool isRunning(std::coroutine_handle<> h) const { return running_ && running_ == h; }
    void destroyWhenSuspended() { runningEnded_ = true; }

    // The clocks used to compute wake times (the engine keeps them current).
    double gameNow = 0;
    double realNow = 0;

  private:
    struct Entry {
        std::uint64_t id;
        std::coroutine_handle<> handle;
        double wakeAt;
        bool realtime;
    };
    std::vector<Entry> waits_;
    std::uint64_t nextId_ = 1;
    std::coroutine_handle<> running_;
    bool runningEnded_ = false;
    SequenceScheduler* previous_;
};

}  // namespace pm
