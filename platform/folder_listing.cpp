#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, FileError& error)
{
    entries.clear();
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        error = FileErrorFromErrno(folder);
        return false;
    }
    const int fd = ::dirfd(listing);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        entries.push_back({entry->d_name, KindOf(fd, *entry)});
    }
    const int readErrno = errno;
    ::closedir(listing);
    if (readErrno != 0) {
        error = FileErrorFor(folder, readErrno);
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace ruvo
