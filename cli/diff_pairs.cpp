/*
 * Pairs the files of two roots for comparison. PairFiles first checks that both roots exist and
 * are of the same kind; two files make one entry at once. Two folders are each searched into a
 * sorted list of relative paths, and the lists are then merged in one pass. An entry with an empty
 * old or new path stands for a file found on one side alone.
 */
#include "cli/diff_pairs.h"

#include <sys/stat.h>

#include <algorithm>

#include "cli/file_collection.h"
#include "cli/git_listing.h"
#include "platform/folder_listing.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

// The files below `root`, as paths relative to it, in search order.
bool RelativeFiles(const std::string& root, const CliOptions& options, const CliTexts& texts,
                   std::vector<std::string>& relative, ProgressLine& progress)
{
    CliOptions search = options;
    search.paths = {root};
    std::vector<std::string> files;
    const bool complete = CollectFiles(search, texts, files, progress);
    // The prefix is measured on a path JoinPath made, so the separator is cut off too: "old/a.c"
    // below "old" becomes "a.c".
    const std::size_t below = JoinPath(root, "").size();
    for (const std::string& file : files) relative.push_back(file.substr(below));
    // The merge in PairFiles relies on both lists being in this same order.
    std::sort(relative.begin(), relative.end(), ComesBeforeInSearch);
    return complete;
}

DiffEntry EntryOf(std::string path, std::string oldPath, std::string newPath)
{
    DiffEntry entry;
    // Must come before the move below, which empties `path`.
    entry.extension = LowerAscii(SplitPath(path).extension);
    entry.path = std::move(path);
    entry.pair = {std::move(oldPath), std::move(newPath)};
    return entry;
}

}  // namespace

std::optional<std::vector<DiffEntry>> PairFiles(const CliOptions& options, const CliTexts& texts, bool& complete,
                                                ProgressLine& progress)
{
    const std::string& oldRoot = options.paths[0];
    const std::string& newRoot = options.paths[1];
    bool folders[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        struct stat info;
        // stat follows links, so a link to a folder counts as a folder here.
        if (::stat(options.paths[k].c_str(), &info) != 0) {
            ComplainOf("", FileErrorFromErrno(options.paths[k]), texts);
            return std::nullopt;
        }
        folders[k] = S_ISDIR(info.st_mode);
    }
    if (folders[0] != folders[1]) {
        Complain(newRoot, Fill(texts.diffKindsDiffer, oldRoot, newRoot));
        return std::nullopt;
    }
    std::vector<DiffEntry> entries;
    if (!folders[0]) {
        entries.push_back(EntryOf(newRoot, oldRoot, newRoot));
        return entries;
    }
    std::vector<std::string> oldFiles;
    std::vector<std::string> newFiles;
    // The search stands left of &&, so it runs even when something has failed already, and a
    // failure once noted is kept.
    complete = RelativeFiles(oldRoot, options, texts, oldFiles, progress) && complete;
    complete = RelativeFiles(newRoot, options, texts, newFiles, progress) && complete;
    auto o = oldFiles.begin();
    auto n = newFiles.begin();
    while (o != oldFiles.end() || n != newFiles.end()) {
        // Neither of two equal paths comes before the other, so both sides are taken into one
        // entry. Old {a, b} and new {b, c} give a with no new side, b paired, and c with no old
        // side. One side at least is taken each time, so the loop ends.
        const bool takeOld = n == newFiles.end() || (o != oldFiles.end() && !ComesBeforeInSearch(*n, *o));
        const bool takeNew = o == oldFiles.end() || (n != newFiles.end() && !ComesBeforeInSearch(*o, *n));
        const std::string& path = takeOld ? *o : *n;
        entries.push_back(EntryOf(path, takeOld ? JoinPath(oldRoot, *o) : "", takeNew ? JoinPath(newRoot, *n) : ""));
        if (takeOld) ++o;
        if (takeNew) ++n;
    }
    return entries;
}

}  // namespace ruvo
