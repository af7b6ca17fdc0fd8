/*
 * Callers and the saving thread meet under mutex_. save() leaves the text in the single slot
 * pending_ and signals wake_; run() empties the slot, writes with the lock released, and adds the
 * result to outcome_, which takeOutcome() collects. flush() sleeps on idle_ until the slot is
 * empty and no write is under way.
 */
#include "platform/prefs/prefs_saver.h"

#include "platform/prefs/prefs_file_writer.h"

namespace pm {

PrefsSaver::~PrefsSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();  // the thread writes what waits before it ends
}

void PrefsSaver::save(const std::filesystem::path& file, std::string text) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads to write on: the write happens here, and its outcome is taken as usual.
    const std::string failure = prefsFileWriter()(file, text);
    std::lock_guard lock(mutex_);
    outcome_.lastFailed = !failure.empty();
    if (!failure.empty())
        outcome_.failures.push_back(failure);
    else
        ++outcome_.written;
#else
    {
        std::lock_guard lock(mutex_);
        // emplace() destroys a pair still waiting, so three saves during one slow write cost one
        // more write, not three.
        pending_.emplace(file, std::move(text));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
#endif
}

void PrefsSaver::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

PrefsSaver::Outcome PrefsSaver::takeOutcome() {
    std::lock_guard lock(mutex_);
    Outcome out = std::move(outcome_);
    outcome_.failures.clear();
    outcome_.written = 0;
    // Carried over, so a call with no write finished since the last one still tells how the latest
    // went.
    outcome_.lastFailed = out.lastFailed;
    return out;
}

void PrefsSaver::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) break;  // stopping, with nothing left to write
        auto [file, text] = std::move(*pending_);
        pending_.reset();
        // Covers the time when pending_ is already empty but the file is not yet written; without
        // it flush() would return too early.
        writing_ = true;
        lock.unlock();
        const std::string failure = prefsFileWriter()(file, text);
        lock.lock();
        writing_ = false;
        outcome_.lastFailed = !failure.empty();
        if (!failure.empty())
            outcome_.failures.push_back(failure);
        else
            ++outcome_.written;
        if (!pending_) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace pm
