#include "engine/folder_scan.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/file_family.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

// The listing calls every entry it cannot resolve Other; only a link that
// leads nowhere is worth a word, not a socket or a link to a folder.
bool IsBrokenLink(const FolderHandle& folder, const std::string& path, std::string_view name, FileError& error)
{
    // The name ends the path, so it ends with its NUL.
    const char* own = path.c_str() + path.size() - name.size();
    struct stat info;
    if (::fstatat(folder.Fd(), own, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) return false;
    if (::fstatat(folder.Fd(), own, &info, 0) == 0) return false;
    error = FileErrorFromErrno(path);
    return true;
}

}  // namespace

bool ListSearchedEntries(const FolderHandle& folder, const std::string& path, CountingRules rules,
                         const LeaveOut& leaveOut, const KeepLanguage& keepLanguage, bool withBrokenLinks,
                         FolderListing& listing,
                         std::vector<SearchedEntry>& found, FileError& error)
{
    if (!ListFolder(folder, path, listing, error)) return false;
    for (std::size_t k = 0; k < listing.size(); ++k) {
        const FolderEntry entry = listing[k];
        const bool isFolder = entry.kind == FolderEntry::Kind::Folder;
        if (!isFolder) {
            const CountedExtension* kind = CountedExtensionOf(entry.name, rules);
            // A script without an extension is counted by its shebang.
            if (kind == nullptr && entry.kind == FolderEntry::Kind::File && MayHaveShebang(entry.name, rules)) {
                kind = ShebangKindAt(folder.Fd(), std::string(entry.name).c_str());
            }
            if (kind == nullptr || (keepLanguage && !keepLanguage(LanguageNameOf(*kind)))) continue;
        }
        std::string entryPath = JoinPath(path, entry.name);
        if (leaveOut && leaveOut(entryPath, isFolder)) continue;
        if (isFolder || entry.kind == FolderEntry::Kind::File) {
            // Made in place: no entry to move and then destroy.
            SearchedEntry& taken = found.emplace_back();
            taken.kind = isFolder ? SearchedEntry::Kind::Folder : SearchedEntry::Kind::File;
            taken.path = std::move(entryPath);
            continue;
        }
        FileError linkError;
        if (withBrokenLinks && IsBrokenLink(folder, entryPath, entry.name, linkError)) {
            found.push_back({SearchedEntry::Kind::BrokenLink, std::move(entryPath), std::move(linkError)});
        }
    }
    return true;
}

namespace {

struct Search {
    const FolderScanCallbacks& callbacks;
    CountingRules rules;
    FolderHandle root;
    // Where a path below the root starts.
    std::size_t below = 0;
    FolderListing listing;
};

// A folder below the root is closed once listed: a deep tree then holds two
// descriptors, not one a level.
bool Listed(Search& search, const std::string& path, bool root, std::vector<SearchedEntry>& found, FileError& error)
{
    FolderHandle folder;
    if (!root && !OpenFolderBelow(search.root, path, search.below, folder, error)) return false;
    return ListSearchedEntries(root ? search.root : folder, path, search.rules, search.callbacks.leaveOut,
                               search.callbacks.keepLanguage, static_cast<bool>(search.callbacks.brokenLink),
                               search.listing, found, error);
}

bool Scan(Search& search, const std::string& path, bool root)
{
    const FolderScanCallbacks& callbacks = search.callbacks;
    std::vector<SearchedEntry> found;
    FileError error;
    if (!Listed(search, path, root, found, error)) {
        if (callbacks.skippedFolder) callbacks.skippedFolder(error);
        return true;
    }
    for (const SearchedEntry& entry : found) {
        switch (entry.kind) {
        case SearchedEntry::Kind::Folder:
            if (!Scan(search, entry.path, false)) return false;
            break;
        case SearchedEntry::Kind::File:
            if (!callbacks.addFile(entry.path)) return false;
            break;
        case SearchedEntry::Kind::BrokenLink: callbacks.brokenLink(entry.error); break;
        }
    }
    return true;
}

}  // namespace

bool ScanFolder(const std::string& folder, const FolderScanCallbacks& callbacks, CountingRules rules)
{
    Search search{callbacks, rules, {}, JoinPath(folder, "").size(), {}};
    FileError error;
    if (!OpenFolder(folder, search.root, error)) {
        if (callbacks.skippedFolder) callbacks.skippedFolder(error);
        return true;
    }
    return Scan(search, folder, true);
}

}  // namespace ruvo
