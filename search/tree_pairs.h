#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_diff.h"
#include "platform/file_error.h"
#include "search/run_plan.h"

namespace ruvo {

// Why two roots cannot be compared at all.
struct PairingProblem {
    enum class Kind {
        Unreachable,  // a root: `error`
        KindsDiffer,  // a folder and a file
        NoRepository,      // revisions asked for where no repository can be read: `git`
        BareRepository,    // a revision against the work tree of a repository that has none
        UnknownRevision,   // `argument` names no tree of the repository
        FolderOrRevision,  // `argument` names both a file or folder and a revision
    };
    Kind kind = Kind::Unreachable;
    FileError error;
    std::string argument;
    GitProblem git;
};

// One side of a comparison: names of files below a folder on disk, or in a
// revision that `source` reads, in search order.
struct PairedSide {
    std::string root;  // the folder; empty for a revision
    std::shared_ptr<const ContentSource> source;
    std::vector<std::string> names;
};

// Whether `root` is a folder; nullopt, with `problem` saying why, when it
// cannot be reached.
std::optional<bool> IsFolderRoot(const std::string& root, PairingProblem& problem);

// The files of two sides paired by their names, in search order.
std::vector<DiffEntry> PairByName(const PairedSide& oldSide, const PairedSide& newSide);

// The files below `root` as a count searches it (with the excludes, or as
// git lists it), as names below it in search order; false when anything
// was told to `reports`.
bool FilesBelow(const std::string& root, const SearchRequest& request, const NoteTeller& tell,
                const SearchReports& reports, std::vector<std::string>& names);

// The files of the old and the new root (request.paths[0] and [1]), paired
// by their paths below the two folders, searched as a count searches them
// (excludes, git), in the order of a folder search; or the two files given.
// What cannot be listed goes to `reports` and clears `complete`; nullopt,
// with `problem` saying why, when the roots cannot be compared at all.
std::optional<std::vector<DiffEntry>> PairTrees(const SearchRequest& request, const NoteTeller& tell,
                                                const SearchReports& reports, bool& complete,
                                                PairingProblem& problem);

}  // namespace ruvo
