#pragma once

#include <optional>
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
    };
    Kind kind = Kind::Unreachable;
    FileError error;
};

// The files of the old and the new root (request.paths[0] and [1]), paired
// by their paths below the two folders, searched as a count searches them
// (excludes, git), in the order of a folder search; or the two files given.
// What cannot be listed goes to `reports` and clears `complete`; nullopt,
// with `problem` saying why, when the roots cannot be compared at all.
std::optional<std::vector<DiffEntry>> PairTrees(const SearchRequest& request, const NoteTeller& tell,
                                                const SearchReports& reports, bool& complete,
                                                PairingProblem& problem);

}  // namespace ruvo
