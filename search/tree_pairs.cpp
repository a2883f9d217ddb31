#include "search/tree_pairs.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/folder_listing.h"
#include "platform/path_parts.h"
#include "search/git_listing.h"

namespace ruvo {

namespace {

// The files below `root`, as paths relative to it, in search order.
bool RelativeFiles(const std::string& root, const SearchRequest& request, const NoteTeller& tell,
                   const SearchReports& reports, std::vector<std::string>& relative)
{
    SearchRequest search = request;
    search.paths = {root};
    RunPlan plan(std::move(search), tell);
    std::vector<std::string> files;
    const bool complete = CollectFiles(plan, files, reports);
    const std::size_t below = JoinPath(root, "").size();
    for (const std::string& file : files) relative.push_back(file.substr(below));
    std::sort(relative.begin(), relative.end(), ComesBeforeInSearch);
    return complete;
}

DiffEntry EntryOf(std::string path, std::string oldPath, std::string newPath)
{
    DiffEntry entry;
    entry.extension = ExtensionOf(path);
    entry.path = std::move(path);
    entry.pair = {std::move(oldPath), std::move(newPath)};
    return entry;
}

}  // namespace

std::optional<std::vector<DiffEntry>> PairTrees(const SearchRequest& request, const NoteTeller& tell,
                                                const SearchReports& reports, bool& complete,
                                                PairingProblem& problem)
{
    const std::string& oldRoot = request.paths[0];
    const std::string& newRoot = request.paths[1];
    bool folders[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        struct stat info;
        if (::stat(request.paths[k].c_str(), &info) != 0) {
            problem = {PairingProblem::Kind::Unreachable, FileErrorFromErrno(request.paths[k])};
            return std::nullopt;
        }
        folders[k] = S_ISDIR(info.st_mode);
    }
    if (folders[0] != folders[1]) {
        problem = {PairingProblem::Kind::KindsDiffer, {}};
        return std::nullopt;
    }
    std::vector<DiffEntry> entries;
    if (!folders[0]) {
        entries.push_back(EntryOf(newRoot, oldRoot, newRoot));
        return entries;
    }
    std::vector<std::string> oldFiles;
    std::vector<std::string> newFiles;
    complete = RelativeFiles(oldRoot, request, tell, reports, oldFiles) && complete;
    complete = RelativeFiles(newRoot, request, tell, reports, newFiles) && complete;
    auto o = oldFiles.begin();
    auto n = newFiles.begin();
    while (o != oldFiles.end() || n != newFiles.end()) {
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
