#include "engine/folder_scan.h"

#include <vector>

#include "engine/file_family.h"
#include "platform/folder_listing.h"

namespace ruvo {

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
        if (entry.kind == FolderEntry::Kind::Folder) {
            if (!ScanFolder(path, callbacks)) return false;
        } else if (entry.kind == FolderEntry::Kind::File && FamilyOfPath(path) != FileFamily::NotCounted) {
            if (!callbacks.addFile(path)) return false;
        }
    }
    return true;
}

}  // namespace ruvo
