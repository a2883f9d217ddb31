#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/file_tables.h"
#include "engine/parallel_count.h"

namespace ruvo {

// The line counts of a whole run, summed from the counted numbers
// themselves; long long, as a run has no limit on its files.
struct RunTotals {
    long long sourceLines = 0;
    long long commentLines = 0;
    long long blankLines = 0;
    long long totalLines = 0;

    void Add(const CountedFile& file);
};

// Columns a UTF-8 text takes in a terminal: East Asian wide characters two,
// everything else one.
std::size_t DisplayWidth(const std::string& utf8);

// The counted rows as an aligned UTF-8 table for reading in a terminal, the
// names last so that long paths do not push the numbers apart, and a line
// with `totals` at the end. Control bytes in names are shown escaped
// (TerminalSafe).
std::string FormatTerminalTable(const std::vector<ResultRow>& rows, const RunTotals& totals);

}  // namespace ruvo
