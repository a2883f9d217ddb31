#pragma once

#include <git2.h>

#include <string>

namespace ruvo {

// libgit2 is loaded when a repository is first read, not when the program
// starts: linked in, it and the libraries it needs cost every start of
// ruvo-count some 5 ms, four times what the rest of the start costs.
// Within namespace ruvo these names find the pointers below, not libgit2's
// own declarations, so the calls read as libgit2's own.
#define RUVO_GIT_FUNCTIONS(X)     \
    X(git_blob_free)              \
    X(git_blob_lookup)            \
    X(git_blob_rawcontent)        \
    X(git_blob_rawsize)           \
    X(git_buf_dispose)            \
    X(git_commit_tree_id)         \
    X(git_diff_free)              \
    X(git_diff_get_delta)         \
    X(git_diff_index_to_workdir)  \
    X(git_diff_num_deltas)        \
    X(git_diff_options_init)      \
    X(git_error_last)             \
    X(git_index_entrycount)       \
    X(git_index_find_prefix)      \
    X(git_index_free)             \
    X(git_index_get_byindex)      \
    X(git_index_new)              \
    X(git_libgit2_init)           \
    X(git_libgit2_shutdown)       \
    X(git_object_free)            \
    X(git_object_peel)            \
    X(git_odb_exists)             \
    X(git_odb_free)               \
    X(git_oid_tostr)              \
    X(git_repository_discover)    \
    X(git_repository_free)        \
    X(git_repository_index)       \
    X(git_repository_odb)         \
    X(git_repository_open_ext)    \
    X(git_repository_path)        \
    X(git_repository_workdir)     \
    X(git_revparse_single)        \
    X(git_tree_entry_filemode)    \
    X(git_tree_entry_id)          \
    X(git_tree_entry_name)        \
    X(git_tree_free)              \
    X(git_tree_walk)

#define RUVO_DECLARE_GIT_FUNCTION(name) extern decltype(&::name) name;
RUVO_GIT_FUNCTIONS(RUVO_DECLARE_GIT_FUNCTION)
#undef RUVO_DECLARE_GIT_FUNCTION

// Loads libgit2 once, for every thread; after true the pointers above are
// set. False, with the loader's words in `failure`, when it cannot be.
bool LoadGitLibrary(std::string& failure);

}  // namespace ruvo
