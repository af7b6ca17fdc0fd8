// Reading a data file without trusting what stands at its path: only a regular file is read (a FIFO
// would block and a device may never end), it is opened without blocking, and no more than a set
// number of bytes is read however large it is or grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pm {

struct RegularFile {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;         // the whole file when Ok
    std::uintmax_t size = 0;  // what the file system says, when known
    int error = 0;            // errno when Unreadable
    bool folder = false;      // NotRegular because it is a folder

    bool ok() const { return status == Status::Ok; }
    // "not found", "not a regular file", "is a folder, not a file", "too large (N bytes, at most M)", "cannot
    // be read (...)".
    std::string problem(std::size_t maxBytes) const;
};

RegularFile readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace pm
