/*
 * Checks printing by the calls made on a RecordingSurface, which notes them as lines of text
 * instead of drawing. Expected sheets are put together from helpers for the header, a row and the
 * foot, worked out for a line pitch of 50 and a character width of 25. Sheets splits a recording
 * into its pages and checks what frames them. Text width, page width, job and refusal are set on
 * the surface before printing starts, because the printing goes by what the surface tells it.
 */
#include "results/print_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/recording_surface.h"

namespace ruvo {
namespace {

using ::testing::ElementsAreArray;

using test::RecordingSurface;

// Height, leading and average character width in dots; height and leading together make the line
// pitch, here 50.
constexpr PrintTextMetrics kWorkedMetrics{50, 0, 25};
constexpr int kWorkedPageHeight = 6000;

const std::string kPen = "SelectPen 10 0 0 255";
const std::string kStartDoc = "StartDoc Ｒｕｖｏの印字";

// The header of the worked example: line pitch 50, character width 25.
const std::vector<std::string> kWorkedHeader = {
    "MoveTo 2 50",   "LineTo 2 176",                             // outer left
    "MoveTo 22 70",  "LineTo 22 156",                            // inner left
    "MoveTo 2 50",   "LineTo 700 50",                            // outer top
    "MoveTo 25 70",  "LineTo 680 70",                            // inner top
    "Transparent",   "TextColour 255 0 0",   "TextOut 25 80 Ｒｕｖｏ《 行数の詳細 》",
    "MoveTo 2 176",  "LineTo 700 176",                           // outer bottom
    "MoveTo 25 156", "LineTo 680 156",                           // inner bottom
    "MoveTo 700 50", "LineTo 700 176",                           // outer right
    "MoveTo 680 70", "LineTo 680 156",                           // inner right
    "Transparent",   "TextColour 0 128 128", "TextOut 50 226 ソース名称", "TextOut 700 226 ソース行",
    "TextOut 1100 226 コメント行", "TextOut 1600 226 空白行", "TextOut 2000 226 全体行",
    "TextOut 2400 226 コメント割合",
};

// The counts are the same for every row, so tests vary only the name; they must match the texts in
// WorkedRowCalls.
PrintedRow Row(std::string name) { return {std::move(name), "120行", "30行", "10行", "160行", "18%"}; }

// The calls of one printed row with the worked example's pitch.
std::vector<std::string> WorkedRowCalls(int slot, const std::string& printedName)
{
    // Slots count from 1 and take two pitches each: slot 1 is at (2 + 3) * 50 + 76 = 326, slot 2
    // at 426 and slot 56 at 5826.
    const std::string y = std::to_string((2 * slot + 3) * 50 + 76);
    return {"Transparent",
            "TextColour 128 128 128",
            "TextOut 50 " + y + " " + printedName,
            "TextOut 700 " + y + " 120行",
            "TextOut 1100 " + y + " 30行",
            "TextOut 1600 " + y + " 10行",
            "TextOut 2000 " + y + " 160行",
            "TextOut 2400 " + y + " 18%"};
}

// The foot of sheet `sheet` of `sheets` on the worked example's page.
std::vector<std::string> WorkedFooter(int sheet, int sheets, const std::string& date = "")
{
    std::vector<std::string> calls = {"Transparent", "TextColour 128 128 128"};
    // Without a date nothing is drawn on the left, not even an empty text.
    if (!date.empty()) calls.push_back("TextOut 50 5950 " + date);
    calls.push_back("TextOut 2400 5950 " + std::to_string(sheet) + " / " + std::to_string(sheets));
    return calls;
}

// Neither totals nor a date, so the sheets hold no total row and only their number at the foot.
PrintedReport RowsOnly(std::vector<PrintedRow> rows) { return {std::move(rows), {}, ""}; }

void Append(std::vector<std::string>& to, const std::vector<std::string>& calls)
{
    to.insert(to.end(), calls.begin(), calls.end());
}

// The calls between each StartPage and its EndPage, after checking the
// document is framed by the pen, StartDoc and EndDoc.
std::vector<std::vector<std::string>> Sheets(const std::vector<std::string>& calls)
{
    std::vector<std::vector<std::string>> sheets;
    EXPECT_GE(calls.size(), 3u);
    // A fatal ASSERT cannot be used in a function that returns a value, so a recording too short
    // is reported above and left here, before it is indexed.
    if (calls.size() < 3) return sheets;
    EXPECT_EQ(calls[0], kPen);
    EXPECT_EQ(calls[1], kStartDoc);
    EXPECT_EQ(calls.back(), "EndDoc");
    bool open = false;
    // Starts after the pen and StartDoc and stops before EndDoc, so only the pages are walked.
    for (std::size_t i = 2; i + 1 < calls.size(); ++i) {
        if (calls[i] == "StartPage") {
            EXPECT_FALSE(open) << "StartPage inside a page at call " << i;
            open = true;
            sheets.emplace_back();
        } else if (calls[i] == "EndPage") {
            EXPECT_TRUE(open) << "EndPage outside a page at call " << i;
            open = false;
        } else {
            EXPECT_TRUE(open) << calls[i] << " drawn outside a page";
            // A call before the first StartPage has no sheet to go to; it has just been reported.
            if (!sheets.empty()) sheets.back().push_back(calls[i]);
        }
    }
    EXPECT_FALSE(open) << "last page not ended";
    return sheets;
}

TEST(PrintResultRows, WorkedExampleDrawsFramedHeaderThenRow)
{
    // A leading that makes up the pitch must give the same sheet as a plain
    // height of 50.
    for (const PrintTextMetrics metrics : {kWorkedMetrics, PrintTextMetrics{44, 6, 25}}) {
        SCOPED_TRACE(metrics.height);
        RecordingSurface surface(kWorkedPageHeight, metrics);
        ASSERT_TRUE(PrintResultRows(RowsOnly({Row("main.c")}), surface));

        std::vector<std::string> expected = {kPen, kStartDoc, "StartPage"};
        Append(expected, kWorkedHeader);
        Append(expected, WorkedRowCalls(1, "main.c"));
        Append(expected, WorkedFooter(1, 1));
        Append(expected, {"EndPage", "EndDoc"});
        EXPECT_THAT(surface.calls, ElementsAreArray(expected));
    }
}

TEST(PrintResultRows, HeaderFollowsLinePitchAndCharacterWidth)
{
    // With a pitch of 60 the headings are at 3 * 60 + 76 = 256 and the first row at 5 * 60 + 76 =
    // 376. The character width of 40 moves the title to x = 40 and the outer left edge from 2 to
    // 17, while the columns at 50 and 2400 and the inner right edge at 680 stay put.
    RecordingSurface surface(kWorkedPageHeight, {60, 0, 40});
    ASSERT_TRUE(PrintResultRows(RowsOnly({Row("a.c")}), surface));
    const auto& calls = surface.calls;
    for (const char* call : {"MoveTo 17 60", "LineTo 17 186", "MoveTo 37 80", "LineTo 680 166",
                                   "TextOut 40 90 Ｒｕｖｏ《 行数の詳細 》", "TextOut 2400 256 コメント割合",
                                   "TextOut 50 376 a.c"}) {
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(call)), calls.end()) << call;
    }
}

// The worked header with the frame's right edges at `outer` and `inner`.
std::vector<std::string> WorkedHeaderFramedTo(int outer, int inner)
{
    std::vector<std::string> header = kWorkedHeader;
    for (std::string& call : header) {
        // Only the frame may move: the heading at x = 700 has the same number but belongs to a
        // column that stays.
        if (!call.starts_with("MoveTo ") && !call.starts_with("LineTo ")) continue;
        const std::size_t x = call.find(' ') + 1;
        const std::size_t end = call.find(' ', x);
        // Copied before either replacement, so an edge already set to `outer` is not taken for the
        // inner one.
        const std::string edge = call.substr(x, end - x);
        if (edge == "700") call.replace(x, end - x, std::to_string(outer));
        if (edge == "680") call.replace(x, end - x, std::to_string(inner));
    }
    return header;
}

TEST(PrintResultRows, FrameWidensForATitleTooWideForIt)
{
    // The title starts at x = 25; once the inner right edge has to move it
    // stays one average character (25) right of the title's end.
    const struct {
        const char* name;
        int titleWidth;
        int outer, inner;
    } cases[] = {
        {"narrow title keeps the fixed frame", 300, 700, 680},
        {"title ending the margin inside keeps it", 630, 700, 680},
        {"one dot more moves both edges", 631, 701, 681},
        {"wide title", 900, 970, 950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        // Only the title's width varies; 300 for the rest is narrow enough for the name column.
        surface.textWidth = [&c](std::string_view text) {
            return text == "Ｒｕｖｏ《 行数の詳細 》" ? c.titleWidth : 300;
        };
        ASSERT_TRUE(PrintResultRows(RowsOnly({Row("main.c")}), surface));

        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(sheets.size(), 1u);
        // A title of 630 ends at 655 and a margin of 25 gives just the fixed 680. With 631 the
        // inner edge has to be 681, and the outer one stays 20 further out at 701.
        const std::vector<std::string> expected = WorkedHeaderFramedTo(c.outer, c.inner);
        ASSERT_GE(sheets[0].size(), expected.size());
        EXPECT_THAT(std::vector<std::string>(sheets[0].begin(),
                                             sheets[0].begin() + static_cast<std::ptrdiff_t>(expected.size())),
                    ElementsAreArray(expected));
    }
}

TEST(PrintResultRows, EmptyListPrintsOneSheetWithItsFootOnly)
{
    RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
    // With neither rows nor totals the header is left out too, yet the sheet is still numbered 1 /
    // 1.
    EXPECT_TRUE(PrintResultRows({}, surface));
    std::vector<std::string> expected = {kPen, kStartDoc, "StartPage"};
    Append(expected, WorkedFooter(1, 1));
    Append(expected, {"EndPage", "EndDoc"});
    EXPECT_THAT(surface.calls, ElementsAreArray(expected));
}

TEST(PrintResultRows, RefusedDocumentDrawsNothing)
{
    RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
    surface.acceptDoc = false;
    // False is how the caller learns of the refusal; the recording ends at StartDoc, with no page
    // and no EndDoc.
    EXPECT_FALSE(PrintResultRows(RowsOnly({Row("main.c"), Row("b.c")}), surface));
    EXPECT_THAT(surface.calls, ElementsAreArray({kPen, kStartDoc}));
}

struct PagingCase {
    const char* name;
    int pageHeight;
    int rows;
    // Rows expected on each sheet in turn; the length of the list is the number of sheets.
    std::vector<int> rowsPerSheet;
};

TEST(PrintResultRows, RowsFillSheetsUnderAHeaderAboveTheirFoot)
{
    // Row slot k sits at y = 100k + 226; it fits while a blank line and the
    // foot (three lines of 50) still fit below its top.
    const PagingCase cases[] = {
        {"56 fit on 6000", 6000, 56, {56}},
        {"57th starts a sheet", 6000, 57, {56, 1}},
        {"three sheets", 6000, 113, {56, 56, 1}},
        {"foot ending on the edge", 5976, 56, {56}},
        {"one dot less", 5975, 56, {55, 1}},
        {"too short for a row: one a sheet, none blank", 326, 3, {1, 1, 1}},
    };
    // Slot 56 starts at 5826 and needs 150 dots, ending at 5976: a page of that height holds 56
    // rows, one of 5975 only 55. On a page of 326 even slot 1 does not fit, but a sheet must take
    // at least one row or the paging would never move on.
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PrintedRow> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back(Row("f" + std::to_string(i) + ".c"));
        RecordingSurface surface(c.pageHeight, kWorkedMetrics);
        ASSERT_TRUE(PrintResultRows(RowsOnly(rows), surface));

        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(sheets.size(), c.rowsPerSheet.size());
        const int count = static_cast<int>(sheets.size());
        // Runs on from sheet to sheet while the slot begins again at 1, so a row lost or repeated
        // at a page break shows up by its name.
        int next = 0;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE("sheet " + std::to_string(s + 1));
            std::vector<std::string> expected = kWorkedHeader;
            for (int slot = 1; slot <= c.rowsPerSheet[s]; ++slot, ++next) {
                Append(expected, WorkedRowCalls(slot, "f" + std::to_string(next) + ".c"));
            }
            // The foot is set from the lower edge and moves with the page height; the rows are set
            // from the top.
            const std::string y = std::to_string(c.pageHeight - 50);
            Append(expected, {"Transparent", "TextColour 128 128 128",
                              "TextOut 2400 " + y + " " + std::to_string(s + 1) + " / " + std::to_string(count)});
            EXPECT_THAT(sheets[s], ElementsAreArray(expected));
        }
    }
}

// The sheets a job asks for, as often as the program has to make them, each
// numbered of the whole document.
TEST(PrintResultRows, OnlyTheChosenSheetsPrintAsManyTimesAsAskedForAndNumberedOfAll)
{
    const struct {
        const char* name;
        // First sheet, last sheet and number of copies; a last sheet of 0 means up to the end.
        PrintJob job;
        std::vector<int> sheets;
    } cases[] = {
        {"all", {}, {1, 2, 3, 4}},
        {"two to three", {2, 3, 1}, {2, 3}},
        {"from three to the end", {3, 0, 1}, {3, 4}},
        {"beyond the end stops at it", {4, 9, 1}, {4}},
        {"two copies of one and two, in order", {1, 2, 2}, {1, 2, 1, 2}},
        {"a range past the end prints nothing", {5, 6, 1}, {}},
    };
    std::vector<PrintedRow> rows;
    // 169 rows fill three sheets and put a single row on the fourth.
    for (int i = 0; i < 3 * 56 + 1; ++i) rows.push_back(Row("f" + std::to_string(i) + ".c"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        surface.job = c.job;
        ASSERT_TRUE(PrintResultRows(RowsOnly(rows), surface));
        std::vector<int> printed;
        std::vector<std::string> firstRows;
        for (const std::string& call : surface.calls) {
            // The prefix is 18 characters long; stoi reads the sheet number after it and stops at
            // the space before the slash.
            if (call.starts_with("TextOut 2400 5950 ")) printed.push_back(std::stoi(call.substr(18)));
            // The text at (50, 326) is the name in the first slot, which shows the rows a sheet
            // really holds and not just its number.
            if (call.starts_with("TextOut 50 326 ")) firstRows.push_back(call.substr(15));
        }
        EXPECT_EQ(printed, c.sheets);
        ASSERT_EQ(firstRows.size(), c.sheets.size());
        for (std::size_t i = 0; i < firstRows.size(); ++i) {
            // Sheet 3 starts with row (3 - 1) * 56 = 112, so f112.c comes first there even when
            // sheets 1 and 2 are not printed.
            EXPECT_EQ(firstRows[i], "f" + std::to_string((c.sheets[i] - 1) * 56) + ".c");
        }
        for (const std::string& call : surface.calls) {
            if (call.starts_with("TextOut 2400 5950 ")) {
                EXPECT_TRUE(call.ends_with(" / 4")) << call;
            }
        }
    }
}

TEST(PrintResultRows, TotalsFollowTheLastRowAndEverySheetHasItsDate)
{
    const struct {
        const char* name;
        int rows;
        // The totals take the slot after the last row: slot 56 after 55 rows, but slot 1 of a
        // second sheet after 56. They come last, so their sheet is also the number of sheets.
        int totalsSheet;
        int totalsSlot;
    } cases[] = {
        {"below the rows", 3, 1, 4},
        {"the last slot of a sheet", 55, 1, 56},
        {"a sheet of its own after a full one", 56, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedReport report;
        for (int i = 0; i < c.rows; ++i) report.rows.push_back(Row("f" + std::to_string(i) + ".c"));
        report.totals = {"合計", "1行", "2行", "3行", "6行", "33%"};
        report.date = "2026-12-21";
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        ASSERT_TRUE(PrintResultRows(report, surface));

        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(static_cast<int>(sheets.size()), c.totalsSheet);
        const std::string y = std::to_string((2 * c.totalsSlot + 3) * 50 + 76);
        // Laid out like a row, but in the colour of the headings.
        const std::vector<std::string> totals = {"Transparent",         "TextColour 0 128 128", "TextOut 50 " + y + " 合計",
                                                 "TextOut 700 " + y + " 1行", "TextOut 1100 " + y + " 2行",
                                                 "TextOut 1600 " + y + " 3行", "TextOut 2000 " + y + " 6行",
                                                 "TextOut 2400 " + y + " 33%"};
        const std::vector<std::string>& last = sheets.back();
        const std::vector<std::string> footer = WorkedFooter(c.totalsSheet, c.totalsSheet, "2026-12-21");
        ASSERT_GE(last.size(), totals.size() + footer.size());
        // Counts back from the end of the sheet, so the totals must come right before the foot
        // with no call between or after them.
        const auto end = last.end() - static_cast<std::ptrdiff_t>(footer.size());
        EXPECT_THAT(std::vector<std::string>(end - static_cast<std::ptrdiff_t>(totals.size()), end), ElementsAreArray(totals));
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const std::vector<std::string> foot = WorkedFooter(static_cast<int>(s + 1), c.totalsSheet, "2026-12-21");
            EXPECT_THAT(std::vector<std::string>(sheets[s].end() - static_cast<std::ptrdiff_t>(foot.size()), sheets[s].end()),
                        ElementsAreArray(foot));
        }
    }
}

// The name column ends an average character before the next one: 625 dots,
// here 25 characters of 25. The end, which holds the file name, keeps two
// characters of three.
TEST(PrintResultRows, ANameWiderThanItsColumnGivesUpItsMiddle)
{
    const struct {
        const char* shown;
        const char* printed;
    } cases[] = {
        {"include/GL/gl.h", "include/GL/gl.h"},
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefgh…klmnopqrstuvwxyz"},
        {"x86_64-linux-gnu/qt6/QtWidgets/qabstractbutton.h", "x86_64-l…abstractbutton.h"},
        {"ソース/とても長い名前のファイルがここにあります/画面.cpp", "ソース/とても長…ルがここにあります/画面.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        // Measures characters, not bytes: a UTF-8 continuation byte has 10 as its top bits and is
        // skipped, so a kana is 25 wide and not 75. The ellipsis counts as one character too.
        surface.textWidth = [](std::string_view text) {
            return 25 * static_cast<int>(std::count_if(text.begin(), text.end(), [](char b) {
                       return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
                   }));
        };
        ASSERT_TRUE(PrintResultRows(RowsOnly({Row(c.shown)}), surface));
        const auto& calls = surface.calls;
        // 26 letters are one too many for 25 places. The ellipsis takes one place, and the other
        // 24 are split into 8 in front and 16 behind, so i and j are dropped.
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("TextOut 50 326 ") + c.printed), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("TextOut 700 326 120行")), calls.end());
    }
}

// A sheet wider than the columns moves the counts to its right edge, less
// what the last needs, and gives the names what they leave.
TEST(PrintResultRows, AWideSheetGivesTheNamesTheRoomTheCountsLeave)
{
    const std::string name = "include/x86_64-linux-gnu/qt6/QtWidgets/qabstractbutton.h";  // 56 characters
    // The first tuple spells out its types because the braces after it take theirs from it. Widths
    // of 0 and 2800 leave the columns at their fixed places; 4200 is 1400 more than 2800 and moves
    // the counts by just that.
    for (const auto& [width, shift, printed] :
         {std::tuple{0, 0, std::string("include/…abstractbutton.h")}, {2800, 0, "include/…abstractbutton.h"},
          {4200, 1400, name}}) {
        SCOPED_TRACE(width);
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        surface.pageWidth = width;
        surface.textWidth = [](std::string_view text) {
            return 25 * static_cast<int>(std::count_if(text.begin(), text.end(), [](char b) {
                       return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
                   }));
        };
        ASSERT_TRUE(PrintResultRows(RowsOnly({Row(name)}), surface));
        const auto drew = [&surface](const std::string& call) {
            return std::find(surface.calls.begin(), surface.calls.end(), call) != surface.calls.end();
        };
        // At 4200 the source column starts at 2100, which leaves the names 2100 - 25 - 50 = 2025
        // dots, enough for the 1400 this one needs.
        EXPECT_TRUE(drew("TextOut 50 326 " + printed));
        EXPECT_TRUE(drew("TextOut " + std::to_string(700 + shift) + " 226 ソース行"));
        EXPECT_TRUE(drew("TextOut " + std::to_string(2400 + shift) + " 326 18%"));
        // The sheet number keeps the x of the last column, so it moves along with it.
        EXPECT_TRUE(drew("TextOut " + std::to_string(2400 + shift) + " 5950 1 / 1"));
    }
}

TEST(PrintComparisonRows, PrintsItsOwnTitleAndEightColumnsWithNamesWhole)
{
    RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
    ASSERT_TRUE(PrintComparisonRows({{"sub/main.c", "変更", "1行", "2行", "3行", "4行", "5行", "6行"}}, surface));
    const auto sheets = Sheets(surface.calls);
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<std::string>& sheet = sheets[0];
    const auto drawn = [&sheet](const std::string& call) {
        return std::find(sheet.begin(), sheet.end(), call) != sheet.end();
    };
    EXPECT_TRUE(drawn("TextOut 25 80 Ｒｕｖｏ《 比較の詳細 》"));
    const char* headings[] = {"ソース名称", "状態", "追加ソース", "追加コメント", "変更ソース", "変更コメント", "削除ソース", "削除コメント"};
    // The comparison has column places of its own, with 1450 dots from the name to the next column
    // instead of 650. Headings and first row keep the heights of the other report, 226 and 326.
    const int x[] = {50, 1500, 1950, 2450, 2950, 3450, 3950, 4450};
    const char* cells[] = {"sub/main.c", "変更", "1行", "2行", "3行", "4行", "5行", "6行"};
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(drawn("TextOut " + std::to_string(x[column]) + " 226 " + headings[column]));
        EXPECT_TRUE(drawn("TextOut " + std::to_string(x[column]) + " 326 " + cells[column]));
    }
}

}  // namespace
}  // namespace ruvo
