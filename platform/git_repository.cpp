/*
 * Opens repositories through libgit2 and sorts what goes wrong into a GitProblem. Around discovers
 * the git folder while At is handed it; both load the library first, since its function pointers
 * are null until then, and both end in Opened. The repository that comes back can then tell where
 * a folder lies in its work tree.
 */
#include "platform/git_repository.h"

#include <cstdlib>

namespace ruvo {

namespace {

// The folder with links resolved and a slash at its end; empty when it
// cannot be resolved.
std::string ResolvedFolder(const char* folder)
{
    // realpath allocates the result with malloc, so it has to go back through free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder, nullptr), &std::free);
    if (!resolved) return {};
    std::string path = resolved.get();
    // The closing slash keeps prefix tests to whole folder names: "/a/b/" is no prefix of
    // "/a/bc/". The root already ends in one.
    if (path.back() != '/') path += '/';
    return path;
}

// libgit2 loaded, or the loader's words on why it cannot be.
bool Loaded(GitProblem& problem)
{
    std::string failure;
    if (LoadGitLibrary(failure)) return true;
    problem = {GitProblem::Kind::Unreadable, failure};
    return false;
}

}  // namespace

std::string LastGitError()
{
    const git_error* error = git_error_last();
    return error != nullptr && error->message != nullptr ? error->message : "libgit2 failed";
}

std::optional<GitRepository> GitRepository::Around(const std::string& folder, GitProblem& problem)
{
    if (!Loaded(problem)) return std::nullopt;
    // Keeps libgit2 set up for the discovery and its buffer, and until Opened has read the last
    // error.
    const GitLibrary library;
    git_buf found = GIT_BUF_INIT;
    const int discovered = git_repository_discover(&found, folder.c_str(), 0, std::getenv("GIT_CEILING_DIRECTORIES"));
    const std::string gitFolder = discovered == 0 ? found.ptr : "";
    git_buf_dispose(&found);
    if (discovered == GIT_ENOTFOUND) {
        problem = {GitProblem::Kind::NoWorkTree, {}};
        return std::nullopt;
    }
    return Opened(gitFolder, discovered, problem);
}

std::optional<GitRepository> GitRepository::At(const std::string& gitFolder, GitProblem& problem)
{
    if (!Loaded(problem)) return std::nullopt;
    return Opened(gitFolder, 0, problem);
}

std::optional<GitRepository> GitRepository::Opened(const std::string& gitFolder, int discovered, GitProblem& problem)
{
    GitRepository repository;
    git_repository* opened = nullptr;
    // A discovery that failed for another reason than not finding anything skips the opening and
    // is reported below by its own code.
    const int result = discovered != 0 ? discovered
                                       : git_repository_open_ext(&opened, gitFolder.c_str(),
                                                                 GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
    repository.repository_.reset(opened);
    if (result == 0) return repository;
    // Discovery does not check the owner; opening does. libgit2 1.5 says a
    // refused owner is a missing safe.directory when none is set at all.
    const git_error* error = git_error_last();
    if (result == GIT_EOWNER || (discovered == 0 && result == GIT_ENOTFOUND && error != nullptr &&
                                 error->klass == GIT_ERROR_CONFIG)) {
        // Drops slashes at the end, so "/r/.git/" is reported as "/r/.git".
        problem = {GitProblem::Kind::NotOwned, gitFolder.substr(0, gitFolder.find_last_not_of('/') + 1)};
    } else {
        problem = {GitProblem::Kind::Unreadable, LastGitError()};
    }
    return std::nullopt;
}

std::optional<std::string> GitRepository::WorkTree() const
{
    const char* workTree = git_repository_workdir(get());
    if (workTree == nullptr) return std::nullopt;
    return std::string(workTree);
}

std::optional<std::string> GitRepository::PlaceInWorkTree(const std::string& folder) const
{
    const std::optional<std::string> workTree = WorkTree();
    if (!workTree) return std::nullopt;
    const std::string top = ResolvedFolder(workTree->c_str());
    const std::string gitFolder = ResolvedFolder(git_repository_path(get()));
    const std::string place = ResolvedFolder(folder.c_str());
    if (top.empty() || place.empty() || !place.starts_with(top)) return std::nullopt;
    // An empty string is a prefix of every path, so a git folder that could not be resolved must
    // not be compared.
    if (!gitFolder.empty() && place.starts_with(gitFolder)) return std::nullopt;
    // With the top at "/r/", the place "/r/sub/" gives "sub/" and "/r/" gives "".
    return place.substr(top.size());
}

}  // namespace ruvo
