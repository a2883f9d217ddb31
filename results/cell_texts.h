#pragma once

#include <array>
#include <string>

#include "engine/counted_file.h"
#include "engine/file_tables.h"

namespace ruvo {

// The texts of one result as every view of the results shows them, in the
// list's order: name, source, comment, blank and total lines, comment ratio.
using ResultCells = std::array<std::string, 6>;

// The row's resultName, each count with its unit "行" and the ratio with "%".
ResultCells ResultCellsOf(const ResultRow& row);

// The same of a counted file shown as `name`.
ResultCells ResultCellsOf(std::string_view name, const CountedFile& counted);

}  // namespace ruvo
