#pragma once

#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/file_results.h"

namespace ruvo {

// The run as UTF-8 JSON: every file with its outcome and counts, the
// totals, and the totals by extension. A path or name that is not valid
// UTF-8 has U+FFFD for each bad byte, and the path's exact bytes go in
// "pathBytes" as hex. Reasons are in the texts' language.
std::string JsonReport(const std::vector<FileResult>& results, const LineTotals& totals,
                       const std::vector<ExtensionTotals>& byExtension, const CliTexts& texts);

}  // namespace ruvo
