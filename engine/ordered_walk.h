#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/counted_file.h"
#include "engine/worker_threads.h"

namespace ruvo {

// One place in a run's list: a file taken as it is, a folder to search, or
// a note to be handed back at its turn.
struct WalkRoot {
    enum class Kind { File, Folder, Note };
    Kind kind;
    std::string path;  // Note: what it is about
    std::string note = {};  // Note: what is told of it
    // Note of a place that could not be reached: why, its path set; and
    // whether it is a symbolic link that leads nowhere, handed out as a
    // BrokenLink item as one a search meets.
    FileError unreached = {};
    bool brokenLink = false;
};

// The run's list, one place at a time into `root`, asked for on the thread
// that walks as the walk needs it; false after the last.
using WalkRoots = std::function<bool(WalkRoot& root)>;

// What the walk hands out, in order. The references live only for the call.
struct WalkItem {
    enum class Kind { File, SkippedFolder, BrokenLink, Note };
    Kind kind;
    const std::string& path;
    // File: what counting gave (nothing counted without `count`);
    // SkippedFolder, BrokenLink: the error; Note: in `error`, the place
    // that could not be reached, or no path for any other note.
    const CountedFile& counted;
    // File: what `shape` made of it; Note: what is told of it.
    const std::string& piece;
};

struct WalkSettings {
    unsigned jobs = 1;
    // Entries found and not yet handed out beyond which no folder is listed
    // ahead of the output, and places of the list read and not yet handed
    // out beyond which it is read no further: what keeps memory flat on a
    // tree of any size and a list of any length.
    std::size_t window = 16384;
    // False: files are found and handed out, not read.
    bool count = true;
    // What is searched for and how it is counted.
    CountingRules rules = CountingRules::Compatible;
    // Asked of each entry with a countable name and each folder met below a
    // searched folder, with its path below that folder; true passes it over.
    // Called on several threads at once. Unset, nothing is passed over.
    std::function<bool(std::string_view relative, bool folder)> leaveOut;
    // Asked of each countable file a search finds, with its language; false
    // passes it over. Called on several threads at once. Unset, all are kept.
    std::function<bool(std::string_view language)> keepLanguage;
    // Called on a worker for each file once it is counted, several at once,
    // so that each file's share of the output is made in parallel too.
    std::function<void(const std::string& path, const CountedFile& counted, std::string& piece)> shape;
};

// How far the walk has got: files counted, files found so far.
using WalkProgress = std::function<void(std::size_t done, std::size_t found)>;

// Searches and counts on up to `jobs` threads at once, the folder search
// itself in parallel, and hands each item to `take` on the calling thread
// in the list's order: a searched folder depth first in byte order of the
// names, whatever the threads' timing. Memory is bounded by the threads
// and a window of entries found ahead, not by the number of files nor the
// length of the list, which is read as the output comes near. `take`
// returning false ends the walk, the list read no further; returns false
// then. `progress` is called now and then while `take` waits.
bool WalkAndCount(const WalkRoots& roots, const WalkSettings& settings,
                  const std::function<bool(const WalkItem& item)>& take, const WalkProgress& progress,
                  const ThreadStarter& start = StartThread);

}  // namespace ruvo
