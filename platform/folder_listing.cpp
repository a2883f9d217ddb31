#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace ruvo {

namespace {

FolderEntry::Kind KindOf(int folderFd, const dirent& entry)
{
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat info;
        if (::fstatat(folderFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntry::Kind::Other;
        if (S_ISLNK(info.st_mode)) {
            if (::fstatat(folderFd, entry.d_name, &info, 0) != 0) return FolderEntry::Kind::Other;
            return S_ISREG(info.st_mode) ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
        }
        if (S_ISDIR(info.st_mode)) return FolderEntry::Kind::Folder;
        return S_ISREG(info.st_mode) ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
    }
    if (type == DT_DIR) return FolderEntry::Kind::Folder;
    return type == DT_REG ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
}

}  // namespace

bool ListFolder(const std::string& folder, FolderListing& listing, FileError& error)
{
    listing.names_.clear();
    listing.slots_.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        error = FileErrorFromErrno(folder);
        return false;
    }
    const int fd = ::dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        std::uint64_t key = 0;
        for (std::size_t k = 0; k < std::min(name.size(), sizeof key); ++k) {
            key |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * (sizeof key - 1 - k));
        }
        listing.slots_.push_back({key, static_cast<std::uint32_t>(listing.names_.size()),
                                  static_cast<std::uint32_t>(name.size()), KindOf(fd, *entry)});
        listing.names_ += name;
    }
    const int readErrno = errno;
    ::closedir(dir);
    if (readErrno != 0) {
        error = FileErrorFor(folder, readErrno);
        return false;
    }
    // Names hold no NUL, so a name that is a prefix of another has the
    // smaller key, as in byte order.
    const std::string_view names(listing.names_);
    std::sort(listing.slots_.begin(), listing.slots_.end(),
              [names](const FolderListing::Slot& a, const FolderListing::Slot& b) {
                  if (a.key != b.key) return a.key < b.key;
                  return names.substr(a.at, a.size) < names.substr(b.at, b.size);
              });
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    // Sized once: the search makes one for every entry it keeps.
    const std::size_t slash = folder.empty() || folder.back() != '/' ? 1 : 0;
    std::string path(folder.size() + slash + name.size(), '/');
    folder.copy(path.data(), folder.size());
    name.copy(path.data() + folder.size() + slash, name.size());
    return path;
}

}  // namespace ruvo
