/*
 * Checks how rows of line counts become report text in three layouts, comma, tab and plain, and
 * how the extension of a path picks a layout. Rows are appended to one ReportTexts that holds the
 * layouts side by side, so the expectations compare whole accumulated texts and would also catch a
 * stray or lost earlier row. The texts here end their lines with a bare line feed. Name handling
 * and path handling run as parameterised tables, where a case carries its input and its expected
 * result.
 */
#include "results/report_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/labeled_cases.h"

namespace ruvo {
namespace {

// The total is passed in rather than summed, so a caller has to keep it equal to the three counts
// for the expected percentages to hold. The name fields not set here keep their defaults.
ResultRow Row(std::string name, std::int64_t source, std::int64_t comment, std::int64_t blank, std::int64_t total)
{
    ResultRow row;
    row.resultName = std::move(name);
    row.sourceLines = source;
    row.commentLines = comment;
    row.blankLines = blank;
    row.totalLines = total;
    return row;
}

// The percentage is comment lines over total lines with the fraction dropped: 30 of 160 is 18.75%,
// written as 18%.
TEST(ReportTexts, RowIsWrittenInEachLayout)
{
    ReportTexts texts;
    ResultRow row = Row("main.c", 120, 30, 10, 160);
    // The row's own list entry may belong to another file; the counts are resultName's.
    row.displayName = "shifted.c";
    // The folder is in none of the three expected texts, so a row that printed the full path would
    // fail here.
    row.fullPath = "/src/main.c";
    AppendReportRow(texts, row);

    EXPECT_EQ(texts.utf8.csvReport, "main.c,120行,30行,10行,160行,18%\n");
    EXPECT_EQ(texts.utf8.tabReport, "main.c\t120行\t30行\t10行\t160行\t18%\n");
    // In the text layout the first cell has a line to itself, the other cells follow joined by
    // commas, and a rule of hyphens closes the row.
    EXPECT_EQ(texts.utf8.textReport,
              "main.c\n120行,30行,10行,160行,18%\n"
              "------------------------------------------------\n");
}

TEST(ReportTexts, RowsAccumulateInOrderAndClearEmptiesAll)
{
    ReportTexts texts;
    AppendReportRow(texts, Row("a.c", 1, 2, 3, 6));
    // A total of zero must give 0% and not divide by zero; the row above it has 2 of 6, which is
    // 33%.
    AppendReportRow(texts, Row("b.h", 0, 0, 0, 0));
    EXPECT_EQ(texts.utf8.csvReport, "a.c,1行,2行,3行,6行,33%\nb.h,0行,0行,0行,0行,0%\n");
    EXPECT_EQ(texts.utf8.tabReport, "a.c\t1行\t2行\t3行\t6行\t33%\nb.h\t0行\t0行\t0行\t0行\t0%\n");

    ClearReportTexts(texts);
    EXPECT_EQ(texts.utf8.csvReport, "");
    EXPECT_EQ(texts.utf8.tabReport, "");
    EXPECT_EQ(texts.utf8.textReport, "");

    // Appending after the clear shows that the object can be used again and that nothing of the
    // old rows comes back in front of the new one.
    AppendReportRow(texts, Row("c.cpp", 5, 0, 1, 6));
    EXPECT_EQ(texts.utf8.csvReport, "c.cpp,5行,0行,1行,6行,0%\n");
    EXPECT_EQ(texts.utf8.tabReport, "c.cpp\t5行\t0行\t1行\t6行\t0%\n");
    EXPECT_EQ(texts.utf8.textReport, "c.cpp\n5行,0行,1行,6行,0%\n------------------------------------------------\n");
}

// A name in any cell is quoted and guarded as in a count's row, and only
// there; the other cells are texts, converted to CP932 as they are.
TEST(ReportTexts, CellsOfAnyRowTreatOnlyTheNameCellAsAName)
{
    ReportTexts texts;
    // The last argument of AppendReportCells is the zero-based index of the name cell, so 1 picks
    // "=old,tree". Its comma needs quotes in the comma layout alone, its leading = gets an
    // apostrophe in the comma and tab layouts, and the text layout leaves it as it is.
    const std::string cells[] = {"旧", "=old,tree", "1"};
    AppendReportCells(texts, cells, 1);
    EXPECT_EQ(texts.utf8.csvReport, "旧,\"'=old,tree\",1\n");
    EXPECT_EQ(texts.utf8.tabReport, "旧\t'=old,tree\t1\n");
    EXPECT_EQ(texts.utf8.textReport, "旧\n=old,tree,1\n------------------------------------------------\n");
    // The CP932 form is optional and is kept beside the UTF-8 one while every cell so far can be
    // carried; it has to be tested before it is dereferenced below.
    ASSERT_TRUE(texts.cp932);
    EXPECT_EQ(texts.cp932->csvReport, "\x8B\x8C,\"'=old,tree\",1\n");

    // A name CP932 cannot carry leaves the report to UTF-8, in whichever cell.
    const std::string emoji[] = {"新", "\xF0\x9F\x98\x80", "2"};
    AppendReportCells(texts, emoji, 1);
    EXPECT_FALSE(texts.cp932);
    // The UTF-8 text keeps both rows, so giving up the CP932 form loses no earlier row.
    EXPECT_EQ(texts.utf8.csvReport, "旧,\"'=old,tree\",1\n新,\xF0\x9F\x98\x80,2\n");
}

// There is no field for the text report, because that layout shows the name unchanged and is
// checked against the name itself.
struct NameCase {
    const char* label;
    std::string name;
    std::string commaName;  // as the name appears in each report
    std::string tabName;
};

class ReportNameQuoting : public ::testing::TestWithParam<NameCase> {};

// The counts are the same for all cases, so a difference can come from the name cell alone.
TEST_P(ReportNameQuoting, QuotesWhatTheReportWouldMisreadAndGuardsFormulas)
{
    const NameCase& c = GetParam();
    ReportTexts texts;
    AppendReportRow(texts, Row(c.name, 1, 2, 3, 6));
    EXPECT_EQ(texts.utf8.csvReport, c.commaName + ",1行,2行,3行,6行,33%\n");
    EXPECT_EQ(texts.utf8.tabReport, c.tabName + "\t1行\t2行\t3行\t6行\t33%\n");
    EXPECT_EQ(texts.utf8.textReport, c.name + "\n1行,2行,3行,6行,33%\n------------------------------------------------\n");
}

// A cell is quoted when it holds its own layout's separator, a quote, a line feed or a carriage
// return, and inner quotes are doubled: a name of two quotes becomes four, plus the enclosing
// pair, six in all. The apostrophe guard looks at the first character alone, so " =x.c" and
// "a=+-@.c" stay bare. With a leading tab both rules meet: the apostrophe is added in both
// layouts, but quotes only where the tab is the separator.
INSTANTIATE_TEST_SUITE_P(
    Names, ReportNameQuoting,
    ::testing::Values(NameCase{"Plain", "plain.c", "plain.c", "plain.c"},
                      NameCase{"Comma", "a,b.c", "\"a,b.c\"", "a,b.c"},
                      NameCase{"Tab", "a\tb.c", "a\tb.c", "\"a\tb.c\""},
                      NameCase{"Quote", "a\"b.c", "\"a\"\"b.c\"", "\"a\"\"b.c\""},
                      NameCase{"Quotes", "\"\"", "\"\"\"\"\"\"", "\"\"\"\"\"\""},
                      NameCase{"LineFeed", "a\nb.c", "\"a\nb.c\"", "\"a\nb.c\""},
                      NameCase{"CarriageReturn", "a\rb.c", "\"a\rb.c\"", "\"a\rb.c\""},
                      NameCase{"CommaAndTab", "a,\tb.c", "\"a,\tb.c\"", "\"a,\tb.c\""},
                      NameCase{"OtherPunctuation", "a b;c'd=e.c", "a b;c'd=e.c", "a b;c'd=e.c"},
                      NameCase{"Japanese", "表示.c", "表示.c", "表示.c"},
                      NameCase{"Empty", "", "", ""},
                      // A spreadsheet would run these as formulas; the ' goes inside the quotes,
                      // where a reader of the rows keeps it as part of the cell.
                      NameCase{"Equals", "=1+2.c", "'=1+2.c", "'=1+2.c"},
                      NameCase{"Plus", "+x.c", "'+x.c", "'+x.c"},
                      NameCase{"Minus", "-x.c", "'-x.c", "'-x.c"},
                      NameCase{"At", "@x.c", "'@x.c", "'@x.c"},
                      NameCase{"LeadingTab", "\tx.c", "'\tx.c", "\"'\tx.c\""},
                      NameCase{"LeadingCarriageReturn", "\rx.c", "\"'\rx.c\"", "\"'\rx.c\""},
                      NameCase{"FormulaWithComma", "=A1,B1.c", "\"'=A1,B1.c\"", "'=A1,B1.c"},
                      NameCase{"FormulaWithQuotes", "=\"x\".c", "\"'=\"\"x\"\".c\"", "\"'=\"\"x\"\".c\""},
                      NameCase{"LoneEquals", "=", "'=", "'="},
                      NameCase{"SignsLaterOn", "a=+-@.c", "a=+-@.c", "a=+-@.c"},
                      NameCase{"SpaceBeforeEquals", " =x.c", " =x.c", " =x.c"},
                      NameCase{"Apostrophe", "'x.c", "'x.c", "'x.c"}),
    test::ByLabel());

// An empty kind is the expected answer for a path whose extension selects no report.
struct KindCase {
    const char* label;
    const char* path;
    std::optional<ReportKind> kind;
};

class ReportKindOfPath : public ::testing::TestWithParam<KindCase> {};

TEST_P(ReportKindOfPath, FollowsTheExactExtension)
{
    EXPECT_EQ(ReportKindForPath(GetParam().path), GetParam().kind);
}

// What counts is the text after the last dot of the last path component, compared with case. So
// "report.csv.txt" is a text report, "dir.csv/name" has no extension because the dot belongs to
// the folder, and "reports.csv/" ends in an empty component.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReportKindOfPath,
    ::testing::Values(KindCase{"Csv", "/home/user/report.csv", ReportKind::Comma},
                      KindCase{"Xls", "report.xls", ReportKind::Tab},
                      KindCase{"Txt", "out/report.txt", ReportKind::Text},
                      KindCase{"UpperCsv", "report.CSV", std::nullopt},
                      KindCase{"MixedTxt", "report.Txt", std::nullopt},
                      KindCase{"Xlsx", "report.xlsx", std::nullopt},
                      KindCase{"NoExtension", "report", std::nullopt},
                      KindCase{"TrailingDot", "report.", std::nullopt},
                      KindCase{"LastExtensionWins", "report.csv.txt", ReportKind::Text},
                      KindCase{"ExtensionOnFolder", "dir.csv/name", std::nullopt},
                      KindCase{"FolderDotAndFile", "dir.txt/name.xls", ReportKind::Tab},
                      KindCase{"Folder", "reports.csv/", std::nullopt},
                      KindCase{"Empty", "", std::nullopt}),
    test::ByLabel());

}  // namespace
}  // namespace ruvo
