#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/git_functions.h"
#include "platform/git_problem.h"

namespace ruvo {

// Frees a libgit2 object with the free function made for it.
template <class Object, void (*const* Free)(Object*)>
struct GitFree {
    void operator()(Object* object) const { (*Free)(object); }
};

// A libgit2 object with one owner: GitOwned<git_index, &git_index_free>.
template <class Object, void (*const* Free)(Object*)>
using GitOwned = std::unique_ptr<Object, GitFree<Object, Free>>;

// Keeps libgit2 set up while a holder lives; libgit2 counts the holders.
// Made only once the library is loaded.
class GitLibrary {
public:
    GitLibrary() { git_libgit2_init(); }
    GitLibrary(const GitLibrary&) : GitLibrary() {}
    GitLibrary& operator=(const GitLibrary&) { return *this; }
    ~GitLibrary() { git_libgit2_shutdown(); }
};

// libgit2's words on its last failure in this thread.
std::string LastGitError();

// A repository read in place through libgit2, which, unlike git, runs
// nothing the repository's settings name: no hooks, no fsmonitor, no
// filter drivers, no pager, no external diff.
class GitRepository {
public:
    // The repository around `folder`, found as git finds it: upwards from
    // the folder, stopping at a file system boundary and at the folders of
    // GIT_CEILING_DIRECTORIES. Another user's repository is refused unless
    // safe.directory in the user's or the system's settings names it.
    // Unreadable, with the loader's words, when libgit2 cannot be loaded.
    static std::optional<GitRepository> Around(const std::string& folder, GitProblem& problem);

    // The repository whose own folder (its .git, or a bare one) is
    // `gitFolder`, as git --git-dir takes it: not looked for upwards.
    static std::optional<GitRepository> At(const std::string& gitFolder, GitProblem& problem);

    git_repository* get() const { return repository_.get(); }

    // The top of its work tree, ending in '/'; nullopt when it is bare.
    std::optional<std::string> WorkTree() const;

    // Where `folder` lies in the work tree, both with links resolved: ""
    // at its top, else "sub/dir/". nullopt when the repository is bare or
    // the folder lies outside its work tree or inside its git folder.
    std::optional<std::string> PlaceInWorkTree(const std::string& folder) const;

private:
    GitRepository() = default;
    static std::optional<GitRepository> Opened(const std::string& gitFolder, int discovered, GitProblem& problem);

    GitLibrary library_;  // first, so that it outlives the repository
    GitOwned<git_repository, &git_repository_free> repository_;
};

}  // namespace ruvo
