/*
 * Formats line counts as display texts: both ResultCellsOf overloads hand their counts to CellsOf,
 * which puts the name before the five texts that CountCellsOf makes.
 */
#include "results/cell_texts.h"

#include <utility>

namespace ruvo {

namespace {

ResultCells CellsOf(std::string_view name, std::int64_t source, std::int64_t comment, std::int64_t blank,
                    std::int64_t total)
{
    auto counts = CountCellsOf(source, comment, blank, total, CellUnits::Shown);
    // The order here is the column order of ResultCells: the name goes first and the ratio last,
    // so a change in CountCellsOf's order shifts the columns.
    return {std::string(name), std::move(counts[0]), std::move(counts[1]), std::move(counts[2]),
            std::move(counts[3]), std::move(counts[4])};
}

}  // namespace

std::array<std::string, 5> CountCellsOf(std::int64_t source, std::int64_t comment, std::int64_t blank,
                                        std::int64_t total, CellUnits units)
{
    const bool shown = units == CellUnits::Shown;
    const auto lines = [shown](std::int64_t count) { return std::to_string(count) + (shown ? "行" : ""); };
    // The ratio is the comment lines' share of the total, so blank lines lower it.
    return {lines(source), lines(comment), lines(blank), lines(total),
            std::to_string(WholePercent(comment, total)) + (shown ? "%" : "")};
}

ResultCells ResultCellsOf(const ResultRow& row)
{
    return CellsOf(row.resultName, row.sourceLines, row.commentLines, row.blankLines, row.totalLines);
}

ResultCells ResultCellsOf(std::string_view name, const CountedFile& counted)
{
    return CellsOf(name, counted.sourceLines, counted.commentLines, counted.blankLines, counted.totalLines);
}

}  // namespace ruvo
