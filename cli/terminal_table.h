#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/file_results.h"

namespace ruvo {

// Columns a UTF-8 text takes in a terminal: East Asian wide characters two,
// everything else one.
std::size_t DisplayWidth(const std::string& utf8);

using TableLine = std::vector<std::string>;

// `lines` (the headings first, all of one width) aligned in columns, every
// column right-aligned but the last, which is left as it is; a rule goes
// above each line of `ruledLines`.
std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines);

// The counted files of `results` as an aligned UTF-8 table for reading in a
// terminal, the names last so that long paths do not push the numbers
// apart; then, when `byExtension` is given, a line for each extension; and
// a line with `totals` at the end, each block under a rule. Control bytes
// in names are shown escaped (TerminalSafe).
std::string FormatTerminalTable(const std::vector<FileResult>& results, const LineTotals& totals,
                                const std::vector<ExtensionTotals>* byExtension, const CliTexts& texts);

}  // namespace ruvo
