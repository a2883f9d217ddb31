#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/stderr_messages.h"
#include "engine/file_diff.h"

namespace ruvo {

// The files of OLD and NEW (options.paths), paired by their paths below the
// two folders, searched as a count searches them (excludes, --git), in the
// order of a folder search; or the two files given. What cannot be listed
// is told on stderr and clears `complete`; nullopt when the two roots
// cannot be compared at all (missing, or a folder and a file).
std::optional<std::vector<DiffEntry>> PairFiles(const CliOptions& options, const CliTexts& texts, bool& complete,
                                                ProgressLine& progress);

}  // namespace ruvo
