#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/git_problem.h"

namespace ruvo {

// The files git tracks or would track below `folder`, as `git ls-files
// --cached --others --exclude-standard` would list them there, read with
// libgit2 and running nothing: paths relative to `folder`, each once, in
// the order a folder search meets them. An entry of the index that leaves
// the folder (a part "", "." or "..") or passes through a symbolic link to
// a folder is left out. nullopt when the folder is in no work tree or the
// repository cannot be read, with `problem` saying why.
// The index's submodules below `folder` go to `submodules`, when given,
// in the same order; not given, they are left out.
std::optional<std::vector<std::string>> GitListedFiles(const std::string& folder, GitProblem& problem,
                                                       std::vector<std::string>* submodules = nullptr);

// The order of a depth-first search that lists each folder's entries in
// byte order of their names: component by component, so "a/z.c" comes
// before "a.c" just as the folder "a" comes before the file "a.c".
bool ComesBeforeInSearch(const std::string& left, const std::string& right);

}  // namespace ruvo
