#include "results/cell_texts.h"

namespace ruvo {

namespace {

ResultCells CellsOf(std::string_view name, std::int64_t source, std::int64_t comment, std::int64_t blank,
                    std::int64_t total)
{
    const auto lines = [](std::int64_t count) { return std::to_string(count) + "行"; };
    return {std::string(name), lines(source), lines(comment), lines(blank), lines(total),
            std::to_string(WholePercent(comment, total)) + "%"};
}

}  // namespace

ResultCells ResultCellsOf(const ResultRow& row)
{
    return CellsOf(row.resultName, row.sourceLines, row.commentLines, row.blankLines, row.totalLines);
}

ResultCells ResultCellsOf(std::string_view name, const CountedFile& counted)
{
    return CellsOf(name, counted.sourceLines, counted.commentLines, counted.blankLines, counted.totalLines);
}

}  // namespace ruvo
