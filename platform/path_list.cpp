/*
 * Reads a list of paths from a file or standard input in chunks and hands them out one at a time.
 * Next looks for the separator in the unread bytes between at_ and end_, and calls Refill when
 * they run out, so an entry may span several chunks. Open must have succeeded before the first
 * Next.
 */
#include "platform/path_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace ruvo {

namespace {

constexpr std::size_t kLongestKept = PATH_MAX;

}  // namespace

PathListReader::PathListReader(bool nulSeparated, std::size_t bufferSize)
    : separator_(nulSeparated ? '\0' : '\n'), bufferSize_(bufferSize),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize))
{
}

PathListReader::~PathListReader()
{
    if (ownFd_) ::close(fd_);
}

bool PathListReader::Open(const std::string& source, FileError& error)
{
    source_ = source;
    ownFd_ = source != "-";
    fd_ = ownFd_ ? ::open(source.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    if (fd_ >= 0) return true;
    // Set before the open was tried; left true, it would have the destructor close -1.
    ownFd_ = false;
    error = FileErrorFromErrno(source);
    return false;
}

bool PathListReader::Refill(FileError& error)
{
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get(), bufferSize_);
        if (got >= 0) {
            at_ = 0;
            end_ = static_cast<std::size_t>(got);
            atEnd_ = got == 0;
            return true;
        }
        if (errno != EINTR) {
            error = FileErrorFromErrno(source_);
            return false;
        }
    }
}

PathListReader::Status PathListReader::Next(std::string& path, FileError& error)
{
    path.clear();
    for (;;) {
        if (at_ == end_) {
            // A last entry without a separator still counts; the call after it finds `path` empty
            // and returns End.
            if (atEnd_) return path.empty() ? Status::End : Status::Path;
            if (!Refill(error)) return Status::Failed;
            continue;
        }
        const char* start = buffer_.get() + at_;
        const auto* separator = static_cast<const char*>(std::memchr(start, separator_, end_ - at_));
        const std::size_t size = separator != nullptr ? static_cast<std::size_t>(separator - start) : end_ - at_;
        // Such a list was written for -0: read by lines it would give one long bogus path.
        if (separator_ != '\0' && std::memchr(start, '\0', size) != nullptr) {
            error = FileErrorFor(source_, FileFailure::NulInLineList);
            return Status::Failed;
        }
        // Once `path` is full this appends nothing, yet at_ still moves on, so the rest of a long
        // entry is skipped and not taken for the next one.
        path.append(start, std::min(size, kLongestKept - path.size()));
        at_ += size;
        if (separator == nullptr) continue;
        ++at_;
        // Checked on `path`, not the chunk, so a CR that ended the previous chunk goes too. A bare
        // CR LF becomes empty and is skipped.
        if (separator_ == '\n' && path.ends_with('\r')) path.pop_back();
        if (!path.empty()) return Status::Path;
    }
}

}  // namespace ruvo
