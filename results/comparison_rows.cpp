/*
 * Turns a comparison into list rows, orders them and copies chosen ones as tab-separated text.
 * ComparisonRows builds the rows once: files, then extensions, then the total. Sorting moves no
 * row; ListedRowOrder returns positions in that vector, and CopiedComparisonRows takes such
 * positions, so both must be given the same rows. A row holds its changes as numbers beside its
 * texts, because sorting and copying need counts without units.
 */
#include "results/comparison_rows.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "results/report_texts.h"

namespace ruvo {

namespace {

ComparisonRow RowOf(ComparisonRow::Kind kind, std::size_t entry, std::string name, std::string status,
                    const LineChanges& changes)
{
    ComparisonRow row{kind, entry, changes, {}};
    ComparisonCells& cells = row.cells;
    cells[0] = std::move(name);
    cells[1] = std::move(status);
    const std::vector<std::string> counts = ChangeCells(changes, "行");
    // The first two cells are the name and status, so the count texts start at index 2 and must
    // fit in what is left of the array.
    std::copy(counts.begin(), counts.end(), cells.begin() + 2);
    return row;
}

// A count column's value: added, changed and deleted, source then comment.
std::int64_t CountOf(const LineChanges& changes, int column)
{
    const ClassedLines* kinds[] = {&changes.added, &changes.changed, &changes.deleted};
    // Columns from 2 on go in pairs: column 5 gives (5 - 2) / 2 = 1, the changed lines, and an odd
    // remainder, their comments. Columns outside 2 to 7 would read past the table.
    const ClassedLines& lines = *kinds[(column - 2) / 2];
    return (column - 2) % 2 == 0 ? lines.source : lines.comment;
}

std::string Files(long long files) { return " (" + std::to_string(files) + "ファイル)"; }

}  // namespace

std::vector<ComparisonRow> ComparisonRows(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals)
{
    std::vector<ComparisonRow> rows;
    rows.reserve(entries.size() + totals.byExtension.size() + 1);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const DiffEntry& entry = entries[k];
        rows.push_back(RowOf(ComparisonRow::Kind::File, k, entry.path, ReportStatusText(entry.diff), entry.diff.changes));
    }
    for (const auto& [extension, each] : totals.byExtension) {
        const std::string shown(extension.empty() ? kNoExtensionName : std::string_view(extension));
        // The entry index of 0 is a mere filler here; it refers to an entry only in rows of kind
        // File.
        rows.push_back(RowOf(ComparisonRow::Kind::Extension, 0,
                             std::string(kComparisonExtensionName) + " " + shown + Files(each.files), "", each.changes));
    }
    rows.push_back(RowOf(ComparisonRow::Kind::Total, 0, std::string(kComparisonTotalName) + Files(totals.all.files), "",
                         totals.all.changes));
    return rows;
}

std::vector<std::size_t> ListedRowOrder(const std::vector<ComparisonRow>& rows, ColumnSort sort)
{
    std::vector<std::size_t> files;
    std::vector<std::size_t> others;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The total goes into neither list, so its position is not in the returned order.
        if (rows[k].kind == ComparisonRow::Kind::File) files.push_back(k);
        if (rows[k].kind == ComparisonRow::Kind::Extension) others.push_back(k);
    }
    std::vector<std::size_t> order = files;
    // A column of -1, or one the list does not have, leaves the files in the order of the entries.
    if (sort.column >= 0 && sort.column < static_cast<int>(kComparisonColumns)) {
        // Counts are compared as numbers, since as text "9行" would come after "10行".
        const std::vector<std::size_t> sorted =
            sort.column < 2 ? OrderedRows(files.size(), ColumnKind::Name, sort.reversed,
                                          [&](std::size_t i) {
                                              return std::string_view(rows[files[i]].cells[sort.column]);
                                          })
                            : OrderedRows(files.size(), ColumnKind::Count, sort.reversed,
                                          [&](std::size_t i) { return CountOf(rows[files[i]].changes, sort.column); });
        // OrderedRows numbers the files from 0, so its results are mapped back through `files` to
        // positions in `rows`.
        for (std::size_t k = 0; k < sorted.size(); ++k) order[k] = files[sorted[k]];
    }
    // Extension rows follow the files in their own order, whatever the sort.
    order.insert(order.end(), others.begin(), others.end());
    return order;
}

std::string CopiedComparisonRows(const std::vector<ComparisonRow>& rows, std::span<const std::size_t> chosen)
{
    std::string text(kComparisonReportColumns[0]);
    for (std::size_t c = 1; c < std::size(kComparisonReportColumns); ++c) (text += '\t') += kComparisonReportColumns[c];
    text += '\n';
    // Rows are copied in the order of `chosen`, whose positions must lie within `rows`; if it is
    // empty, the heading line alone is returned.
    for (const std::size_t i : chosen) {
        std::vector<std::string> cells = {rows[i].cells[0], rows[i].cells[1]};
        // The counts are made anew without "行", so that a spreadsheet reads them as numbers.
        for (std::string& count : ChangeCells(rows[i].changes, "")) cells.push_back(std::move(count));
        AppendTabSeparatedText(text, cells, 0);
    }
    return text;
}

}  // namespace ruvo
