#include "engine/file_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruvo {
namespace {

TEST(FileTablesTest, WholePercentTakesTheQuotientFirst)
{
    struct Case {
        int part, whole, percent;
    };
    const std::vector<Case> cases = {{29, 100, 28}, {57, 100, 56}, {58, 100, 57}, {29, 50, 57}, {1, 3, 33},
                                     {2, 3, 66},    {5, 5, 100},   {0, 0, 0},     {1, 7, 14},  {4, 7, 57}};
    for (const Case& c : cases) EXPECT_EQ(WholePercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST(FileTablesTest, FillResultRowWritesTextsAndTheRatio)
{
    FileCounts counts;
    counts.currentPath = "/src/main.c";
    counts.sourceLines = 120;
    counts.commentLines = 29;
    counts.blankLines = 10;
    counts.totalLines = 100;
    ResultRow row;
    row.displayName = "kept.c";
    FillResultRow(counts, "main.c", row);
    EXPECT_EQ(row.fullPath, "/src/main.c");
    EXPECT_EQ(row.resultName, "main.c");
    EXPECT_EQ(row.displayName, "kept.c");
    EXPECT_EQ(row.sourceText, "120");
    EXPECT_EQ(row.commentText, "29");
    EXPECT_EQ(row.blankText, "10");
    EXPECT_EQ(row.totalText, "100");
    EXPECT_EQ(row.ratioText, "28");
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
    table.resultCount = 2;
    counts.cState = CState::StringLiteral;
    counts.htmlState = HtmlState::Script;
    ResetCountRun(counts, table);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(table.rows[r].fullPath, "");
        EXPECT_EQ(table.rows[r].resultName, "");
        EXPECT_EQ(table.rows[r].ratioText, "");
        EXPECT_EQ(table.rows[r].displayName, "f" + std::to_string(r));
    }
    EXPECT_EQ(table.rows[2].fullPath, "p2");  // beyond the last run: untouched
    EXPECT_EQ(table.rows[0].countedFiles, 0);
    EXPECT_EQ(table.resultCount, 0);
    EXPECT_EQ(counts.cState, CState::Code);
    EXPECT_EQ(counts.htmlState, HtmlState::Text);
    EXPECT_EQ(counts.currentPath, "");
}

}  // namespace
}  // namespace ruvo
