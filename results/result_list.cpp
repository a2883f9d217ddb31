/*
 * Turns a finished count into the rows, row orders and cell texts of a list. FilesOfTable merges
 * counted rows and uncounted files into one sequence, which RunTotalsOf adds up and KindRowsOf
 * breaks down by language or extension. The order functions return indices and leave the rows
 * where they are; the copy functions take indices and write those rows as tab-separated text.
 * KindRowOrder relies on the layout KindRowsOf builds, each language directly followed by its
 * extensions.
 */
#include "results/result_list.h"

#include <algorithm>
#include <numeric>

#include "results/comparison_rows.h"
#include "results/report_texts.h"

namespace ruvo {

namespace {

// The row's first `first` cells, then the counts of `totals`.
template <std::size_t N>
std::array<std::string, N> CellsOf(std::array<std::string, N> cells, std::size_t first, const LineTotals& totals,
                                    CellUnits units)
{
    auto counts = CountCellsOf(totals.sourceLines, totals.commentLines, totals.blankLines, totals.totalLines, units);
    // Overwrites the cells from `first` on, so N must be at least `first` plus the number of
    // counts. With `first` 2 the name and the number of files stay.
    std::move(counts.begin(), counts.end(), cells.begin() + static_cast<std::ptrdiff_t>(first));
    return cells;
}

// A single file as totals, so that its cells come from the same CellsOf as those of a sum.
LineTotals TotalsOf(const CountedFile& counted)
{
    LineTotals totals;
    totals.Add(counted);
    return totals;
}

}  // namespace

std::vector<FileResult> FilesOfTable(const ResultTable& table)
{
    std::vector<FileResult> files;
    files.reserve(static_cast<std::size_t>(table.resultCount) + table.uncounted.size());
    auto uncounted = table.uncounted.begin();
    // Moves the shared iterator on and never back, so each uncounted file is taken once; this
    // needs table.uncounted sorted by beforeRow. An entry with beforeRow 2 lands after rows 0 and
    // 1.
    const auto takeUncountedBefore = [&](int row) {
        for (; uncounted != table.uncounted.end() && uncounted->beforeRow <= row; ++uncounted) {
            CountedFile counted;
            counted.outcome = uncounted->unreadable ? CountOutcome::Unreadable : CountOutcome::Rejected;
            counted.error = uncounted->error;
            files.push_back({uncounted->fullPath, uncounted->displayName, counted});
        }
    };
    for (int r = 0; r < table.resultCount; ++r) {
        // Comes before the check for an empty path, so a skipped row still lets the uncounted
        // files due before it through.
        takeUncountedBefore(r);
        const ResultRow& row = table.rows[r];
        // A row without a path holds no result.
        if (row.fullPath.empty()) continue;
        CountedFile counted;
        counted.sourceLines = row.sourceLines;
        counted.commentLines = row.commentLines;
        counted.blankLines = row.blankLines;
        counted.totalLines = row.totalLines;
        counted.language = row.language;
        files.push_back({row.fullPath, row.resultName, counted});
    }
    // Takes the files that follow the last row, whose beforeRow equals resultCount.
    takeUncountedBefore(table.resultCount);
    return files;
}

std::vector<FileResult> CountedOnly(const std::vector<FileResult>& files)
{
    std::vector<FileResult> counted;
    counted.reserve(files.size());
    for (const FileResult& file : files) {
        if (file.counted.outcome == CountOutcome::Counted) counted.push_back(file);
    }
    return counted;
}

RunTotals RunTotalsOf(const std::vector<FileResult>& files)
{
    RunTotals totals;
    for (const FileResult& file : files) totals.Add(file.path, file.counted);
    return totals;
}

std::vector<std::size_t> FileRowOrder(const std::vector<FileResult>& rows, ColumnSort sort)
{
    // A negative column means unsorted: the indices 0, 1, 2 and so on keep the rows as they came.
    if (sort.column < 0) {
        std::vector<std::size_t> order(rows.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        return order;
    }
    return FileResultOrder(rows, static_cast<SortKey>(sort.column), sort.reversed);
}

std::vector<KindRow> KindRowsOf(const RunTotals& totals, CountingRules rules)
{
    std::vector<KindRow> rows;
    if (rules == CountingRules::Compatible) {
        for (ExtensionTotals& extension : totals.ByExtension(std::nullopt)) {
            rows.push_back({std::move(extension.extension), extension.totals});
        }
        return rows;
    }
    // Each language goes in just before its own extensions, marked inner; nothing else ties them
    // together, so the order of these pushes matters.
    for (LanguageTotals& language : totals.ByLanguage(std::nullopt)) {
        rows.push_back({std::move(language.language), language.totals});
        for (ExtensionTotals& extension : language.extensions) {
            rows.push_back({std::move(extension.extension), extension.totals, true});
        }
    }
    return rows;
}

std::vector<std::size_t> KindRowOrder(const std::vector<KindRow>& rows, ColumnSort sort)
{
    // `among` in the column's order.
    const auto ordered = [&rows, sort](const std::vector<std::size_t>& among) {
        std::vector<std::size_t> order;
        // Column 0 and a negative column both sort by name, but only column 0 can be reversed.
        if (sort.column <= 0) {
            order = OrderedRows(among.size(), ColumnKind::Name, sort.column == 0 && sort.reversed,
                                [&](std::size_t i) { return std::string_view(rows[among[i]].name); });
        } else {
            // Column 1 is the number of files, then the list's counts.
            order = OrderedRows(among.size(), ColumnKind::Count, sort.reversed, [&](std::size_t i) {
                const LineTotals& totals = rows[among[i]].totals;
                // The files column shifts the counts by one against the file list: column 3 here
                // is SortKey 2.
                return sort.column == 1 ? totals.files : SortValue(totals, static_cast<SortKey>(sort.column - 1));
            });
        }
        // OrderedRows numbers positions within `among`; this turns them into row indices. With
        // `among` {0, 3}, the order {1, 0} becomes {3, 0}.
        for (std::size_t& position : order) position = among[position];
        return order;
    };
    std::vector<std::size_t> outer;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].inner) outer.push_back(i);
    }
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    // Languages are sorted among themselves, and each brings its own sorted extensions along. If
    // rows 0 and 3 are languages and 3 sorts first, row 4, an extension of 3, still comes before
    // row 0.
    for (const std::size_t language : ordered(outer)) {
        order.push_back(language);
        std::vector<std::size_t> inner;
        // Stops at the next row that is not inner, which starts another language. Without inner
        // rows the list stays empty and only the outer order remains.
        for (std::size_t i = language + 1; i < rows.size() && rows[i].inner; ++i) inner.push_back(i);
        const std::vector<std::size_t> extensions = ordered(inner);
        order.insert(order.end(), extensions.begin(), extensions.end());
    }
    return order;
}

ResultCells TotalsCells(std::string_view label, const LineTotals& totals)
{
    return CellsOf(ResultCells{std::string(label)}, 1, totals, CellUnits::Shown);
}

ExtensionCells ExtensionCellsOf(std::string_view extension, const LineTotals& totals)
{
    return CellsOf(ExtensionCells{std::string(extension), std::to_string(totals.files)}, 2, totals, CellUnits::Shown);
}

ExtensionCells KindCellsOf(const KindRow& row)
{
    // The list centres its names: a mark, not an indent, shows the row is
    // its language's.
    const std::string name = !row.name.empty() ? row.name : row.inner ? std::string(kNoExtensionName) : "(言語なし)";
    return ExtensionCellsOf(row.inner ? "└ " + name : name, row.totals);
}

std::string CopiedFileRows(const std::vector<FileResult>& rows, std::span<const std::size_t> chosen)
{
    std::string text(kTabReportHeader);
    for (const std::size_t i : chosen) {
        // `chosen` holds indices into `rows` and sets the order of the lines. The name goes in as
        // raw bytes, since AppendTabSeparatedText makes it readable and quotes it.
        AppendTabSeparatedText(text, CellsOf(ResultCells{rows[i].name}, 1, TotalsOf(rows[i].counted), CellUnits::Plain), 0);
    }
    return text;
}

std::string CopiedKindRows(const std::vector<KindRow>& rows, std::span<const std::size_t> chosen,
                           CountingRules rules)
{
    std::string text(rules == CountingRules::Standard ? kLanguageCopyHeader : kExtensionCopyHeader);
    for (const std::size_t i : chosen) {
        const LineTotals& totals = rows[i].totals;
        AppendTabSeparatedText(
            text, CellsOf(ExtensionCells{rows[i].name, std::to_string(totals.files)}, 2, totals, CellUnits::Plain), 0);
    }
    return text;
}

}  // namespace ruvo
