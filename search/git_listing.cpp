#include "search/git_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/folder_listing.h"
#include "platform/git_repository.h"

namespace ruvo {

namespace {

// '/' ends a component, so it sorts below every byte a name can hold.
unsigned char SearchOrderByte(char c) { return c == '/' ? 0 : static_cast<unsigned char>(c); }

// An index may name any path: only one that stays below the top is taken,
// with no part empty, "." or "..".
bool StaysBelow(std::string_view path)
{
    while (true) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// Which folders below `top` are symbolic links, each looked at once: an
// entry of the index through one would be counted from where it points.
class LinkedFolders {
public:
    explicit LinkedFolders(const std::string& top) : top_(top) {}

    // The index is sorted: an entry is most often in the folder of the one before.
    bool OnTheWayTo(std::string_view relative)
    {
        const auto slash = relative.rfind('/');
        if (slash == std::string_view::npos) return false;
        const std::string_view folder = relative.substr(0, slash);
        if (folder != lastFolder_) {
            lastFolder_.assign(folder);
            lastLinked_ = IsOrIsBelowLink(folder);
        }
        return lastLinked_;
    }

private:
    bool IsOrIsBelowLink(std::string_view folder)
    {
        if (const auto known = known_.find(std::string(folder)); known != known_.end()) return known->second;
        const auto slash = folder.rfind('/');
        bool linked = slash != std::string_view::npos && IsOrIsBelowLink(folder.substr(0, slash));
        struct stat info;
        if (!linked) linked = ::lstat(JoinPath(top_, folder).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        known_.emplace(folder, linked);
        return linked;
    }

    const std::string& top_;
    std::unordered_map<std::string, bool> known_;
    std::string lastFolder_;
    bool lastLinked_ = false;
};

// What the index tracks below `place`, each stage of a conflict apart.
bool AddTracked(git_repository* repository, const std::string& place, const std::string& folder,
                std::vector<std::string>& files, std::vector<std::string>* submodules)
{
    git_index* opened = nullptr;
    if (git_repository_index(&opened, repository) != 0) return false;
    const GitOwned<git_index, &git_index_free> index(opened);
    std::size_t at = 0;
    if (git_index_find_prefix(&at, index.get(), place.c_str()) != 0) return true;
    LinkedFolders links(folder);
    for (const std::size_t count = git_index_entrycount(index.get()); at < count; ++at) {
        const git_index_entry* entry = git_index_get_byindex(index.get(), at);
        const std::string_view path = entry->path;
        if (!path.starts_with(place)) break;
        const std::string_view relative = path.substr(place.size());
        if (!StaysBelow(path) || links.OnTheWayTo(relative)) continue;
        if (entry->mode != GIT_FILEMODE_COMMIT) {
            files.emplace_back(relative);
        } else if (submodules != nullptr) {
            submodules->emplace_back(relative);
        }
    }
    return true;
}

// The files below `place` that the ignore rules keep, found by libgit2's
// walk of the work tree, which follows no link. Compared with an empty
// index, every such file is new: no tracked file is read to see whether it
// changed, and the tracked ones the index lists anyway merge with them.
bool AddNotIgnored(git_repository* repository, const std::string& place, std::vector<std::string>& files)
{
    git_index* created = nullptr;
    if (git_index_new(&created) != 0) return false;
    const GitOwned<git_index, &git_index_free> empty(created);
    git_diff_options options;
    if (git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION) != 0) return false;
    options.flags = GIT_DIFF_INCLUDE_UNTRACKED | GIT_DIFF_RECURSE_UNTRACKED_DIRS | GIT_DIFF_IGNORE_SUBMODULES |
                    GIT_DIFF_DISABLE_PATHSPEC_MATCH;
    char* below = const_cast<char*>(place.c_str());
    if (!place.empty()) options.pathspec = {&below, 1};
    git_diff* made = nullptr;
    if (git_diff_index_to_workdir(&made, repository, empty.get(), &options) != 0) return false;
    const GitOwned<git_diff, &git_diff_free> diff(made);
    for (std::size_t d = 0, count = git_diff_num_deltas(diff.get()); d < count; ++d) {
        const git_diff_file& file = git_diff_get_delta(diff.get(), d)->new_file;
        // A folder comes back whole when it holds a repository of its own.
        if (file.mode != GIT_FILEMODE_TREE) files.emplace_back(std::string_view(file.path).substr(place.size()));
    }
    return true;
}

}  // namespace

bool ComesBeforeInSearch(const std::string& left, const std::string& right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return SearchOrderByte(a) < SearchOrderByte(b);
    });
}

std::optional<std::vector<std::string>> GitListedFiles(const std::string& folder, GitProblem& problem,
                                                       std::vector<std::string>* submodules)
{
    const std::optional<GitRepository> repository = GitRepository::Around(folder, problem);
    if (!repository) return std::nullopt;
    const std::optional<std::string> place = repository->PlaceInWorkTree(folder);
    if (!place) {
        problem = {GitProblem::Kind::NoWorkTree, {}};
        return std::nullopt;
    }
    std::vector<std::string> files;
    if (!AddTracked(repository->get(), *place, folder, files, submodules) || !AddNotIgnored(repository->get(), *place, files)) {
        problem = {GitProblem::Kind::Unreadable, LastGitError()};
        return std::nullopt;
    }
    std::sort(files.begin(), files.end(), ComesBeforeInSearch);
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (submodules != nullptr) std::sort(submodules->begin(), submodules->end(), ComesBeforeInSearch);
    return files;
}

}  // namespace ruvo
