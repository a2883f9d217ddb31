#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "engine/file_diff.h"

namespace ruvo {

// What a comparison writes, as `options` ask: the aligned table with totals
// (and with --summary a line per extension), json, or a csv, xls or txt
// report under a header naming the two roots.
std::string DiffOutput(const std::vector<DiffEntry>& entries, const CliOptions& options, const CliTexts& texts);

}  // namespace ruvo
