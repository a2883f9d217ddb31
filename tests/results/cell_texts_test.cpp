#include "results/cell_texts.h"

#include <gtest/gtest.h>

namespace ruvo {
namespace {

TEST(ResultCells, CountsCarryTheirUnitsUnderTheNameOfTheCountedFile)
{
    ResultRow row;
    row.resultName = "main.c";
    // The row's own list entry may belong to another file; the counts are resultName's.
    row.displayName = "shifted.c";
    row.fullPath = "/src/main.c";
    row.sourceLines = 120;
    row.commentLines = 30;
    row.blankLines = 10;
    row.totalLines = 160;
    EXPECT_EQ(ResultCellsOf(row), (ResultCells{"main.c", "120行", "30行", "10行", "160行", "18%"}));
}

// The share is the quotient first, then the product, truncated: 29 of 100
// gives 28, as the reports have always said; counts past 2^31 stay whole.
TEST(ResultCells, ACountedFileShowsAsItsRowWould)
{
    const struct {
        CountedFile counted;
        ResultCells cells;
    } cases[] = {
        {{CountOutcome::Counted, 120, 29, 10, 100, {}}, {"a.c", "120行", "29行", "10行", "100行", "28%"}},
        {{CountOutcome::Counted, 0, 0, 0, 0, {}}, {"a.c", "0行", "0行", "0行", "0行", "0%"}},
        {{CountOutcome::Counted, 1, 4294967296, 0, 4294967297, {}},
         {"a.c", "1行", "4294967296行", "0行", "4294967297行", "99%"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultCellsOf("a.c", c.counted), c.cells);
        ResultRow row;
        row.resultName = "a.c";
        row.sourceLines = c.counted.sourceLines;
        row.commentLines = c.counted.commentLines;
        row.blankLines = c.counted.blankLines;
        row.totalLines = c.counted.totalLines;
        EXPECT_EQ(ResultCellsOf(row), c.cells);
    }
}

}  // namespace
}  // namespace ruvo
