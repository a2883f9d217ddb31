/*
 * Lists an open folder by reading raw records in batches, appending each name to one shared string
 * and noting its place, size, kind and sort key in a slot. Only the slots are sorted, once the
 * last batch is in, so the names never move within the string and the places stay right.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace ruvo {

namespace {

// The type in the record usually settles the kind without another system call. Only links and
// DT_UNKNOWN, which some file systems give for everything, need fstatat. An entry that has
// vanished or a link with no target becomes Other instead of failing the listing.
FolderEntry::Kind KindOf(int folderFd, const char* name, unsigned char type)
{
    if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat info;
        if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntry::Kind::Other;
        if (S_ISLNK(info.st_mode)) {
            if (::fstatat(folderFd, name, &info, 0) != 0) return FolderEntry::Kind::Other;
            return S_ISREG(info.st_mode) ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
        }
        if (S_ISDIR(info.st_mode)) return FolderEntry::Kind::Folder;
        return S_ISREG(info.st_mode) ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
    }
    if (type == DT_DIR) return FolderEntry::Kind::Folder;
    return type == DT_REG ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
}

// Packs the first eight bytes, padded with zeros, first byte highest: "ab" gives
// 0x6162000000000000, which sorts before "abc" with 0x6162630000000000.
std::uint64_t KeyOf(std::string_view name)
{
    unsigned char bytes[sizeof(std::uint64_t)] = {};
    std::memcpy(bytes, name.data(), std::min(name.size(), sizeof bytes));
    std::uint64_t key = 0;
    for (unsigned char b : bytes) key = key << 8 | b;
    return key;
}

}  // namespace

bool ListFolder(const FolderHandle& folder, const std::string& path, FolderListing& listing, FileError& error)
{
    listing.names_.clear();
    listing.slots_.clear();
    // Read straight from the system into a buffer the listing keeps: a
    // search lists thousands of folders.
    const int fd = folder.Fd();
    if (!listing.records_) listing.records_ = std::make_unique_for_overwrite<char[]>(FolderListing::kRecordBytes);
    for (;;) {
        const ssize_t got = ::getdents64(fd, listing.records_.get(), FolderListing::kRecordBytes);
        if (got < 0) {
            error = FileErrorFor(path, errno);
            return false;
        }
        if (got == 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(listing.records_.get() + at);
            // Records differ in length, so the step comes from the record itself, and is taken
            // before the skip below so that "." and ".." cannot stall the loop.
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            // The place is the string's size before the name is appended. It is a number, not a
            // view, because the string may move as it grows.
            listing.slots_.push_back({KeyOf(name), static_cast<std::uint32_t>(listing.names_.size()),
                                      static_cast<std::uint32_t>(name.size()), KindOf(fd, entry->d_name, entry->d_type)});
            listing.names_ += name;
        }
    }
    // Names hold no NUL, so a name that is a prefix of another has the
    // smaller key, as in byte order.
    const std::string_view names(listing.names_);
    std::sort(listing.slots_.begin(), listing.slots_.end(),
              [names](const FolderListing::Slot& a, const FolderListing::Slot& b) {
                  if (a.key != b.key) return a.key < b.key;
                  // Equal keys say only that the first eight bytes agree, so the whole names
                  // decide.
                  return names.substr(a.at, a.size) < names.substr(b.at, b.size);
              });
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    // Sized once: the search makes one for every entry it keeps.
    const std::size_t slash = folder.empty() || folder.back() != '/' ? 1 : 0;
    // Filled with '/', so the byte left between the two copies is already the separator: "a" and
    // "b" give "a/b", as do "a/" and "b"; an empty folder gives "/b".
    std::string path(folder.size() + slash + name.size(), '/');
    folder.copy(path.data(), folder.size());
    name.copy(path.data() + folder.size() + slash, name.size());
    return path;
}

}  // namespace ruvo
