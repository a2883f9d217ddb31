#include "results/cell_texts.h"

namespace ruvo {

ResultCells ResultCellsOf(const ResultRow& row)
{
    return {row.resultName,        row.sourceText + "行", row.commentText + "行",
            row.blankText + "行", row.totalText + "行",  row.ratioText + "%"};
}

ResultCells ResultCellsOf(std::string_view name, const CountedFile& counted)
{
    const auto lines = [](std::int64_t count) { return std::to_string(count) + "行"; };
    return {std::string(name),
            lines(counted.sourceLines),
            lines(counted.commentLines),
            lines(counted.blankLines),
            lines(counted.totalLines),
            std::to_string(WholePercent(counted.commentLines, counted.totalLines)) + "%"};
}

}  // namespace ruvo
