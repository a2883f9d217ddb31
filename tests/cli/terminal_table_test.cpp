#include "cli/terminal_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {
namespace {

FileResult Counted(const std::string& name, std::int64_t source, std::int64_t comment, std::int64_t blank,
                   std::int64_t total)
{
    FileResult result;
    result.path = result.name = name;
    result.counted.sourceLines = source;
    result.counted.commentLines = comment;
    result.counted.blankLines = blank;
    result.counted.totalLines = total;
    return result;
}

LineTotals Totals(long long files, long long source, long long comment, long long blank, long long total)
{
    return LineTotals{files, source, comment, blank, total};
}

TEST(TerminalTable, CountsAlignAtTheRightOfTheirHeadingsAndNamesComeLast)
{
    std::vector<FileResult> results = {Counted("a.c", 1, 2, 3, 6), Counted("表示.c", 120, 30, 10, 160),
                                       Counted("notes.txt", 0, 0, 0, 0)};
    // A file that was not counted takes no line of the table.
    results[2].counted.outcome = CountOutcome::Rejected;
    EXPECT_EQ(FormatTerminalTable(results, Totals(2, 121, 32, 13, 166), nullptr, kJapaneseTexts),
              "ソース行  コメント行  空白行  全体行  コメントの割合  ファイル名\n"
              "     1行         2行     3行     6行             33%  a.c\n"
              "   120行        30行    10行   160行             18%  表示.c\n"
              "-----------------------------------------------------------------------\n"
              "   121行        32行    13行   166行             19%  合計 (2 ファイル)\n");
}

TEST(TerminalTable, EnglishTableHasNoLineUnitAndTotalsByExtensionUnderTheirOwnRule)
{
    const std::vector<FileResult> results = {Counted("a.c", 1, 2, 3, 6), Counted("Makefile", 0, 0, 2, 2)};
    const std::vector<ExtensionTotals> byExtension = {{"", Totals(1, 0, 0, 2, 2)}, {".c", Totals(1, 1, 2, 3, 6)}};
    EXPECT_EQ(FormatTerminalTable(results, Totals(2, 1, 2, 5, 8), &byExtension, kEnglishTexts),
              "Source  Comment  Blank  Total  Comment %  File\n"
              "     1        2      3      6        33%  a.c\n"
              "     0        0      2      2         0%  Makefile\n"
              "-----------------------------------------------------------------\n"
              "     0        0      2      2         0%  (no extension) (1 file)\n"
              "     1        2      3      6        33%  .c (1 file)\n"
              "-----------------------------------------------------------------\n"
              "     1        2      5      8        25%  total (2 files)\n");
}

TEST(TerminalTable, ControlBytesInNamesAreShownEscaped)
{
    const std::vector<FileResult> results = {Counted("a\x1b]0;x\x07\tb\x7f.c", 1, 0, 0, 1)};
    const std::string table = FormatTerminalTable(results, Totals(1, 1, 0, 0, 1), nullptr, kJapaneseTexts);
    EXPECT_NE(table.find("  a\\033]0;x\\007\\011b\\177.c\n"), std::string::npos) << table;
    EXPECT_EQ(table.find_first_of("\x1b\x07\t\x7f"), std::string::npos) << table;
}

TEST(TerminalTable, TotalsAddUpPastWhatOneFileCanHold)
{
    LineTotals totals;
    CountedFile file;
    file.sourceLines = 2'000'000'000;
    file.commentLines = 1'000'000'000;
    file.blankLines = 7;
    file.totalLines = 2'000'000'007;
    totals.Add(file);
    totals.Add(file);
    EXPECT_EQ(totals.files, 2);
    EXPECT_EQ(totals.sourceLines, 4'000'000'000);
    EXPECT_EQ(totals.commentLines, 2'000'000'000);
    EXPECT_EQ(totals.blankLines, 14);
    EXPECT_EQ(totals.totalLines, 4'000'000'014);
    const std::string table = FormatTerminalTable({}, totals, nullptr, kJapaneseTexts);
    EXPECT_TRUE(table.ends_with("\n4000000000行  2000000000行    14行  4000000014行             49%  合計 (2 ファイル)\n"))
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
