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
    row.sourceText = "120";
    row.commentText = "30";
    row.blankText = "0";
    row.totalText = "1000000";
    row.ratioText = "18";
    EXPECT_EQ(ResultCellsOf(row), (ResultCells{"main.c", "120行", "30行", "0行", "1000000行", "18%"}));
}

}  // namespace
}  // namespace ruvo
