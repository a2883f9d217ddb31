#pragma once

#include <git2.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content_source.h"
#include "platform/git_repository.h"
#include "search/run_plan.h"

namespace ruvo {

// The files of one revision's tree, read from the repository's object store
// through libgit2: nothing is checked out and nothing of the repository is
// run (no filters, hooks or fsmonitor), so a file reads as it was committed.
class RevisionTree final : public ContentSource {
public:
    // The tree `revision` names, as git names one: "v1.0", "main", "HEAD~2",
    // a commit, or "v1.0:" and "v1.0:src" for the tree of a revision and a
    // folder of it. Null when it names no tree, or, with `failure` set to
    // libgit2's words, when the repository cannot be read.
    static std::shared_ptr<RevisionTree> Of(std::shared_ptr<const GitRepository> repository,
                                            const std::string& revision, std::optional<std::string>& failure);
    ~RevisionTree() override;

    // What a folder search of the tree checked out would find, with the
    // excludes and languages of `request`: names below the tree, in search
    // order. A symbolic link counts as what it leads to in the same tree, a
    // file or nothing (a folder), and is never followed out of it or onto
    // the disk; a link that leads nowhere in the tree, or out of it, and a
    // submodule are told in `notes`, named by `place` (how the revision was
    // written) and the name.
    std::vector<std::string> Files(const SearchRequest& request, const std::string& place,
                                   std::vector<PlanNote>& notes);

    bool Read(const std::string& name, std::string& bytes, FileError& error) const override;

private:
    struct Entry {
        git_filemode_t mode;
        git_oid id;
    };
    RevisionTree(std::shared_ptr<const GitRepository> repository, git_tree* tree);
    bool Walk();

    // The entry `name` leads to through links, or null when it leads nowhere
    // in the tree (`outside` says whether it left it).
    const Entry* Resolved(const std::string& name, bool& outside) const;
    bool ReadEntry(const Entry& entry, const std::string& name, std::string& bytes, FileError& error) const;

    std::shared_ptr<const GitRepository> repository_;
    GitOwned<git_tree, &git_tree_free> tree_;
    std::unordered_map<std::string, Entry> entries_;  // every entry of the tree by its name below it
    std::unordered_map<std::string, const Entry*> files_;  // the files Files found, by their names
    // libgit2's objects are read by one thread at a time.
    mutable std::mutex reading_;
};

}  // namespace ruvo
