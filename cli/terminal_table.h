#pragma once

#include <string>
#include <vector>

#include "engine/file_tables.h"

namespace ruvo {

// Columns a UTF-8 text takes in a terminal: East Asian wide characters two,
// everything else one.
std::size_t DisplayWidth(const std::string& utf8);

// The counted rows as an aligned UTF-8 table for reading in a terminal, the
// names last so that long paths do not push the numbers apart, and a totals
// line at the end.
std::string FormatTerminalTable(const std::vector<ResultRow>& rows);

}  // namespace ruvo
