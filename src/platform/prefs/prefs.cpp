#include "platform/prefs/prefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/trace.h"
#include "platform/core/log.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";

Prefs* g_current = nullptr;

std::string errnoText(int err) {
    return std::strerror(err);
}

// The whole file, or nullopt with errno set when it cannot be read.
std::optional<std::string> readFile(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed) {
        errno = err ? err : EIO;
        return std::nullopt;
    }
    return text;
}

// Why `text` is not a preferences file, or an empty string when it is one (then `out` holds its values).
std::string parseValues(const std::string& text, std::map<std::string, int, std::less<>>& out) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return "not JSON";
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, value] : doc.items()) {
        bool fits = false;
        long long v = 0;
        if (value.is_number_unsigned()) {
            const auto u = value.get<unsigned long long>();
            fits = u <= static_cast<unsigned long long>(INT_MAX);
            v = static_cast<long long>(u);
        } else if (value.is_number_integer()) {
            v = value.get<long long>();
            fits = v >= INT_MIN && v <= INT_MAX;
        }
        if (!fits) return "\"" + key + "\" is not an int";
        out.emplace(key, static_cast<int>(v));
    }
    return {};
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
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);  // a failure shows up as the open failing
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

void Prefs::load() {
    const std::optional<std::string> text = readFile(file_);
    if (!text) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // first run: nothing saved yet
        // Unreadable is not the same as corrupt: leave the file alone and do not replace it.
        logLine("prefs: cannot read " + file_.string() + " (" + errnoText(errno) +
                "); starting from defaults and not saving this run");
        canSave_ = false;
        return;
    }
    std::map<std::string, int, std::less<>> parsed;
    const std::string problem = parseValues(*text, parsed);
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
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string failure = replaceAtomically(file_, doc.dump(2) + "\n");
    if (failure.empty()) {
        saveFailed_ = false;
        return;
    }
    if (!reportedSaveFailure_)
        logLine("prefs: cannot save " + file_.string() + " (" + failure + "); keeping settings in memory");
    saveFailed_ = true;
    reportedSaveFailure_ = true;
}

}  // namespace pm
