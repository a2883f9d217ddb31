#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_diff.h"
#include "results/column_order.h"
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
    LineChanges changes;
    ComparisonCells cells;
};

inline constexpr std::string_view kComparisonTotalName = "合計";
inline constexpr std::string_view kComparisonExtensionName = "拡張子別";
inline constexpr std::string_view kNoExtensionName = "(拡張子なし)";

// A row per file in pairing order, a row per extension in byte order, then
// the total, each count with 行 after it; the totals name how many files
// they add up.
std::vector<ComparisonRow> ComparisonRows(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals);

// The positions of the rows a list shows, all but the total: the files in
// the order of `sort` (the name and the status in byte order, a count
// largest first, ties in pairing order; pairing order without a column),
// then the extensions as they are.
std::vector<std::size_t> ListedRowOrder(const std::vector<ComparisonRow>& rows, ColumnSort sort);

// The chosen rows, in the order given, as text a spreadsheet pastes: the
// reports' column names, then each row's name, status and counts as plain
// whole numbers, separated by tabs.
std::string CopiedComparisonRows(const std::vector<ComparisonRow>& rows, std::span<const std::size_t> chosen);

}  // namespace ruvo
