#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/counted_file.h"
#include "engine/file_tables.h"

namespace ruvo {

// The texts of one result as every view of the results shows them, in the
// list's order: name, source, comment, blank and total lines, comment ratio.
using ResultCells = std::array<std::string, 6>;

// The four counts and the comment share: as shown, with "行" and "%", or
// as plain numbers for a spreadsheet to add up.
enum class CellUnits { Shown, Plain };
std::array<std::string, 5> CountCellsOf(std::int64_t source, std::int64_t comment, std::int64_t blank,
                                        std::int64_t total, CellUnits units);

// The row's resultName, each count with its unit "行" and the ratio with "%".
ResultCells ResultCellsOf(const ResultRow& row);

// The same of a counted file shown as `name`.
ResultCells ResultCellsOf(std::string_view name, const CountedFile& counted);

}  // namespace ruvo
