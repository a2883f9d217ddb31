/*
 * Checks how finished counts become ordered lists, display cells and pasted text. The ordering
 * tests make up rows, ask for an order and get back indexes into those rows, which a helper turns
 * into names so that a failure can be read. The later tests feed totals and chosen rows into
 * formatted cells and tab-separated text. The last one merges a table of counted rows with the
 * uncounted files into a single list.
 */
#include "results/result_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/report_texts.h"

namespace ruvo {
namespace {

// The total is taken as given, not summed from the parts: a.c below has 1, 3 and 2 lines but a
// total of 4, so its ratio is 3 of 4, 75.
CountedFile Counted(std::int64_t source, std::int64_t comment, std::int64_t blank, std::int64_t total)
{
    return {CountOutcome::Counted, source, comment, blank, total, {}};
}

// In search order. Ratios: b.c 16, B.c 30, a.c 75, é.c 0, c.c 0.
const std::vector<FileResult>& Listed()
{
    // Built once and handed out by reference, so the indexes of each order point into the same
    // rows. The ratio is comment lines over the total, cut to a whole percent: b.c has 1 of 6,
    // 16.67, which counts as 16.
    static const std::vector<FileResult> rows = {
        FileResultOf("/s/b.c", Counted(5, 1, 0, 6), true),
        FileResultOf("/s/B.c", Counted(5, 3, 2, 10), true),
        FileResultOf("/s/\xC3\xA9.c", Counted(5, 0, 2, 7), true),
        FileResultOf("/s/a.c", Counted(1, 3, 2, 4), true),
        FileResultOf("/s/c.c", Counted(5, 0, 2, 7), true),
    };
    return rows;
}

std::vector<std::string> NamesIn(const std::vector<std::size_t>& order)
{
    std::vector<std::string> names;
    for (const std::size_t i : order) names.push_back(Listed()[i].name);
    return names;
}

// Names in byte order (upper case before lower, UTF-8 after ASCII), counts
// largest first; a second click reverses, and ties stay in search order
// both ways.
TEST(FileRowOrderTest, EachColumnOrdersItsWayAndReversesWithTiesInSearchOrder)
{
    // Two UTF-8 bytes, C3 A9. They come after ASCII only when bytes are compared as unsigned; as
    // signed chars both would be negative and come first.
    const std::string e = "\xC3\xA9.c";
    struct Case {
        int column;
        std::vector<std::string> order;
        std::vector<std::string> reversed;
    };
    // The reversed list is not the first one read backwards when there are ties. On blank lines,
    // column 3, b.c has 0 and the others 2: reversing moves b.c to the front, while B.c, é.c, a.c
    // and c.c keep their search order.
    const Case cases[] = {
        {0, {"B.c", "a.c", "b.c", "c.c", e}, {e, "c.c", "b.c", "a.c", "B.c"}},
        {1, {"b.c", "B.c", e, "c.c", "a.c"}, {"a.c", "b.c", "B.c", e, "c.c"}},
        {2, {"B.c", "a.c", "b.c", e, "c.c"}, {e, "c.c", "b.c", "B.c", "a.c"}},
        {3, {"B.c", e, "a.c", "c.c", "b.c"}, {"b.c", "B.c", e, "a.c", "c.c"}},
        {4, {"B.c", e, "c.c", "b.c", "a.c"}, {"a.c", "b.c", e, "c.c", "B.c"}},
        {5, {"a.c", "B.c", "b.c", e, "c.c"}, {e, "c.c", "b.c", "B.c", "a.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A default sort has no column chosen yet, so the first click, even on column 0, must give
        // that column's own order and not the reversed one.
        const ColumnSort first = ColumnSort{}.Clicked(c.column);
        EXPECT_EQ(NamesIn(FileRowOrder(Listed(), first)), c.order);
        const ColumnSort second = first.Clicked(c.column);
        EXPECT_TRUE(second.reversed);
        EXPECT_EQ(NamesIn(FileRowOrder(Listed(), second)), c.reversed);
        EXPECT_FALSE(second.Clicked(c.column).reversed) << "a third click goes back";
        // The remainder wraps from the last column, 5, to 0, so the other column is a real one
        // too.
        EXPECT_EQ(second.Clicked((c.column + 1) % 6).reversed, false) << "another column starts its own way";
    }
    // Without a click the rows stay in search order.
    EXPECT_EQ(NamesIn(FileRowOrder(Listed(), ColumnSort{})), (std::vector<std::string>{"b.c", "B.c", e, "a.c", "c.c"}));
}

// The compatible rules list the extensions alone, as the original did.
TEST(KindRowOrderTest, FilesAndCountsLargestFirstExtensionsInByteOrder)
{
    // .h has two files with 2 source lines together, .c one file with 2 and .java one with 3, so
    // ordering by files and ordering by source lines give different results.
    RunTotals totals;
    totals.Add("/s/a.h", Counted(1, 0, 0, 1));
    totals.Add("/s/b.c", Counted(2, 0, 0, 2));
    totals.Add("/s/c.h", Counted(1, 0, 0, 1));
    totals.Add("/s/d.java", Counted(3, 0, 0, 3));
    const std::vector<KindRow> rows = KindRowsOf(totals, CountingRules::Compatible);
    const auto extensions = [&rows](const std::vector<std::size_t>& order) {
        std::vector<std::string> names;
        for (const std::size_t i : order) names.push_back(rows[i].name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(extensions(KindRowOrder(rows, {})), (Names{".c", ".h", ".java"}));
    EXPECT_EQ(extensions(KindRowOrder(rows, {0, true})), (Names{".java", ".h", ".c"}));
    // Kind rows have the number of files as column 1, so source lines are column 2 here, not 1 as
    // in the file rows. .c and .java tie at one file and keep the rows' own order.
    EXPECT_EQ(extensions(KindRowOrder(rows, {1, false})), (Names{".h", ".c", ".java"}));
    // .c and .h tie on source lines: byte order, the rows' own, either way.
    EXPECT_EQ(extensions(KindRowOrder(rows, {2, false})), (Names{".java", ".c", ".h"}));
    EXPECT_EQ(extensions(KindRowOrder(rows, {2, true})), (Names{".c", ".h", ".java"}));
}

// The standard rules list each language with its extensions below it; a
// sort orders the languages and, within each, its extensions, so that no
// extension ever leaves its language.
TEST(KindRowOrderTest, LanguagesKeepTheirExtensionsBelowThemInEveryOrder)
{
    RunTotals totals;
    const auto add = [&totals](const char* path, const char* language, std::int64_t source) {
        CountedFile counted = Counted(source, 0, 0, source);
        // The language in the count decides the group, not the ending of the path: a.h goes below
        // C++ because its count says so.
        counted.language = language;
        totals.Add(path, counted);
    };
    add("/s/a.h", "C++", 1);
    add("/s/b.cpp", "C++", 5);
    add("/s/c.py", "Python", 4);
    add("/s/d.c", "C", 3);
    add("/s/Makefile", "Makefile", 2);
    add("/s/e.pyw", "Python", 1);
    const std::vector<KindRow> rows = KindRowsOf(totals, CountingRules::Standard);
    std::vector<std::string> listed;
    // Two spaces stand for the nesting, as the plain names do not show it. A Makefile has no
    // extension, so its inner row is the two spaces alone.
    for (const KindRow& row : rows) listed.push_back(std::string(row.inner ? "  " : "") + row.name);
    using Names = std::vector<std::string>;
    EXPECT_EQ(listed, (Names{"C", "  .c", "C++", "  .cpp", "  .h", "Makefile", "  ", "Python", "  .py", "  .pyw"}));
    const auto shown = [&rows](const std::vector<std::size_t>& order) {
        std::vector<std::string> names;
        // The first cell is the text as displayed, with the mark before an extension and a wording
        // in place of an empty one.
        for (const std::size_t i : order) names.push_back(KindCellsOf(rows[i])[0]);
        return names;
    };
    EXPECT_EQ(shown(KindRowOrder(rows, {})), (Names{"C", "└ .c", "C++", "└ .cpp", "└ .h", "Makefile",
                                                    "└ (拡張子なし)", "Python", "└ .py", "└ .pyw"}));
    // Source lines, largest first: C++ 6, Python 5, C 3, Makefile 2.
    EXPECT_EQ(shown(KindRowOrder(rows, {2, false})), (Names{"C++", "└ .cpp", "└ .h", "Python", "└ .py",
                                                            "└ .pyw", "C", "└ .c", "Makefile",
                                                            "└ (拡張子なし)"}));
    // Reversing works on both levels, yet a language's own row stays above its extensions: Python,
    // .pyw, .py, and not the whole list read backwards.
    EXPECT_EQ(shown(KindRowOrder(rows, {0, true})), (Names{"Python", "└ .pyw", "└ .py", "Makefile",
                                                           "└ (拡張子なし)", "C++", "└ .h", "└ .cpp", "C",
                                                           "└ .c"}));
    // Only the number of indexes is checked here, not their order.
    EXPECT_EQ(KindRowOrder(rows, {1, false}).size(), rows.size());
}

TEST(TotalsCellsTest, TotalsAndExtensionsShowAsTheRowsDoWithTheWholePercent)
{
    LineTotals totals;
    totals.Add(Counted(71, 29, 0, 100));  // 29 of 100 is 28 % the way the program reckons
    // 3000000000 does not fit in a signed 32-bit integer, so the sums must be held in a wider
    // type. 29 of 3000000100 is cut to 0%.
    totals.Add(Counted(3000000000, 0, 0, 3000000000));
    EXPECT_EQ(TotalsCells("合計", totals),
              (ResultCells{"合計", "3000000071行", "29行", "0行", "3000000100行", "0%"}));
    LineTotals one;
    one.Add(Counted(71, 29, 0, 100));
    // An extension's cells have the number of files after the name, which the totals row does not
    // show.
    EXPECT_EQ(ExtensionCellsOf(".c", one), (ExtensionCells{".c", "1", "71行", "29行", "0行", "100行", "28%"}));
}

// Plain numbers under the tab report's heading; names as the tab report
// writes them, so a tab or a leading = cannot break a spreadsheet's paste.
TEST(CopiedRowsTest, ChosenRowsPasteAsNumbersUnderTheReportHeading)
{
    // The last argument chooses the name: true gives the file name alone, false the whole path, as
    // the pasted rows below show.
    const std::vector<FileResult> rows = {
        FileResultOf("/s/a.c", Counted(7, 3, 0, 10), false),
        FileResultOf("/s/t\tb.c", Counted(1, 0, 1, 2), true),
        FileResultOf("/s/=c.c", Counted(0, 0, 0, 0), true),
    };
    // The paste follows this order and not the rows': third, first, second.
    const std::vector<std::size_t> chosen = {2, 0, 1};
    // A name with a leading = gets an apostrophe before it, and one with a tab is put in quotes. A
    // file without lines has the ratio 0, so a total of zero must not be divided by.
    EXPECT_EQ(CopiedFileRows(rows, chosen), std::string(kTabReportHeader) +
                                                "'=c.c\t0\t0\t0\t0\t0\n"
                                                "/s/a.c\t7\t3\t0\t10\t30\n"
                                                "\"t\tb.c\"\t1\t0\t1\t2\t0\n");
    RunTotals totals;
    totals.Add("/s/a.c", Counted(7, 3, 0, 10));
    totals.Add("/s/b.c", Counted(1, 1, 0, 2));
    const std::vector<std::size_t> first = {0};
    // The two files add up to 8 source, 4 comment and 12 total lines; 4 of 12 is cut to 33.
    EXPECT_EQ(CopiedKindRows(KindRowsOf(totals, CountingRules::Compatible), first, CountingRules::Compatible),
              std::string(kExtensionCopyHeader) + ".c\t2\t8\t4\t0\t12\t33\n");
    // A language's extension pastes without its mark.
    const std::vector<std::size_t> second = {1};
    EXPECT_EQ(CopiedKindRows({{"C", {}}, {".c", {}, true}}, second, CountingRules::Standard),
              std::string(kLanguageCopyHeader) + ".c\t0\t0\t0\t0\t0\t0\n");
}

// The uncounted files come back where the run took them: before the row
// that came next, or after the last.
TEST(FilesOfTableTest, UncountedFilesComeBackWhereTheRunTookThem)
{
    ResultTable table;
    for (int r = 0; r < 2; ++r) {
        table.rows[r].fullPath = "/s/" + std::to_string(r) + ".c";
        table.rows[r].resultName = std::to_string(r) + ".c";
        table.rows[r].totalLines = table.rows[r].sourceLines = r + 1;
    }
    // The rows are filled directly, so the number of rows in use has to be set by hand as well.
    table.resultCount = 2;
    // The leading number is the row the file came before: 0 puts x.txt ahead of 0.c, 1 puts y.txt
    // between the rows, and 2, equal to the row count, puts gone.c after the last. The flag tells
    // an unreadable file, which carries an error, from a rejected one.
    table.uncounted = {{0, "/s/x.txt", "x.txt", false, {}}, {1, "/s/y.txt", "y.txt", false, {}},
                       {2, "/s/gone.c", "gone.c", true, FileErrorFor("/s/gone.c", 2)}};
    const std::vector<FileResult> files = FilesOfTable(table);
    std::vector<std::string> names;
    for (const FileResult& file : files) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"x.txt", "0.c", "y.txt", "1.c", "gone.c"}));
    EXPECT_EQ(files[0].counted.outcome, CountOutcome::Rejected);
    EXPECT_EQ(files[4].counted.outcome, CountOutcome::Unreadable);
    EXPECT_EQ(files[4].counted.error.errorNumber, 2);
    EXPECT_EQ(files[3].counted.sourceLines, 2);
    EXPECT_EQ(CountedOnly(files).size(), 2u);
    // The rejected and the unreadable files add nothing to the totals: five files in the list, two
    // counted.
    EXPECT_EQ(RunTotalsOf(files).All().files, 2);
}

}  // namespace
}  // namespace ruvo
