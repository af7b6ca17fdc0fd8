#include "platform/prefs/prefs_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pm {

namespace fs = std::filesystem;

namespace {

std::atomic<PrefsFileWriter> g_writer{nullptr};

std::string errnoText(int err) {
    return std::strerror(err);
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

// Makes `folder` and any missing parents, the folder itself 0700 (it holds a family's answers).
// Returns an empty string, or why not: a dangling link is called one, not "File exists".
std::string makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    const fs::file_status link = fs::symlink_status(folder, ec);
    if (fs::is_symlink(link)) {
        const fs::path target = fs::read_symlink(folder, ec);
        return "cannot create the folder " + folder.string() + ": it is a link to " + target.string() +
               ", which does not exist";
    }
    if (fs::exists(link))
        return "cannot create the folder " + folder.string() + ": a file of that name is there";
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec) return "cannot create the folder " + folder.string() + ": " + ec.message();
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create the folder " + folder.string() + ": " + errnoText(errno);
    return {};
}

// Opens the temporary file afresh. A leftover of a killed save (or anything planted under its name)
// is unlinked first, which removes a link itself, never what it points to.
int openTemporary(const fs::path& tmp) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0600);
    return fd;
}

}  // namespace

std::string writePrefsFile(const fs::path& file, const std::string& text) {
    if (std::string failure = makeFolder(file.parent_path()); !failure.empty()) return failure;
    fs::path tmp = file;
    tmp += ".tmp";
    const int fd = openTemporary(tmp);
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

void setPrefsFileWriter(PrefsFileWriter writer) {
    g_writer = writer;
}

PrefsFileWriter prefsFileWriter() {
    PrefsFileWriter w = g_writer;
    return w ? w : &writePrefsFile;
}

}  // namespace pm
