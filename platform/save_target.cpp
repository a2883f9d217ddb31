#include "platform/save_target.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>

#include "platform/path_parts.h"

namespace ruvo {

namespace {

// The protected_symlinks rule.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return link.st_uid == geteuid() || (folder.st_mode & kShared) != kShared || link.st_uid == folder.st_uid;
}

int ReadLink(const std::string& link, std::string& destination)
{
    destination.assign(PATH_MAX, '\0');
    const ssize_t n = readlink(link.c_str(), destination.data(), destination.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == destination.size()) return ENAMETOOLONG;
    destination.resize(static_cast<std::size_t>(n));
    return 0;
}

}  // namespace

// Each link is read here, one at a time, so that the rule holds for every
// one of them; the folders on the way are the kernel's to check.
int ResolveSaveTarget(const std::string& path, std::string& target, struct stat& info, bool& exists)
{
    constexpr int kMaxLinks = 40;  // the kernel's own limit
    target = path;
    for (int links = 0;; ++links) {
        if (lstat(target.c_str(), &info) != 0) {
            // A dangling link names the file to make, as the shell's > takes it.
            if (errno != ENOENT) return errno;
            exists = false;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) break;
        if (links == kMaxLinks) return ELOOP;
        struct stat folder {};
        if (stat(FolderOf(target).c_str(), &folder) != 0) return errno;
        if (!MayFollow(info, folder)) return EACCES;
        std::string destination;
        if (const int failure = ReadLink(target, destination)) return failure;
        target = destination.starts_with('/') ? destination : std::string(SplitPath(target).directory) + destination;
    }
    exists = true;
    return S_ISDIR(info.st_mode) ? EISDIR : 0;
}

}  // namespace ruvo
