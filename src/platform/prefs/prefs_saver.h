// Writes a preference store's file on a thread of its own, so that a frame never waits for the disk
// (a save is three fsync calls). Only the latest text matters: a save handed over while another is
// being written replaces any that waits, and is written next. Nothing handed over is ever dropped:
// flush() and the destructor wait until the latest text is on disk (or has failed).
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pm {

class PrefsSaver {
  public:
    PrefsSaver() = default;
    ~PrefsSaver();
    PrefsSaver(const PrefsSaver&) = delete;
    PrefsSaver& operator=(const PrefsSaver&) = delete;

    // Hands over the whole file's text for `file`; returns at once. The thread starts with the first save.
    void save(const std::filesystem::path& file, std::string text);
    // Waits until everything handed over is written.
    void flush();

    struct Outcome {
        std::vector<std::string> failures;  // what failed since the last call, oldest first
        bool lastFailed = false;            // whether the latest finished write failed
        int written = 0;                    // writes that succeeded
    };
    // What the writes finished since the last call came to; never waits.
    Outcome takeOutcome();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::pair<std::filesystem::path, std::string>> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace pm
