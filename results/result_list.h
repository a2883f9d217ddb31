#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/counting_rules.h"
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
inline constexpr std::string_view kLanguageCopyHeader =
    "言語・拡張子\tファイル数\tソース行\tコメント行\t空白行\t全体行\tコメントの割合\n";

// Every file the count took, in its order: the counted rows, and the
// files it took without counting them where they came.
std::vector<FileResult> FilesOfTable(const ResultTable& table);

// The counted files only, in the same order: the rows of the list.
std::vector<FileResult> CountedOnly(const std::vector<FileResult>& files);

// The counted files' totals, all and by extension.
RunTotals RunTotalsOf(const std::vector<FileResult>& files);

// A row of the totals by kind. Under the standard rules a language, whose
// extensions follow it as its inner rows; under the compatible rules an
// extension alone, as the original listed them.
struct KindRow {
    std::string name;  // a language's, or an extension (empty: none)
    LineTotals totals;
    bool inner = false;  // an extension of the language above it
};

// The rows by kind of `totals` under `rules`: languages and their
// extensions in byte order, or the extensions alone.
std::vector<KindRow> KindRowsOf(const RunTotals& totals, CountingRules rules);

// The list's positions in the order of `sort`; search order without a column.
std::vector<std::size_t> FileRowOrder(const std::vector<FileResult>& rows, ColumnSort sort);
// Languages by the column, each followed by its extensions by the same column.
std::vector<std::size_t> KindRowOrder(const std::vector<KindRow>& rows, ColumnSort sort);

// The totals row, named `label`, as the list's rows are shown.
ResultCells TotalsCells(std::string_view label, const LineTotals& totals);
ExtensionCells ExtensionCellsOf(std::string_view extension, const LineTotals& totals);
// A kind's row as shown: an extension of a language marked "└ " below it,
// a language or an extension that is none named so.
ExtensionCells KindCellsOf(const KindRow& row);

// The chosen rows, in the order given, as text a spreadsheet pastes: the
// heading line of the tab report, then each row's name and its counts as
// plain whole numbers, so that they paste as numbers to add up.
std::string CopiedFileRows(const std::vector<FileResult>& rows, std::span<const std::size_t> chosen);
// Those by kind, each name without its mark, under the heading of the
// rules they were made by.
std::string CopiedKindRows(const std::vector<KindRow>& rows, std::span<const std::size_t> chosen,
                           CountingRules rules);

}  // namespace ruvo
