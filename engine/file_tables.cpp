#include "engine/file_tables.h"

namespace ruvo {

int WholePercent(std::int64_t part, std::int64_t whole)
{
    // The quotient is rounded to double before the product, which is why
    // 29 of 100 comes out as 28: the reports have always said so.
    return whole == 0 ? 0 : static_cast<int>((static_cast<double>(part) / static_cast<double>(whole)) * 100.0);
}

void ResetFileCounts(FileCounts& counts)
{
    counts.sourceLines = 0;
    counts.commentLines = 0;
    counts.blankLines = 0;
    counts.totalLines = 0;
}

void ResetCountRun(FileCounts& counts, ResultTable& table)
{
    ResetFileCounts(counts);
    table.resultCount = 0;
    counts.currentPath.clear();
    for (int r = 0; r < table.rows[0].countedFiles; ++r) {
        ResultRow& row = table.rows[r];
        row.fullPath.clear();
        row.resultName.clear();
        row.sourceLines = row.commentLines = row.blankLines = row.totalLines = 0;
    }
    table.rows[0].countedFiles = 0;
    table.uncounted.clear();
}

void FillResultRow(const FileCounts& counts, const std::string& displayName, ResultRow& row)
{
    row.fullPath = counts.currentPath;
    row.resultName = displayName;
    row.sourceLines = counts.sourceLines;
    row.commentLines = counts.commentLines;
    row.blankLines = counts.blankLines;
    row.totalLines = counts.totalLines;
}

}  // namespace ruvo
