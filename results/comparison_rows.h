#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_diff.h"
#include "results/diff_reports.h"

namespace ruvo {

// The comparison window's columns: the name, the status, then the six
// counts of a change in ChangeCells' order.
inline constexpr std::size_t kComparisonColumns = 8;
using ComparisonCells = std::array<std::string, kComparisonColumns>;

struct ComparisonRow {
    enum class Kind { File, Extension, Total };
    Kind kind = Kind::File;
    std::size_t entry = 0;  // of a File row: its place among the entries
    ComparisonCells cells;
};

inline constexpr std::string_view kComparisonTotalName = "合計";
inline constexpr std::string_view kComparisonExtensionName = "拡張子別";
inline constexpr std::string_view kNoExtensionName = "(拡張子なし)";

// A row per file in pairing order, a row per extension in byte order, then
// the total, each count with 行 after it; the totals name how many files
// they add up.
std::vector<ComparisonRow> ComparisonRows(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals);

}  // namespace ruvo
