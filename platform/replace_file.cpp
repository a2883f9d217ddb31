#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/path_parts.h"

namespace ruvo {

namespace {

// umask() can only be read by setting it, which races with other threads
// creating files; the kernel reports it in /proc since Linux 4.7.
mode_t CurrentUmask()
{
    constexpr std::string_view kField = "Umask:";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(kField)) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + kField.size(), nullptr, 8) & 0777);
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The helpers below return 0, or the error number of what failed.

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // would loop forever; no errno tells why
        bytes.remove_prefix(static_cast<std::size_t>(n));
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

// Makes the rename itself survive a crash; the content is already safe.
void SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The file that will receive the bytes: a symbolic link is followed, so
// that saving over it updates what it points to instead of replacing it.
int ResolveTarget(const std::string& path, std::string& target, struct stat& info, bool& exists)
{
    target = path;
    struct stat linkInfo {};
    if (lstat(path.c_str(), &linkInfo) != 0) {
        if (errno != ENOENT) return errno;
        exists = false;
        return 0;
    }
    if (S_ISLNK(linkInfo.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return errno;
        target = resolved;
        std::free(resolved);
        if (stat(target.c_str(), &info) != 0) return errno;
    } else {
        info = linkInfo;
    }
    exists = true;
    return S_ISDIR(info.st_mode) ? EISDIR : 0;
}

// A device or pipe cannot be replaced by a file beside it: that would put
// a regular file in its place (as root even in /dev). The bytes go into it.
int WriteInPlace(const std::string& target, std::string_view bytes)
{
    // O_NONBLOCK only for the open, so that a pipe nobody reads fails at once.
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    const int flags = fcntl(fd, F_GETFL);
    const int failure = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : WriteAll(fd, bytes);
    close(fd);
    return failure;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, FileError& error)
{
    std::string target;
    struct stat info {};
    bool exists = false;
    if (const int failure = ResolveTarget(path, target, info, exists)) {
        error = FileErrorFor(path, failure);
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        const int failure = WriteInPlace(target, bytes);
        if (failure == 0) return true;
        error = FileErrorFor(path, failure);
        return false;
    }
    const PathParts parts = SplitPath(target);
    const std::string directory(parts.directory);
    std::string baseName = target.substr(directory.size());
    if (baseName.empty()) {
        error = FileErrorFor(path, target.empty() ? ENOENT : EISDIR);
        return false;
    }
    // A hidden name, with room for its dot and the suffix within NAME_MAX bytes.
    constexpr std::string_view kTempSuffix = ".XXXXXX";
    constexpr std::size_t kMaxBaseInTemp = NAME_MAX - 1 - kTempSuffix.size();
    if (baseName.size() > kMaxBaseInTemp) baseName.resize(kMaxBaseInTemp);
    std::string tempPath = directory + "." + baseName;
    tempPath += kTempSuffix;

    const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        error = FileErrorFromErrno(path);
        return false;
    }
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
    int failure = WriteAll(fd, bytes);
    if (failure == 0) failure = SyncFile(fd);
    if (failure == 0 && fchmod(fd, mode) != 0) failure = errno;
    if (failure != 0) {
        error = FileErrorFor(path, failure);
        close(fd);
        unlink(tempPath.c_str());
        return false;
    }
    // After fsync an EINTR from close loses nothing; Linux has released the descriptor.
    if (close(fd) != 0 && errno != EINTR) {
        error = FileErrorFromErrno(path);
        unlink(tempPath.c_str());
        return false;
    }
    if (rename(tempPath.c_str(), target.c_str()) != 0) {
        error = FileErrorFromErrno(path);
        unlink(tempPath.c_str());
        return false;
    }
    SyncDirectory(directory.empty() ? std::string(".") : directory);
    return true;
}

}  // namespace ruvo
