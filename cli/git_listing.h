#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_texts.h"

namespace ruvo {

// The files git tracks or would track below `folder`, as `git ls-files -z
// --cached --others --exclude-standard` lists them there: paths relative
// to `folder`, each once, in the order a folder search meets them. nullopt
// when git cannot be run or fails (outside a work tree), with `problem`
// saying why.
std::optional<std::vector<std::string>> GitListedFiles(const std::string& folder, const CliTexts& texts,
                                                       std::string& problem);

// The order of a depth-first search that lists each folder's entries in
// byte order of their names: component by component, so "a/z.c" comes
// before "a.c" just as the folder "a" comes before the file "a.c".
bool ComesBeforeInSearch(const std::string& left, const std::string& right);

}  // namespace ruvo
