#pragma once

#include <optional>
#include <string>
#include <vector>

#include "search/tree_pairs.h"

namespace ruvo {

// Where the revisions of a comparison are read from: the repository around
// a folder, as git finds it, or the one whose own folder is given.
struct RevisionPlace {
    std::string around = ".";
    std::string gitFolder;  // set: this repository, not looked for
};

// Whether a --diff argument is written as a path: it starts with '/', "./"
// or "../", or is "." or "..".
bool WrittenAsPath(const std::string& argument);

// The two sides `request.paths` name (see PairTrees), each a folder or file
// on disk or a revision's tree, paired by path as two folders are; one
// revision alone is compared with the work tree, as --git lists it.
//
// An argument is a revision when it ends in ':' ("v1.0:", "v1.0:src"), a
// path when it starts with '/', "./" or "../"; otherwise it is what it
// names, and one that names both a file or folder and a revision is
// refused. Nothing of the repository is read when no argument may be a
// revision.
std::optional<std::vector<DiffEntry>> PairSides(const SearchRequest& request, const RevisionPlace& place,
                                                const NoteTeller& tell, const SearchReports& reports, bool& complete,
                                                PairingProblem& problem);

}  // namespace ruvo
