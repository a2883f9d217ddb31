#include "platform/instance_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace ruvo {

// $XDG_RUNTIME_DIR comes from the environment, which anyone who starts the
// program may set: a folder others can write to, or swap, would let them
// take the marker's place.
std::optional<std::string> PrivateFolder(const std::string& path)
{
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::string folder(path);
    // With a slash at its end lstat would follow a link.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return std::nullopt;
    }
    return folder;
}

std::optional<std::string> LoginRuntimeFolder(const std::string& fallbackParent)
{
    const char* runtimeVariable = std::getenv("XDG_RUNTIME_DIR");
    if (std::optional<std::string> runtime = PrivateFolder(runtimeVariable != nullptr ? runtimeVariable : "")) {
        return runtime;
    }

    // Not $TMPDIR: every start of the program must find the same marker.
    const uid_t uid = geteuid();
    const std::string folder = fallbackParent + "/ruvo-" + std::to_string(uid);
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken the owner's own bits away.
        chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        return std::nullopt;
    }
    // Anyone may have made it first in a shared /tmp.
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISDIR(info.st_mode) || info.st_uid != uid || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return std::nullopt;
    }
    return folder;
}

InstanceMarker::InstanceMarker() : InstanceMarker(LoginRuntimeFolder()) {}

InstanceMarker::InstanceMarker(std::optional<std::string> folder) : folder_(std::move(folder)) {}

InstanceMarker::~InstanceMarker()
{
    if (fd_ >= 0) close(fd_);
}

bool InstanceMarker::Acquire()
{
    if (fd_ >= 0) return true;
    if (!folder_) return true;
    const std::string path = *folder_ + "/MyInstance";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return !heldElsewhere;
    }
    // Kept open: the kernel drops the lock with the last descriptor.
    fd_ = fd;
    return true;
}

}  // namespace ruvo
