/*
 * Opens files and folders below an already open root descriptor, so that a symbolic link put in
 * place of a folder on the way is refused, not followed. OpenFolderBelow and OpenFileBelow hand
 * the part of the path from `below` on to OpenBelow, which asks openat2 and turns to
 * OpenBelowStepByStep when the kernel lacks it. Both routes report a link as ELOOP, which
 * ErrorBelow turns into LinkOnTheWay. The answer travels in errno, so it must survive each close
 * in between.
 */
#include "platform/open_below.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ruvo {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

// Set at the first ENOSYS and never reset. Relaxed order is enough: no other data hangs on it, and
// a thread that still reads false just gets ENOSYS itself.
std::atomic<bool> withoutOpenat2{false};

// Keeps errno across the close of a descriptor only used on the way.
void CloseKeepingErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// What a search finds is also opened by its path, by the window and in
// comparisons: a path the system cannot take is not searched either.
bool TooLong(const std::string& path, FileError& error)
{
    // PATH_MAX counts the closing NUL, so a path of PATH_MAX - 1 bytes is the longest let through.
    if (path.size() < PATH_MAX) return false;
    error = FileErrorFor(path, ENAMETOOLONG);
    return true;
}

FileError ErrorBelow(const std::string& path, int errorNumber)
{
    if (errorNumber == ELOOP) return FileError{path, ELOOP, FileFailure::LinkOnTheWay};
    return FileErrorFor(path, errorNumber);
}

}  // namespace

FolderHandle::~FolderHandle() { Close(); }

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // Without this test a move onto itself would close the descriptor and lose it.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FolderHandle::Close()
{
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close, such as the destructor's, do nothing; the old number may by then
    // belong to another open file.
    fd_ = -1;
}

bool OpenFolder(const std::string& folder, FolderHandle& handle, FileError& error)
{
    handle = FolderHandle(::open(folder.c_str(), kFolderFlags));
    if (handle.IsOpen()) return true;
    error = FileErrorFromErrno(folder);
    return false;
}

bool OpenFolderBelow(const FolderHandle& root, const std::string& path, std::size_t below, FolderHandle& handle,
                     FileError& error)
{
    // Closed first, so the assignment below has no old descriptor to close and errno reaches
    // ErrorBelow untouched. `handle` must therefore not be `root` itself.
    handle.Close();
    if (TooLong(path, error)) return false;
    handle = FolderHandle(OpenBelow(root.Fd(), path.c_str() + below, kFolderFlags));
    if (handle.IsOpen()) return true;
    error = ErrorBelow(path, errno);
    return false;
}

int OpenFileBelow(const FolderHandle& root, const std::string& path, std::size_t below, int flags, FileError& error)
{
    if (TooLong(path, error)) return -1;
    const char* relative = path.c_str() + below;
    // Most files are no link: one call.
    int fd = OpenBelow(root.Fd(), relative, flags);
    if (fd >= 0) return fd;
    // ELOOP does not tell whether the link is the file or a folder before it. So for "a/b.txt" the
    // folder "a" is opened again with links refused, and then "b.txt" from it by plain openat,
    // which follows a link.
    if (errno != ELOOP) {
        error = FileErrorFromErrno(path);
        return -1;
    }
    const char* slash = std::strrchr(relative, '/');
    int folder = root.Fd();
    if (slash != nullptr) {
        folder = OpenBelow(root.Fd(), std::string(relative, slash).c_str(), kFolderFlags);
        if (folder < 0) {
            error = ErrorBelow(path, errno);
            return -1;
        }
    }
    fd = ::openat(folder, slash != nullptr ? slash + 1 : relative, flags);
    // Not ErrorBelow: the folders have passed by now, so ELOOP here comes from the file's own
    // link.
    if (fd < 0) error = FileErrorFromErrno(path);
    // Without a slash `folder` is the root's descriptor, which its handle still owns.
    if (folder != root.Fd()) CloseKeepingErrno(folder);
    return fd;
}

int OpenBelow(int at, const char* relative, int flags)
{
    if (!withoutOpenat2.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags);
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
        const long fd = ::syscall(SYS_openat2, at, relative, &how, sizeof how);
        // Any failure but ENOSYS is the answer itself; trying step by step would not change it.
        if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
        withoutOpenat2.store(true, std::memory_order_relaxed);
    }
    return OpenBelowStepByStep(at, relative, flags);
}

namespace {

// A link opened as a folder without following it is "not a folder": told
// apart, as openat2 tells it.
int OpenOneName(int folder, const char* name, int flags)
{
    const int fd = ::openat(folder, name, flags | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOTDIR || (flags & O_DIRECTORY) == 0) return fd;
    struct stat info;
    const bool link = ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    // Set by hand in both cases, since fstatat may have changed errno.
    errno = link ? ELOOP : ENOTDIR;
    return -1;
}

}  // namespace

int OpenBelowStepByStep(int at, const char* relative, int flags)
{
    int folder = at;
    const char* name = relative;
    // For "a/b/c" this opens "a", then "b" from it, and leaves "c" for the caller's flags. The
    // parent is closed before `next` is checked, so a failed step leaves nothing open; `at` stays
    // the caller's.
    for (const char* slash; (slash = std::strchr(name, '/')) != nullptr; name = slash + 1) {
        const int next = OpenOneName(folder, std::string(name, slash).c_str(), kFolderFlags);
        if (folder != at) CloseKeepingErrno(folder);
        if (next < 0) return -1;
        folder = next;
    }
    const int fd = OpenOneName(folder, name, flags);
    if (folder != at) CloseKeepingErrno(folder);
    return fd;
}

}  // namespace ruvo
