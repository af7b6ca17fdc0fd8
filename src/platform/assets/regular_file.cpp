/*
 * Reads one regular file whole, under a byte limit, and turns each way of failing into a status.
 * Type and size are checked on the descriptor already open, so they belong to the same file as the
 * bytes even if the path is replaced meanwhile. The size from fstat can refuse a file early and
 * picks the first buffer, but the loop reads to end of file and applies the limit again.
 * RegularFile::problem later words the stored status, size and errno.
 */
#include "platform/assets/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pm {

namespace {

// Closes the descriptor on every way out of readRegularFile. A copy would close it a second time,
// so keep a single one per open.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string RegularFile::problem(std::size_t maxBytes) const {
    switch (status) {
        case Status::Ok:
            return {};
        case Status::Missing:
            return "not found";
        case Status::NotRegular:
            return folder ? "is a folder, not a file" : "not a regular file";
        case Status::TooLarge:
            return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
        case Status::Unreadable:
            break;
    }
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

RegularFile readRegularFile(const std::string& path, std::size_t maxBytes) {
    RegularFile out;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        out.error = errno;
        out.status = out.error == ENOENT || out.error == ENOTDIR ? RegularFile::Status::Missing
                                                                 : RegularFile::Status::Unreadable;
        return out;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        out.error = errno;
        out.status = RegularFile::Status::Unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = RegularFile::Status::NotRegular;
        out.folder = S_ISDIR(st.st_mode);
        return out;
    }
    out.size = static_cast<std::uintmax_t>(st.st_size);
    if (out.size > maxBytes) {
        out.status = RegularFile::Status::TooLarge;
        return out;
    }
    // The file may grow while it is read: one byte past the limit is enough to know.
    out.text.resize(static_cast<std::size_t>(out.size) + 1);
    std::size_t done = 0;
    while (true) {
        if (done == out.text.size()) {
            if (done > maxBytes) break;
            // The first buffer has one spare byte, so a steady 10-byte file fills 10 of 11 and the
            // next read returns 0 without growing. Growth stops at maxBytes + 1, the most that
            // done can reach.
            out.text.resize(std::min(maxBytes + 1, done * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, out.text.data() + done, out.text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = errno;
            out.status = RegularFile::Status::Unreadable;
            out.text.clear();
            return out;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        // Replaces the fstat size, which was within the limit, by the count that went past it.
        out.size = done;
        out.status = RegularFile::Status::TooLarge;
        out.text.clear();
        return out;
    }
    out.text.resize(done);
    out.status = RegularFile::Status::Ok;
    return out;
}

}  // namespace pm
