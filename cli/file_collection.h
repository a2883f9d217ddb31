#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/stderr_messages.h"

namespace ruvo {

// The files the run counts, in the order it reports them: the paths given
// on the command line, then those of each --files-from list. A file named
// is taken as it is, whatever its extension and the excludes, as a
// selection from the file dialog is; a folder is searched (or listed by
// git) for countable files, with the excludes. Whatever cannot be listed is
// told on stderr; returns false then.
bool CollectFiles(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
                  ProgressLine& progress);

}  // namespace ruvo
