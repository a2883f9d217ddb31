/*
 * Builds file results by hand, has a terminal table writer print them into memory, and compares
 * the text that comes out. Counted makes one result, and TableOf passes a list of them through a
 * new writer and sink. LinesOf cuts a table into lines where only some of them matter. Most
 * expectations are whole tables, so column widths, rules, order and percentages are checked
 * together. The tests with long runs of files go past the writer's look-ahead, after which widths
 * can no longer be fitted to the whole table.
 */
#include "cli/terminal_table.h"
#include "engine/file_family.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/string_sink.h"
#include "tests/support/written_run.h"

namespace ruvo {
namespace {

// The total is passed in rather than summed, because a line holding both code and a comment counts
// in both columns but only once in the total. The language is set only when the name has a kind
// known under the Standard rules.
FileResult Counted(const std::string& name, std::int64_t source, std::int64_t comment, std::int64_t blank,
                   std::int64_t total)
{
    CountedFile counted;
    counted.sourceLines = source;
    counted.commentLines = comment;
    counted.blankLines = blank;
    counted.totalLines = total;
    if (const CountedExtension* kind = CountedExtensionOf(name, CountingRules::Standard)) {
        counted.language = LanguageNameOf(*kind);
    }
    return FileResultOf(name, counted, false);
}

// Each call has its own sink and writer, so no column width carries over from one table to the
// next.
std::string TableOf(const std::vector<FileResult>& results, bool summary, const CliTexts& texts)
{
    StringSink sink;
    TerminalTableWriter writer(sink, texts, summary, std::nullopt);
    return test::WrittenRun(writer, sink, results);
}

// getline drops the line ends, and the newline that closes the table adds no empty line. A table
// with one totals line therefore has its file lines plus three: headings, rule and totals.
std::vector<std::string> LinesOf(const std::string& table)
{
    std::vector<std::string> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TerminalTable, CountsAlignAtTheRightOfTheirHeadingsAndNamesComeLast)
{
    std::vector<FileResult> results = {Counted("a.c", 1, 2, 3, 6), Counted("表示.c", 120, 30, 10, 160),
                                       Counted("notes.txt", 0, 0, 0, 0)};
    // A file that was not counted takes no line of the table.
    results[2].counted.outcome = CountOutcome::Rejected;
    // Percentages are cut, not rounded: 30 of 160 is 18.75 and shows as 18%. Widths count terminal
    // columns, so 120行 takes five and is set in by three under the eight columns of ソース行. The
    // totals leave out notes.txt: 121 is 1 + 120, over two files.
    EXPECT_EQ(TableOf(results, false, kJapaneseTexts),
              "ソース行  コメント行  空白行  全体行  コメントの割合  ファイル名\n"
              "     1行         2行     3行     6行             33%  a.c\n"
              "   120行        30行    10行   160行             18%  表示.c\n"
              "-----------------------------------------------------------------------\n"
              "   121行        32行    13行   166行             19%  合計 (2 ファイル)\n");
}

TEST(TerminalTable, EnglishTableHasNoLineUnitAndTotalsByLanguageUnderTheirOwnRule)
{
    const std::vector<FileResult> results = {Counted("a.c", 1, 2, 3, 6), Counted("Makefile", 0, 0, 2, 2)};
    // A name without an extension still gets an extension line of its own under its language. The
    // last line is worked out from the sums, 2 of 8 being 25%, not from the percentages above it.
    EXPECT_EQ(TableOf(results, true, kEnglishTexts),
              "Source  Comment  Blank  Total  Comment %  File\n"
              "     1        2      3      6        33%  a.c\n"
              "     0        0      2      2         0%  Makefile\n"
              "-------------------------------------------------------------------\n"
              "     1        2      3      6        33%  C (1 file)\n"
              "     1        2      3      6        33%    .c (1 file)\n"
              "     0        0      2      2         0%  Makefile (1 file)\n"
              "     0        0      2      2         0%    (no extension) (1 file)\n"
              "-------------------------------------------------------------------\n"
              "     1        2      5      8        25%  total (2 files)\n");
}

// Each language's lines, and its extensions' set in below it.
TEST(TerminalTable, TotalsByLanguageGatherFilesThatComeInterleaved)
{
    // The C++ file stands between two C files, so the totals have to collect by language, not by
    // runs of neighbours. c.C falls under .c, whatever its case: 1 source line and 1 comment line
    // in 2 lines give 50%.
    const std::vector<FileResult> results = {Counted("a.c", 1, 0, 0, 1), Counted("b.h", 1, 0, 1, 2),
                                             Counted("c.C", 0, 1, 0, 1)};
    EXPECT_EQ(TableOf(results, true, kEnglishTexts),
              "Source  Comment  Blank  Total  Comment %  File\n"
              "     1        0      0      1         0%  a.c\n"
              "     1        0      1      2         0%  b.h\n"
              "     0        1      0      1       100%  c.C\n"
              "---------------------------------------------------------\n"
              "     1        1      0      2        50%  C (2 files)\n"
              "     1        1      0      2        50%    .c (2 files)\n"
              "     1        0      1      2         0%  C++ (1 file)\n"
              "     1        0      1      2         0%    .h (1 file)\n"
              "---------------------------------------------------------\n"
              "     2        1      1      4        25%  total (3 files)\n");
}

TEST(TerminalTable, SummaryOfNoFilesIsOnlyTheTotalsUnderOneRule)
{
    // With no lines at all the share is shown as 0%, so a total of zero must not be divided by.
    // The languages' block and its rule drop out together.
    EXPECT_EQ(TableOf({}, true, kEnglishTexts),
              "Source  Comment  Blank  Total  Comment %  File\n"
              "---------------------------------------------------------\n"
              "     0        0      0      0         0%  total (0 files)\n");
}

TEST(TerminalTable, ControlBytesInNamesAreShownEscaped)
{
    // Control bytes come out as a backslash and three octal digits: 0x1b as 033, tab as 011, 0x7f
    // as 177. The second check leaves the newline out of its set, since the table's own lines end
    // with it.
    const std::vector<FileResult> results = {Counted("a\x1b]0;x\x07\tb\x7f.c", 1, 0, 0, 1)};
    const std::string table = TableOf(results, false, kJapaneseTexts);
    EXPECT_NE(table.find("  a\\033]0;x\\007\\011b\\177.c\n"), std::string::npos) << table;
    EXPECT_EQ(table.find_first_of("\x1b\x07\t\x7f"), std::string::npos) << table;
}

TEST(TerminalTable, TotalsAddUpPastWhatOneFileCanHold)
{
    // Each count fits a signed 32-bit integer, but the sum of 4000000000 does not. The share is
    // just under 50 and is cut to 49%. The newline at the head of the expected text shows that the
    // wide number starts its line.
    const FileResult file = Counted("big.c", 2'000'000'000, 1'000'000'000, 7, 2'000'000'007);
    const std::string table = TableOf({file, file}, false, kJapaneseTexts);
    EXPECT_TRUE(table.ends_with("\n4000000000行  2000000000行    14行  4000000014行             49%  合計 (2 ファイル)\n"))
        << table;
}

TEST(TerminalTable, TablePastItsLookAheadIsLaidOutWholeWhileNoLaterCountIsWider)
{
    // The 50 files past the look-ahead are laid out with widths already settled. The count of
    // files in the totals is still narrower than its headings, so the result must equal a table
    // fitted all at once.
    const std::size_t files = TerminalTableWriter::kTableLookAhead + 50;
    std::vector<FileResult> results(files, Counted("表示.c", 1, 0, 0, 1));
    // The whole table at once: every line, the totals too, fitted first.
    std::vector<TableLine> lines = {{std::begin(kEnglishTexts.headings), std::end(kEnglishTexts.headings)}};
    for (std::size_t k = 0; k < files; ++k) lines.push_back({"1", "0", "0", "1", "0%", "表示.c"});
    const std::string count = std::to_string(files);
    lines.push_back({count, "0", "0", count, "0%", "total (" + count + " files)"});
    EXPECT_EQ(TableOf(results, false, kEnglishTexts), FormatAlignedTable(lines, {lines.size() - 1}));
}

TEST(TerminalTable, WiderCountPastTheLookAheadWidensItsColumnFromItsLineOn)
{
    std::vector<FileResult> results(TerminalTableWriter::kTableLookAhead + 10, Counted("a.c", 1, 0, 0, 1));
    results.push_back(Counted("huge.c", 123'456'789, 0, 0, 123'456'789));
    results.push_back(Counted("b.c", 1, 0, 0, 1));
    const std::vector<std::string> lines = LinesOf(TableOf(results, false, kEnglishTexts));
    // Counted from the end, the lines are totals, rule, b.c, huge.c and the last a.c, hence the
    // offsets 5, 4 and 3 below.
    ASSERT_EQ(lines.size(), results.size() + 3);
    const std::string& before = lines[lines.size() - 5];
    const std::string& huge = lines[lines.size() - 4];
    const std::string& after = lines[lines.size() - 3];
    EXPECT_EQ(huge, "123456789        0      0  123456789         0%  huge.c");
    // Nothing cut: the lines before keep their widths, those after take the new ones.
    EXPECT_LT(before.size(), after.size());
    // Both names start at the same column, so the line after the wide one keeps the new widths.
    // a.c and b.c are equally long, so the difference in line length comes from the columns alone.
    EXPECT_EQ(after.find("b.c"), huge.find("huge.c"));
    // The sum is 123456789 plus one for each small file. It rests on a look-ahead of 4096: 4096 +
    // 10 + 1 = 4107, giving 123460896. Changing that constant changes this number.
    EXPECT_NE(lines.back().find("123460896"), std::string::npos) << lines.back();
}

TEST(TerminalTable, WideCharactersTakeTwoColumns)
{
    struct Case {
        const char* text;
        std::size_t width;
    };
    // Widths are neither bytes nor characters: 表示 is six bytes, two characters and four columns.
    // The last three cases put the wide or multi-byte part right after 8 or 16 ASCII bytes, or end
    // exactly there.
    const std::vector<Case> cases = {
        {"", 0},         {"a.c", 3},       {"表示", 4},   {"ソース行", 8},
        {"\xEF\xBD\xB1", 1},  // half-width katakana
        {"Ｒ", 2},       {"é", 1},         {"\xF0\x9F\x98\x80", 2},
        // Past a stretch of ASCII taken eight bytes at a time.
        {"/usr/include/a.h", 16}, {"01234567表示", 12}, {"0123456789abcdefé", 17},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace ruvo
