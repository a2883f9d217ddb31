#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_tables.h"
#include "results/cell_texts.h"
#include "results/column_order.h"
#include "results/file_results.h"

namespace ruvo {

// What a results window lists, without the toolkit: its columns are those
// of ResultCells, column i ordered by SortKey i; the rows by extension
// have the extension and the number of files before the counts.
using ExtensionCells = std::array<std::string, 7>;

inline constexpr std::string_view kExtensionCopyHeader =
    "拡張子\tファイル数\tソース行\tコメント行\t空白行\t全体行\tコメントの割合\n";

// Every file the count took, in its order: the counted rows, and the
// files it took without counting them where they came.
std::vector<FileResult> FilesOfTable(const ResultTable& table);

// The counted files only, in the same order: the rows of the list.
std::vector<FileResult> CountedOnly(const std::vector<FileResult>& files);

// The counted files' totals, all and by extension.
RunTotals RunTotalsOf(const std::vector<FileResult>& files);

// The list's positions in the order of `sort`; search order without a column.
std::vector<std::size_t> FileRowOrder(const std::vector<FileResult>& rows, ColumnSort sort);
std::vector<std::size_t> ExtensionRowOrder(const std::vector<ExtensionTotals>& rows, ColumnSort sort);

// The totals row, named `label`, as the list's rows are shown.
ResultCells TotalsCells(std::string_view label, const LineTotals& totals);
ExtensionCells ExtensionCellsOf(std::string_view extension, const LineTotals& totals);

// The chosen rows, in the order given, as text a spreadsheet pastes: the
// heading line of the tab report, then each row's name and its counts as
// plain whole numbers, so that they paste as numbers to add up.
std::string CopiedFileRows(const std::vector<FileResult>& rows, std::span<const std::size_t> chosen);
std::string CopiedExtensionRows(const std::vector<ExtensionTotals>& rows, std::span<const std::size_t> chosen);

}  // namespace ruvo
