#include "engine/file_tables.h"

namespace ruvo {

namespace {

double PercentShare(std::int64_t part, std::int64_t whole)
{
    // The quotient is rounded to double before the product, which is why
    // 29 of 100 comes out as 28: the reports have always said so.
    return whole == 0 ? 0.0 : (static_cast<double>(part) / static_cast<double>(whole)) * 100.0;
}

}  // namespace

int WholePercent(std::int64_t part, std::int64_t whole)
{
    return static_cast<int>(PercentShare(part, whole));
}

void ResetFileCounts(FileCounts& counts)
{
    counts.commentRatio = 0.0;
    counts.sourceLines = 0;
    counts.commentLines = 0;
    counts.blankLines = 0;
    counts.totalLines = 0;
}

void ResetCountRun(FileCounts& counts, ResultTable& table)
{
    ResetFileCounts(counts);
    counts.cState = CState::Code;
    counts.htmlState = HtmlState::Text;
    table.resultCount = 0;
    counts.currentPath.clear();
    counts.sourceText.clear();
    counts.commentText.clear();
    counts.blankText.clear();
    counts.totalText.clear();
    counts.ratioText.clear();
    for (int r = 0; r < table.rows[0].countedFiles; ++r) {
        ResultRow& row = table.rows[r];
        row.fullPath.clear();
        row.resultName.clear();
        row.sourceText.clear();
        row.commentText.clear();
        row.blankText.clear();
        row.totalText.clear();
        row.ratioText.clear();
    }
    table.rows[0].countedFiles = 0;
}

void FillResultRow(FileCounts& counts, const std::string& displayName, ResultRow& row)
{
    row.fullPath = counts.currentPath;
    row.resultName = displayName;
    counts.sourceText = std::to_string(counts.sourceLines);
    counts.commentText = std::to_string(counts.commentLines);
    counts.blankText = std::to_string(counts.blankLines);
    counts.totalText = std::to_string(counts.totalLines);
    row.sourceText = counts.sourceText;
    row.commentText = counts.commentText;
    row.blankText = counts.blankText;
    row.totalText = counts.totalText;
    counts.commentRatio = PercentShare(counts.commentLines, counts.totalLines);
    counts.ratioText = std::to_string(static_cast<int>(counts.commentRatio));
    row.ratioText = counts.ratioText;
}

}  // namespace ruvo
