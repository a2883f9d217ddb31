/*
 * Pairs the files of two roots for a comparison. Two folders are each searched on their own, the
 * files found are cut down to names below their root and sorted, and the two lists are merged by
 * name. A name found on one side only gives an entry with that side's path alone. The merge goes
 * through each list once, so both must be in the order of ComesBeforeInSearch or equal names would
 * miss each other.
 */
#include "search/tree_pairs.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/folder_listing.h"
#include "platform/path_parts.h"
#include "search/git_listing.h"

namespace ruvo {

namespace {

DiffEntry EntryOf(std::string path, FilePair pair)
{
    DiffEntry entry;
    // Read before the path is moved from on the next line.
    entry.extension = ExtensionOf(path);
    entry.path = std::move(path);
    entry.pair = std::move(pair);
    return entry;
}

// Where a side's file of `name` is read: below its folder, or by its name
// from its revision.
std::string PathOn(const PairedSide& side, const std::string& name)
{
    return side.source ? name : JoinPath(side.root, name);
}

}  // namespace

bool FilesBelow(const std::string& root, const SearchRequest& request, const NoteTeller& tell,
                const SearchReports& reports, std::vector<std::string>& names)
{
    SearchRequest search = request;
    search.paths = {root};
    RunPlan plan(std::move(search), tell);
    std::vector<std::string> files;
    const bool complete = CollectFiles(plan, files, reports);
    // Measured on the joined form, so that the separator goes with the root and names from both
    // sides can be compared.
    const std::size_t below = JoinPath(root, "").size();
    for (const std::string& file : files) names.push_back(file.substr(below));
    std::sort(names.begin(), names.end(), ComesBeforeInSearch);
    return complete;
}

std::optional<bool> IsFolderRoot(const std::string& root, PairingProblem& problem)
{
    struct stat info;
    if (::stat(root.c_str(), &info) != 0) {
        problem.kind = PairingProblem::Kind::Unreachable;
        problem.error = FileErrorFromErrno(root);
        return std::nullopt;
    }
    return S_ISDIR(info.st_mode);
}

std::vector<DiffEntry> PairByName(const PairedSide& oldSide, const PairedSide& newSide)
{
    std::vector<DiffEntry> entries;
    auto o = oldSide.names.begin();
    auto n = newSide.names.begin();
    while (o != oldSide.names.end() || n != newSide.names.end()) {
        // Two names of which neither comes before the other are the same, and both sides are taken
        // into one pair. Old a.c, b.c and new b.c, c.c give a.c (old only), b.c (both) and c.c
        // (new only). The tests for the end come first, so no iterator is read past its list.
        const bool takeOld =
            n == newSide.names.end() || (o != oldSide.names.end() && !ComesBeforeInSearch(*n, *o));
        const bool takeNew =
            o == oldSide.names.end() || (n != newSide.names.end() && !ComesBeforeInSearch(*o, *n));
        FilePair pair;
        if (takeOld) pair.oldPath = PathOn(oldSide, *o), pair.oldSource = oldSide.source;
        if (takeNew) pair.newPath = PathOn(newSide, *n), pair.newSource = newSide.source;
        entries.push_back(EntryOf(takeOld ? *o : *n, std::move(pair)));
        if (takeOld) ++o;
        if (takeNew) ++n;
    }
    return entries;
}

std::optional<std::vector<DiffEntry>> PairTrees(const SearchRequest& request, const NoteTeller& tell,
                                                const SearchReports& reports, bool& complete,
                                                PairingProblem& problem)
{
    const std::string& oldRoot = request.paths[0];
    const std::string& newRoot = request.paths[1];
    bool folders[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::optional<bool> folder = IsFolderRoot(request.paths[k], problem);
        if (!folder) return std::nullopt;
        folders[k] = *folder;
    }
    if (folders[0] != folders[1]) {
        problem.kind = PairingProblem::Kind::KindsDiffer;
        return std::nullopt;
    }
    if (!folders[0]) {
        // Two files are paired whatever their names, and the entry goes by the new one's.
        return std::vector<DiffEntry>{EntryOf(newRoot, {oldRoot, newRoot, nullptr, nullptr})};
    }
    PairedSide oldSide{oldRoot, nullptr, {}};
    PairedSide newSide{newRoot, nullptr, {}};
    // The search stands before the && so that it runs even when `complete` is already false; the
    // other way round, a note on the old side would skip the new one. `complete` is only ever
    // cleared, so the caller sets it to true first.
    complete = FilesBelow(oldRoot, request, tell, reports, oldSide.names) && complete;
    complete = FilesBelow(newRoot, request, tell, reports, newSide.names) && complete;
    return PairByName(oldSide, newSide);
}

}  // namespace ruvo
