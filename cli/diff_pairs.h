#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/stderr_messages.h"
#include "engine/file_diff.h"

namespace ruvo {

// One file of a comparison, on either side or both.
struct DiffEntry {
    std::string path;       // below both roots; of two files compared, the new one as given
    std::string extension;  // from the last dot of the file name, ASCII lower-cased; may be empty
    FilePair pair;
    FileDiff diff;
};

// The files of OLD and NEW (options.paths), paired by their paths below the
// two folders, searched as a count searches them (excludes, --git), in the
// order of a folder search; or the two files given. What cannot be listed
// is told on stderr and clears `complete`; nullopt when the two roots
// cannot be compared at all (missing, or a folder and a file).
std::optional<std::vector<DiffEntry>> PairFiles(const CliOptions& options, const CliTexts& texts, bool& complete,
                                                ProgressLine& progress);

}  // namespace ruvo
