#include "engine/folder_scan.h"

#include <sys/stat.h>

#include "engine/file_family.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

// The listing calls every entry it cannot resolve Other; only a link that
// leads nowhere is worth a word, not a socket or a link to a folder.
bool IsBrokenLink(const std::string& path, FileError& error)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    if (::stat(path.c_str(), &info) == 0) return false;
    error = FileErrorFromErrno(path);
    return true;
}

}  // namespace

bool ListSearchedEntries(const std::string& folder, const LeaveOut& leaveOut, bool withBrokenLinks,
                         FolderListing& listing, std::vector<SearchedEntry>& found, FileError& error)
{
    if (!ListFolder(folder, listing, error)) return false;
    for (std::size_t k = 0; k < listing.size(); ++k) {
        const FolderEntry entry = listing[k];
        const bool isFolder = entry.kind == FolderEntry::Kind::Folder;
        if (!isFolder && FamilyOfPath(entry.name) == FileFamily::NotCounted) continue;
        std::string path = JoinPath(folder, entry.name);
        if (leaveOut && leaveOut(path, isFolder)) continue;
        if (isFolder || entry.kind == FolderEntry::Kind::File) {
            // Made in place: no entry to move and then destroy.
            SearchedEntry& taken = found.emplace_back();
            taken.kind = isFolder ? SearchedEntry::Kind::Folder : SearchedEntry::Kind::File;
            taken.path = std::move(path);
            continue;
        }
        FileError linkError;
        if (withBrokenLinks && IsBrokenLink(path, linkError)) {
            found.push_back({SearchedEntry::Kind::BrokenLink, std::move(path), std::move(linkError)});
        }
    }
    return true;
}

namespace {

bool Scan(const std::string& folder, const FolderScanCallbacks& callbacks, FolderListing& listing)
{
    std::vector<SearchedEntry> found;
    FileError error;
    if (!ListSearchedEntries(folder, callbacks.leaveOut, static_cast<bool>(callbacks.brokenLink), listing, found,
                             error)) {
        if (callbacks.skippedFolder) callbacks.skippedFolder(error);
        return true;
    }
    for (const SearchedEntry& entry : found) {
        switch (entry.kind) {
        case SearchedEntry::Kind::Folder:
            if (!Scan(entry.path, callbacks, listing)) return false;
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

bool ScanFolder(const std::string& folder, const FolderScanCallbacks& callbacks)
{
    FolderListing listing;
    return Scan(folder, callbacks, listing);
}

}  // namespace ruvo
