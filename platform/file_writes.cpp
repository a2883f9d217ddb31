#include "platform/file_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace ruvo {

namespace {

// Back to the old end, where what failed may have gone past it.
void CutBackTo(int fd, off_t size)
{
    while (ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

// The room from the old end to the new one, which the file then reaches.
int TakeRoom(int fd, off_t oldSize, off_t newSize)
{
    while (fallocate(fd, 0, oldSize, newSize - oldSize) != 0) {
        if (errno == EINTR) continue;
        const int failure = errno;
        if (failure == EOPNOTSUPP) return 0;  // room cannot be asked for: the writes will tell
        CutBackTo(fd, oldSize);
        return failure;
    }
    return 0;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes, off_t* at)
{
    while (!bytes.empty()) {
        const ssize_t n = at ? pwrite(fd, bytes.data(), bytes.size(), *at) : write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // would loop forever; no errno tells why
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (at) *at += n;
    }
    return 0;
}

int SyncFile(int fd)
{
    while (fsync(fd) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL ? 0 : errno;  // EINVAL: the file system cannot sync; nothing to wait for
    }
    return 0;
}

int WriteOver(int fd, std::uint64_t size, const PartReader& read)
{
    // Read through once first: content that cannot be read back whole fails
    // here, before the target is touched.
    std::uint64_t readable = 0;
    const bool readBack = read([&readable](std::string_view part) {
        readable += part.size();
        return true;
    });
    if (!readBack || readable != size) return EIO;
    struct stat info {};
    if (fstat(fd, &info) != 0) return errno;
    const auto newSize = static_cast<off_t>(size);
    if (newSize > info.st_size) {
        if (const int failure = TakeRoom(fd, info.st_size, newSize)) return failure;
    }
    off_t written = 0;
    int failure = 0;
    const bool whole = read([&](std::string_view part) {
        failure = WriteAll(fd, part, &written);
        return failure == 0;
    });
    if (failure == 0 && (!whole || written != newSize)) failure = EIO;
    if (failure == 0 && ftruncate(fd, newSize) != 0) failure = errno;
    if (failure != 0) {
        // Nothing written over yet: only the room taken goes again.
        if (written == 0 && newSize > info.st_size) CutBackTo(fd, info.st_size);
        return failure;
    }
    return SyncFile(fd);
}

bool ReadFileBack(int fd, const std::function<bool(std::string_view part)>& part, int* failure)
{
    std::vector<char> buffer(std::size_t{1} << 20);
    for (off_t offset = 0;;) {
        const ssize_t n = pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && failure != nullptr) *failure = errno;
        if (n <= 0) return n == 0;
        if (!part(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
        offset += n;
    }
}

}  // namespace ruvo
