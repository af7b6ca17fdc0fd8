#include "platform/prefs/prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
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
// A preference file is a few hundred bytes; anything past this is not one, and is not read into memory.
constexpr std::size_t kMaxFileBytes = 1u << 20;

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

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces `file` with `text` so that readers see the old or the new content, never a mix. Returns
// an empty string, or what failed.
std::string replaceAtomically(const fs::path& file, const std::string& text) {
    // The folder's own failure is the one to report: the open below would only say "No such file".
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
    fs::path tmp = file;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + errnoText(errno);
    std::string failure;
    if (!writeAll(fd, text)) failure = "cannot write " + tmp.string() + ": " + errnoText(errno);
    if (failure.empty() && ::fsync(fd) != 0)
        failure = "cannot flush " + tmp.string() + ": " + errnoText(errno);
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close " + tmp.string() + ": " + errnoText(errno);
    if (failure.empty() && std::rename(tmp.c_str(), file.c_str()) != 0)
        failure = "cannot rename " + tmp.string() + ": " + errnoText(errno);
    if (!failure.empty()) {
        ::unlink(tmp.c_str());
        return failure;
    }
    // Makes the rename itself durable. Some file systems cannot sync a folder; the data is safe anyway.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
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

Prefs::~Prefs() {
    if (g_current == this) g_current = nullptr;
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
    const std::string failure = replaceAtomically(file_, formatPrefs(values_));
    if (failure.empty()) {
        saveFailed_ = false;
        BrowserStorage::persist();
        return;
    }
    if (!reportedSaveFailure_)
        logLine("prefs: cannot save " + file_.string() + " (" + failure + "); keeping settings in memory");
    saveFailed_ = true;
    reportedSaveFailure_ = true;
}

}  // namespace pm
