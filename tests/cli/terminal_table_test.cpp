#include "cli/terminal_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {
namespace {

// A row as ruvo-count makes it from a file's counts.
ResultRow CountedRow(const std::string& name, std::int32_t source, std::int32_t comment, std::int32_t blank,
                     std::int32_t total)
{
    FileCounts counts;
    counts.sourceLines = source;
    counts.commentLines = comment;
    counts.blankLines = blank;
    counts.totalLines = total;
    ResultRow row;
    FillResultRow(counts, name, row);
    return row;
}

TEST(TerminalTable, CountsAlignAtTheRightOfTheirHeadingsAndNamesComeLast)
{
    const std::vector<ResultRow> rows = {CountedRow("a.c", 1, 2, 3, 6), CountedRow("表示.c", 120, 30, 10, 160)};
    const RunTotals totals{121, 32, 13, 166};
    EXPECT_EQ(FormatTerminalTable(rows, totals),
              "ソース行  コメント行  空白行  全体行  コメントの割合  ファイル名\n"
              "     1行         2行     3行     6行             33%  a.c\n"
              "   120行        30行    10行   160行             18%  表示.c\n"
              "-----------------------------------------------------------------------\n"
              "   121行        32行    13行   166行             19%  合計 (2 ファイル)\n");
}

TEST(TerminalTable, ControlBytesInNamesAreShownEscaped)
{
    const std::vector<ResultRow> rows = {CountedRow("a\x1b]0;x\x07\tb\x7f.c", 1, 0, 0, 1)};
    const std::string table = FormatTerminalTable(rows, RunTotals{1, 0, 0, 1});
    EXPECT_NE(table.find("  a\\033]0;x\\007\\011b\\177.c\n"), std::string::npos) << table;
    EXPECT_EQ(table.find_first_of("\x1b\x07\t\x7f"), std::string::npos) << table;
}

TEST(TerminalTable, TotalsAddUpPastWhatOneFileCanHold)
{
    RunTotals totals;
    CountedFile file;
    file.sourceLines = 2'000'000'000;
    file.commentLines = 1'000'000'000;
    file.blankLines = 7;
    file.totalLines = 2'000'000'007;
    totals.Add(file);
    totals.Add(file);
    EXPECT_EQ(totals.sourceLines, 4'000'000'000);
    EXPECT_EQ(totals.commentLines, 2'000'000'000);
    EXPECT_EQ(totals.blankLines, 14);
    EXPECT_EQ(totals.totalLines, 4'000'000'014);
    const std::string table = FormatTerminalTable({}, totals);
    EXPECT_TRUE(table.ends_with("\n4000000000行  2000000000行    14行  4000000014行             49%  合計 (0 ファイル)\n"))
        << table;
}

TEST(TerminalTable, WideCharactersTakeTwoColumns)
{
    struct Case {
        const char* text;
        std::size_t width;
    };
    const std::vector<Case> cases = {
        {"", 0},         {"a.c", 3},       {"表示", 4},   {"ソース行", 8},
        {"\xEF\xBD\xB1", 1},  // half-width katakana
        {"Ｒ", 2},       {"é", 1},         {"\xF0\x9F\x98\x80", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace ruvo
