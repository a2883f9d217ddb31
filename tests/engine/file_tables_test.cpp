/*
 * Checks how a file's counts reach a result row, how a run is cleared and how a whole percent is
 * worked out. Counts go from FileCounts through FillResultRow into a ResultRow, WholePercent is
 * then taken from the stored comment and total lines, and ResetCountRun empties the rows of the
 * finished run. Assertions at compile time hold the count fields to 64 bits, and a test with very
 * large numbers follows the same path at run time.
 */
#include "engine/file_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/line_flags_output.h"
#include "engine/counted_file.h"

namespace ruvo {
namespace {

TEST(FileTablesTest, WholePercentTakesTheQuotientFirst)
{
    struct Case {
        int part, whole, percent;
    };
    // The quotient is rounded to binary before it is multiplied: 29/100 is stored just below 0.29,
    // so times 100 and cut off it gives 28, where 29 * 100 / 100 would give 29. A whole of 0 must
    // give 0.
    const std::vector<Case> cases = {{29, 100, 28}, {57, 100, 56}, {58, 100, 57}, {29, 50, 57}, {1, 3, 33},
                                     {2, 3, 66},    {5, 5, 100},   {0, 0, 0},     {1, 7, 14},  {4, 7, 57}};
    for (const Case& c : cases) EXPECT_EQ(WholePercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST(FileTablesTest, FillResultRowKeepsTheCountsUnderTheNameOfTheCountedFile)
{
    FileCounts counts;
    counts.currentPath = "/src/main.c";
    counts.sourceLines = 120;
    counts.commentLines = 29;
    counts.blankLines = 10;
    // The total is deliberately not the sum of the parts, so a row that recomputed any count would
    // fail here.
    counts.totalLines = 100;
    ResultRow row;
    row.displayName = "kept.c";
    FillResultRow(counts, "main.c", row);
    EXPECT_EQ(row.fullPath, "/src/main.c");
    EXPECT_EQ(row.resultName, "main.c");
    EXPECT_EQ(row.displayName, "kept.c");
    EXPECT_EQ(row.sourceLines, 120);
    EXPECT_EQ(row.commentLines, 29);
    EXPECT_EQ(row.blankLines, 10);
    EXPECT_EQ(row.totalLines, 100);
    EXPECT_EQ(WholePercent(row.commentLines, row.totalLines), 28);
}

// A file may hold more than 2^31 lines; so may the totals of a run.
static_assert(std::is_same_v<decltype(FileCounts::sourceLines), std::int64_t> &&
              std::is_same_v<decltype(FileCounts::commentLines), std::int64_t> &&
              std::is_same_v<decltype(FileCounts::blankLines), std::int64_t> &&
              std::is_same_v<decltype(FileCounts::totalLines), std::int64_t>);
static_assert(std::is_same_v<decltype(CountedFile::sourceLines), std::int64_t> &&
              std::is_same_v<decltype(CountedFile::commentLines), std::int64_t> &&
              std::is_same_v<decltype(CountedFile::blankLines), std::int64_t> &&
              std::is_same_v<decltype(CountedFile::totalLines), std::int64_t>);
// An std::int64_t variable cannot bind to an int&, so reference parameters of a narrower type
// would stop the build here.
static_assert(std::is_invocable_v<decltype(&LineFlagsOutput::FinishFile), LineFlagsOutput&, std::int64_t&,
                                  std::int64_t&>);

TEST(FileTablesTest, FillResultRowKeepsCountsPastTwoToThe31Whole)
{
    struct Case {
        std::int64_t source, comment, blank, total;
        const char* ratio;
    };
    // The totals lie just past 2^31, around 2^32 and near the 64-bit maximum. 2147483647 of
    // 4294967295 is just under a half and gives 49. In the last row, multiplying by 100 first
    // would overflow; the quotient 1 gives 100.
    const std::vector<Case> cases = {
        {2147483650, 0, 0, 2147483650, "0"},
        {0, 2147483647, 2147483648, 4294967295, "49"},
        {1, 4294967296, 0, 4294967297, "99"},
        {9000000000000000000, 9000000000000000000, 0, 9000000000000000000, "100"},
    };
    for (const Case& c : cases) {
        FileCounts counts;
        counts.sourceLines = c.source;
        counts.commentLines = c.comment;
        counts.blankLines = c.blank;
        counts.totalLines = c.total;
        ResultRow row;
        FillResultRow(counts, "big.c", row);
        SCOPED_TRACE(c.total);
        EXPECT_EQ(row.sourceLines, c.source);
        EXPECT_EQ(row.commentLines, c.comment);
        EXPECT_EQ(row.blankLines, c.blank);
        EXPECT_EQ(row.totalLines, c.total);
        EXPECT_EQ(WholePercent(c.comment, c.total), std::stoi(c.ratio));
    }
}

TEST(FileTablesTest, ResetCountRunClearsTheCountedRowsButNotTheirNames)
{
    ResultTable table;
    FileCounts counts;
    for (int r = 0; r < 3; ++r) {
        table.rows[r].displayName = "f" + std::to_string(r);
        counts.currentPath = "p" + std::to_string(r);
        FillResultRow(counts, table.rows[r].displayName, table.rows[r]);
    }
    table.rows[0].countedFiles = 2;
    // Three rows are filled but the run claims two, which shows that the reset goes by resultCount
    // and must read it before setting it to 0.
    table.resultCount = 2;
    ResetCountRun(counts, table);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(table.rows[r].fullPath, "");
        EXPECT_EQ(table.rows[r].resultName, "");
        EXPECT_EQ(table.rows[r].totalLines, 0);
        EXPECT_EQ(table.rows[r].displayName, "f" + std::to_string(r));
    }
    EXPECT_EQ(table.rows[2].fullPath, "p2");  // beyond the last run: untouched
    EXPECT_EQ(table.rows[0].countedFiles, 0);
    EXPECT_EQ(table.resultCount, 0);
    EXPECT_EQ(counts.currentPath, "");
}

}  // namespace
}  // namespace ruvo
