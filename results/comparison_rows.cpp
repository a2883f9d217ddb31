#include "results/comparison_rows.h"

#include <algorithm>

namespace ruvo {

namespace {

ComparisonCells CellsOf(std::string name, std::string status, const LineChanges& changes)
{
    ComparisonCells cells;
    cells[0] = std::move(name);
    cells[1] = std::move(status);
    const std::vector<std::string> counts = ChangeCells(changes, "行");
    std::copy(counts.begin(), counts.end(), cells.begin() + 2);
    return cells;
}

std::string Files(long long files) { return " (" + std::to_string(files) + "ファイル)"; }

}  // namespace

std::vector<ComparisonRow> ComparisonRows(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals)
{
    std::vector<ComparisonRow> rows;
    rows.reserve(entries.size() + totals.byExtension.size() + 1);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const DiffEntry& entry = entries[k];
        rows.push_back({ComparisonRow::Kind::File, k,
                        CellsOf(entry.path, ReportStatusText(entry.diff), entry.diff.changes)});
    }
    for (const auto& [extension, each] : totals.byExtension) {
        const std::string shown(extension.empty() ? kNoExtensionName : std::string_view(extension));
        rows.push_back({ComparisonRow::Kind::Extension, 0,
                        CellsOf(std::string(kComparisonExtensionName) + " " + shown + Files(each.files), "",
                                each.changes)});
    }
    rows.push_back({ComparisonRow::Kind::Total, 0,
                    CellsOf(std::string(kComparisonTotalName) + Files(totals.all.files), "", totals.all.changes)});
    return rows;
}

}  // namespace ruvo
