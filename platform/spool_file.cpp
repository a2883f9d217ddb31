/*
 * Collects bytes in a temporary file and hands them back in order, with memory as the fallback.
 * The sign of fd_ picks the store: the file from zero up, memory_ below zero. Once a write fails,
 * what was spooled moves to memory and later writes go there.
 */
#include "platform/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/file_writes.h"

namespace ruvo {

namespace {

int OpenUnnamed()
{
    // The cast gives both entries one type, without which the braced list would not compile. A
    // folder where both ways of opening fail passes on to the next.
    for (const char* folder : {static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"}) {
        if (folder == nullptr || *folder == '\0') continue;
        int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // A file system without unnamed files: a named one, removed at once.
        std::string path = std::string(folder) + "/.ruvo-spool.XXXXXX";
        fd = mkostemp(path.data(), O_CLOEXEC);
        if (fd >= 0) {
            unlink(path.c_str());
            return fd;
        }
    }
    return -1;
}

// Cuts `bytes` after its last line feed, keeping the rest for the next part.
bool HandOutUpToLastLineFeed(std::string& bytes, const std::function<bool(std::string_view)>& part)
{
    const std::size_t end = bytes.rfind('\n');
    if (end == std::string::npos) return true;
    // With "ab\ncd" the part gets "ab\n" and "cd" waits for more bytes; ReadBack hands out a last
    // piece without a line feed at the end.
    const bool more = part(std::string_view(bytes).substr(0, end + 1));
    bytes.erase(0, end + 1);
    return more;
}

}  // namespace

SpoolFile::SpoolFile() : fd_(OpenUnnamed()) {}

SpoolFile::SpoolFile(int fd) : fd_(fd) {}

SpoolFile::~SpoolFile()
{
    if (fd_ >= 0) close(fd_);
}

void SpoolFile::Write(std::string_view bytes)
{
    while (fd_ >= 0 && !bytes.empty()) {
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            MoveToMemory();
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Also reached right after MoveToMemory: `bytes` then holds just the unwritten rest, which
    // lands behind what was read back.
    if (fd_ < 0) memory_ += bytes;
}

bool SpoolFile::ReadBack(const std::function<bool(std::string_view part)>& part) const
{
    if (error_ != 0) return false;
    if (fd_ < 0) return memory_.empty() || part(memory_);
    std::string pending;
    const bool whole = ReadFileBack(
        fd_,
        [&](std::string_view bytes) {
            pending.append(bytes);
            return HandOutUpToLastLineFeed(pending, part);
        },
        &error_);
    return whole && (pending.empty() || part(pending));
}

void SpoolFile::MoveToMemory()
{
    std::string bytes;
    // What cannot be read back is lost; Error() says so from now on.
    ReadBack([&bytes](std::string_view part) {
        bytes += part;
        return true;
    });
    // Only now, since ReadBack above reads the file while fd_ is not negative.
    close(fd_);
    fd_ = -1;
    memory_ = std::move(bytes);
}

}  // namespace ruvo
