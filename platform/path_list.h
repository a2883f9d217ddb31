#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_error.h"

namespace ruvo {

// The paths of a list of files, read as they are asked for: one a line,
// or each ended by a NUL when `nulSeparated`; empty entries are skipped. A
// line may end in CR LF, as a list written on Windows does; it keeps every
// other byte, any other CR included, since a name may hold one. A NUL in a
// list of lines fails it (FileFailure::NulInLineList).
class PathListReader {
public:
    enum class Status { Path, End, Failed };

    explicit PathListReader(bool nulSeparated, std::size_t bufferSize = 65536);
    ~PathListReader();
    PathListReader(const PathListReader&) = delete;
    PathListReader& operator=(const PathListReader&) = delete;

    // `source`, "-" being standard input.
    bool Open(const std::string& source, FileError& error);

    // The next path, or the end of the list, or Failed with `error` when it
    // cannot be read on. A path is cut at PATH_MAX bytes: the system takes
    // none that long, so it is refused all the same, and an endless line
    // does not fill memory.
    Status Next(std::string& path, FileError& error);

private:
    bool Refill(FileError& error);

    char separator_;
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    std::string source_;
    int fd_ = -1;
    bool ownFd_ = false;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace ruvo
