// The persistent integer store: ints under string keys, kept as one JSON object in prefs.json.
//
// Every write replaces the file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash or power cut leaves either the old file or the new one, never half of one. A file that cannot
// be understood is moved aside (never overwritten) and the run starts from defaults; a folder that
// cannot be written keeps the values in memory for the run. Either is reported with one log line. A
// temporary file left by a save that was killed is removed when the store opens.
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_format.h"

namespace pm {

class Prefs {
  public:
    // Opens the store in `folder` (created by the first write if missing); an empty path means the
    // user's preference folder (defaultFolder()). Reads prefs.json at once.
    explicit Prefs(std::filesystem::path folder = {});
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
    bool saving() const { return canSave_ && !saveFailed_; }

  private:
    struct Inert {};
    explicit Prefs(Inert);
    void removeLeftoverTemporary();
    void load();
    void save();

    std::filesystem::path file_;
    PrefValues values_;
    bool inert_ = false;
    bool canSave_ = true;               // false when the existing file could be neither read nor moved aside
    bool saveFailed_ = false;           // the last save failed; later writes still try
    bool reportedSaveFailure_ = false;  // save failures are reported once per run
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
