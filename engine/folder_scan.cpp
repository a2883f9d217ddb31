#include "engine/folder_scan.h"

#include <sys/stat.h>

#include <vector>

#include "engine/file_family.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

// The listing calls every entry it cannot resolve Other; only a link that
// leads nowhere is worth a word, not a socket or a link to a folder.
void ReportIfBrokenLink(const std::string& path, const FolderScanCallbacks& callbacks)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return;
    if (::stat(path.c_str(), &info) != 0) callbacks.brokenLink(FileErrorFromErrno(path));
}

}  // namespace

bool ScanFolder(const std::string& folder, const FolderScanCallbacks& callbacks)
{
    std::vector<FolderEntry> entries;
    FileError error;
    if (!ListFolder(folder, entries, error)) {
        if (callbacks.skippedFolder) callbacks.skippedFolder(error);
        return true;
    }
    for (const FolderEntry& entry : entries) {
        const std::string path = JoinPath(folder, entry.name);
        const bool isFolder = entry.kind == FolderEntry::Kind::Folder;
        if (!isFolder && FamilyOfPath(path) == FileFamily::NotCounted) continue;
        if (callbacks.leaveOut && callbacks.leaveOut(path, isFolder)) continue;
        if (isFolder) {
            if (!ScanFolder(path, callbacks)) return false;
        } else if (entry.kind == FolderEntry::Kind::File) {
            if (!callbacks.addFile(path)) return false;
        } else if (callbacks.brokenLink) {
            ReportIfBrokenLink(path, callbacks);
        }
    }
    return true;
}

}  // namespace ruvo
