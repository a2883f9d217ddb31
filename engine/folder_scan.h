#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/counting_rules.h"
#include "platform/file_error.h"
#include "platform/folder_listing.h"
#include "platform/open_below.h"

namespace ruvo {

// Asked of every folder and every entry with a countable name: true passes
// it over, and a folder passed over is not searched.
using LeaveOut = std::function<bool(const std::string& path, bool folder)>;
// Asked of each countable file a search finds, with the name of the language
// it is of; false passes it over. Unset, every language is kept.
using KeepLanguage = std::function<bool(std::string_view language)>;

struct FolderScanCallbacks {
    // Takes one countable file; returning false ends the whole search.
    std::function<bool(const std::string& path)> addFile;
    // A folder that could not be listed; the search goes on without it.
    std::function<void(const FileError& error)> skippedFolder;
    // A symbolic link with a countable name whose target cannot be reached
    // (missing, a loop, no access); unset, such a link is passed over silently.
    std::function<void(const FileError& error)> brokenLink;
    // Unset, nothing is passed over.
    LeaveOut leaveOut;
    KeepLanguage keepLanguage;
};

// What one folder gives the search: its countable files, its folders and,
// when asked for, its broken links, in the search's order.
struct SearchedEntry {
    enum class Kind { File, Folder, BrokenLink };
    Kind kind;
    std::string path;
    FileError error;  // BrokenLink: why its target cannot be reached
};

// One step of the search: the entries of the open `folder` at `path` it
// takes, appended to `found`, listed in `listing` (kept from call to call so
// that it need not allocate). False, with `error`, when the folder cannot be
// listed.
bool ListSearchedEntries(const FolderHandle& folder, const std::string& path, CountingRules rules,
                         const LeaveOut& leaveOut, const KeepLanguage& keepLanguage, bool withBrokenLinks,
                         FolderListing& listing,
                         std::vector<SearchedEntry>& found, FileError& error);

// Searches `folder` and every folder below it, depth first and in byte order
// of the names, for files with an extension `rules` count. Returns false when
// addFile ended the search. `folder` is opened by its path; every folder
// below it is opened from it without following a link, so that one put in
// place of a listed folder is a folder that cannot be listed.
bool ScanFolder(const std::string& folder, const FolderScanCallbacks& callbacks,
                CountingRules rules = CountingRules::Compatible);

}  // namespace ruvo
