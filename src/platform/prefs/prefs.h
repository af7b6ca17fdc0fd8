// The persistent integer store: ints under string keys, kept as one JSON object in prefs.json.
//
// Every write replaces the file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash or power cut leaves either the old file or the new one, never half of one. The writing happens
// on a thread of its own (prefs_saver.h), latest values first; flush() and the destructor wait for it.
// The file is written compact, and one that the next start would refuse as too large is not written:
// the last good file stays, and the reason is logged. A file that cannot
// be understood is moved aside (never overwritten) and the run starts from defaults; a folder that
// cannot be written keeps the values in memory for the run. Either is reported with one log line. A
// temporary file left by a save that was killed is removed when the store opens.
// Called from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_format.h"
#include "platform/prefs/prefs_saver.h"

namespace pm {

class Prefs {
  public:
    // Opens the store in `folder` (created by the first write if missing); an empty path means the
    // user's preference folder (defaultFolder()). Reads prefs.json at once.
    explicit Prefs(std::filesystem::path folder = {});
    // A store that starts empty and keeps its file in a fresh temporary folder, made by the first
    // save and removed with the store: for runs that play by themselves and must leave the family's
    // settings alone.
    static std::unique_ptr<Prefs> inFreshTemporaryFolder();
    // Waits for the writes handed to the saving thread, then logs a failure among them (once a run).
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The process-wide store game code talks to. Never null: with none installed it is an inert store
    // whose reads return 0 (or the fallback) and whose writes do nothing.
    static Prefs* current();
    // Installs `prefs` as current (nullptr uninstalls). A store uninstalls itself when destroyed.
    static void setCurrent(Prefs* prefs);

    // The user's preference folder from SDL, or an empty path when SDL cannot provide one.
    static std::filesystem::path defaultFolder();

    // A key never written reads 0, or `fallback`.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    int getInt(std::string_view key, int fallback) const;
    bool hasKey(std::string_view key) const;
    // Stores the value, traces it ("pref") and saves the file. Rewriting an unchanged value is traced
    // but does not touch the disk.
    void setInt(std::string_view key, int value);

    // Where the values are saved (empty for a store that cannot save at all).
    const std::filesystem::path& file() const { return file_; }
    // False when the last save failed or there is nowhere to save: values then live for this run only.
    // Waits for the saves under way, to know.
    bool saving() {
        flush();
        return canSave_ && !saveFailed_;
    }
    // Waits until every value set so far is on disk (or its save failed, which is then logged).
    void flush();

    // A preference file is a few hundred bytes; anything past this is not one, and is not read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

  private:
    struct Inert {};
    explicit Prefs(Inert);
    struct Temporary {};
    explicit Prefs(Temporary);
    void removeLeftoverTemporary();
    void load();
    void save();
    void reportSaves();  // takes the saving thread's outcome: logs a failure once, updates saveFailed_

    std::filesystem::path file_;
    PrefValues values_;
    bool inert_ = false;
    bool canSave_ = true;               // false when the existing file could be neither read nor moved aside
    bool saveFailed_ = false;           // the last save failed; later writes still try
    bool reportedSaveFailure_ = false;  // save failures are reported once per run
    bool temporary_ = false;            // the folder is made at the first save and removed at the end
    bool tooLarge_ = false;             // the latest values would make a file too large to read back
    bool reportedTooLarge_ = false;
    PrefsSaver saver_;  // last, so that it is gone before anything it might touch
};

// Shorthands for game code, on Prefs::current().
namespace prefs {
inline int getInt(std::string_view key, int fallback = 0) {
    return Prefs::current()->getInt(key, fallback);
}
inline void setInt(std::string_view key, int value) {
    Prefs::current()->setInt(key, value);
}
inline bool hasKey(std::string_view key) {
    return Prefs::current()->hasKey(key);
}
}  // namespace prefs

}  // namespace pm
