#include "platform/prefs/prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/app/trace.h"
#include "platform/assets/regular_file.h"
#include "platform/core/log.h"
#include "platform/prefs/browser_storage.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";

Prefs* g_current = nullptr;

std::string errnoText(int err) {
    return std::strerror(err);
}

// prefs.json.corrupt, or with a time stamp (and a counter) when that name is taken.
fs::path asideName(const fs::path& file) {
    fs::path plain = file;
    plain += ".corrupt";
    std::error_code ec;
    if (!fs::exists(plain, ec)) return plain;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    fs::path stamped = plain;
    stamped += stamp;
    fs::path candidate = stamped;
    for (int i = 2; fs::exists(candidate, ec); ++i) {
        candidate = stamped;
        candidate += "-";
        candidate += std::to_string(i);
    }
    return candidate;
}

}  // namespace

Prefs::Prefs(fs::path folder) {
    if (folder.empty()) folder = defaultFolder();
    if (folder.empty()) {
        logLine("prefs: no preference folder available; settings last for this run only");
        canSave_ = false;
        return;
    }
    file_ = folder / kFileName;
    removeLeftoverTemporary();
    load();
}

Prefs::Prefs(Inert) : inert_(true), canSave_(false) {}

Prefs::Prefs(Temporary) : temporary_(true) {}

std::unique_ptr<Prefs> Prefs::inFreshTemporaryFolder() {
    return std::unique_ptr<Prefs>(new Prefs(Temporary{}));
}

Prefs::~Prefs() {
    if (g_current == this) g_current = nullptr;
    flush();
    if (temporary_ && !file_.empty()) {
        std::error_code ec;
        fs::remove_all(file_.parent_path(), ec);
    }
}

void Prefs::flush() {
    saver_.flush();
    reportSaves();
}

void Prefs::reportSaves() {
    PrefsSaver::Outcome outcome = saver_.takeOutcome();
    if (!outcome.failures.empty() && !reportedSaveFailure_) {
        logLine("prefs: cannot save " + file_.string() + " (" + outcome.failures.front() +
                "); keeping settings in memory");
        reportedSaveFailure_ = true;
    }
    saveFailed_ = outcome.lastFailed || tooLarge_;
    if (outcome.written > 0) BrowserStorage::persist();
}

Prefs* Prefs::current() {
    static Prefs inert{Inert{}};
    return g_current ? g_current : &inert;
}

void Prefs::setCurrent(Prefs* prefs) {
    g_current = prefs;
}

fs::path Prefs::defaultFolder() {
    char* path = SDL_GetPrefPath("Playmill Studio", "Playmill");
    if (!path) return {};
    fs::path folder(path);
    SDL_free(path);
    return folder;
}

void Prefs::removeLeftoverTemporary() {
    // A save killed before its rename leaves prefs.json.tmp; prefs.json is still whole, so the
    // leftover is only clutter. Saving reuses the name, so nothing else can be lost here.
    fs::path tmp = file_;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
}

void Prefs::load() {
    const RegularFile read = readRegularFile(file_.string(), kMaxFileBytes);
    if (read.status == RegularFile::Status::Missing) return;  // first run: nothing saved yet
    if (read.status == RegularFile::Status::Unreadable) {
        // Unreadable is not the same as corrupt: leave the file alone and do not replace it.
        logLine("prefs: cannot read " + file_.string() + " (" + errnoText(read.error) +
                "); starting from defaults and not saving this run");
        canSave_ = false;
        return;
    }
    // A FIFO, a device or a huge file holds no preferences of ours: it goes aside like a corrupt one.
    PrefValues parsed;
    const std::string problem = read.ok() ? parsePrefs(read.text, parsed) : read.problem(kMaxFileBytes);
    if (problem.empty()) {
        values_ = std::move(parsed);
        return;
    }
    // Keeping the readable part of a damaged file could mix old and new answers (a consent given
    // without the privacy terms it depends on), so the whole file goes aside and the run starts fresh.
    const fs::path aside = asideName(file_);
    if (std::rename(file_.c_str(), aside.c_str()) == 0) {
        logLine("prefs: " + file_.string() + " is unreadable (" + problem + "); moved it to " +
                aside.string() + " and starting from defaults");
    } else {
        logLine("prefs: " + file_.string() + " is unreadable (" + problem + ") and cannot be moved aside (" +
                errnoText(errno) + "); starting from defaults and not saving this run");
        canSave_ = false;
    }
}

int Prefs::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::setInt(std::string_view key, int value) {
    if (inert_) return;
    Trace::write("pref", {{"key", std::string(key)}, {"value", value}});
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !saveFailed_) return;
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    save();
}

void Prefs::save() {
    if (!canSave_) return;
    reportSaves();
    std::string text = formatPrefs(values_);
    // A file the next start would refuse is worse than none: the last good one stays.
    tooLarge_ = text.size() > kMaxFileBytes;
    if (tooLarge_) {
        if (!reportedTooLarge_)
            logLine("prefs: not saving " + file_.string() + ": the settings would take " +
                    std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                    " it reads back; keeping the last saved file");
        reportedTooLarge_ = true;
        saveFailed_ = true;
        return;
    }
    if (temporary_ && file_.empty()) {
        // Made only now: a run that never saves (or never starts) leaves no folder behind.
        std::string pattern = (fs::temp_directory_path() / "playmill-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            logLine("prefs: cannot make a temporary preference folder (" + errnoText(errno) +
                    "); settings last for this run only");
            canSave_ = false;
            return;
        }
        file_ = fs::path(pattern) / kFileName;
    }
    saver_.save(file_, std::move(text));
}

}  // namespace pm
