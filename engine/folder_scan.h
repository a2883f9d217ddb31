#pragma once

#include <functional>
#include <string>

#include "platform/file_error.h"

namespace ruvo {

struct FolderScanCallbacks {
    // Takes one countable file; returning false ends the whole search.
    std::function<bool(const std::string& path)> addFile;
    // A folder that could not be listed; the search goes on without it.
    std::function<void(const FileError& error)> skippedFolder;
    // A symbolic link with a countable name whose target cannot be reached
    // (missing, a loop, no access); unset, such a link is passed over silently.
    std::function<void(const FileError& error)> brokenLink;
    // Asked first of every folder and every entry with a countable name:
    // true passes it over, and a folder passed over is not searched. Unset,
    // nothing is passed over.
    std::function<bool(const std::string& path, bool folder)> leaveOut;
};

// Searches `folder` and every folder below it, depth first and in byte order
// of the names, for files with a countable extension. Returns false when
// addFile ended the search.
bool ScanFolder(const std::string& folder, const FolderScanCallbacks& callbacks);

}  // namespace ruvo
