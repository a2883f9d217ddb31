#include "results/print_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/recording_surface.h"

namespace ruvo {
namespace {

using ::testing::ElementsAreArray;

using test::RecordingSurface;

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

PrintedRow Row(std::string name) { return {std::move(name), "120行", "30行", "10行", "160行", "18%"}; }

// The calls of one printed row with the worked example's pitch.
std::vector<std::string> WorkedRowCalls(int slot, const std::string& printedName)
{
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
    if (calls.size() < 3) return sheets;
    EXPECT_EQ(calls[0], kPen);
    EXPECT_EQ(calls[1], kStartDoc);
    EXPECT_EQ(calls.back(), "EndDoc");
    bool open = false;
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
        ASSERT_TRUE(PrintResultRows({Row("main.c")}, surface));

        std::vector<std::string> expected = {kPen, kStartDoc, "StartPage"};
        Append(expected, kWorkedHeader);
        Append(expected, WorkedRowCalls(1, "main.c"));
        Append(expected, {"EndPage", "EndDoc"});
        EXPECT_THAT(surface.calls, ElementsAreArray(expected));
    }
}

TEST(PrintResultRows, HeaderFollowsLinePitchAndCharacterWidth)
{
    RecordingSurface surface(kWorkedPageHeight, {60, 0, 40});
    ASSERT_TRUE(PrintResultRows({Row("a.c")}, surface));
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
        if (!call.starts_with("MoveTo ") && !call.starts_with("LineTo ")) continue;
        const std::size_t x = call.find(' ') + 1;
        const std::size_t end = call.find(' ', x);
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
        surface.textWidth = [&c](std::string_view text) {
            EXPECT_EQ(text, "Ｒｕｖｏ《 行数の詳細 》");
            return c.titleWidth;
        };
        ASSERT_TRUE(PrintResultRows({Row("main.c")}, surface));

        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(sheets.size(), 1u);
        const std::vector<std::string> expected = WorkedHeaderFramedTo(c.outer, c.inner);
        ASSERT_GE(sheets[0].size(), expected.size());
        EXPECT_THAT(std::vector<std::string>(sheets[0].begin(),
                                             sheets[0].begin() + static_cast<std::ptrdiff_t>(expected.size())),
                    ElementsAreArray(expected));
    }
}

TEST(PrintResultRows, EmptyListPrintsOneBlankSheet)
{
    RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
    EXPECT_TRUE(PrintResultRows({}, surface));
    EXPECT_THAT(surface.calls, ElementsAreArray({kPen, kStartDoc, std::string("StartPage"), std::string("EndPage"),
                                                 std::string("EndDoc")}));
}

TEST(PrintResultRows, RefusedDocumentDrawsNothing)
{
    RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
    surface.acceptDoc = false;
    EXPECT_FALSE(PrintResultRows({Row("main.c"), Row("b.c")}, surface));
    EXPECT_THAT(surface.calls, ElementsAreArray({kPen, kStartDoc}));
}

struct PagingCase {
    const char* name;
    int pageHeight;
    int rows;
    std::vector<int> rowsPerSheet;
};

TEST(PrintResultRows, RowsFillSheetsUnderAHeaderEach)
{
    // Row slot k sits at y = 100k + 226; it fits while that is below the
    // page height.
    const PagingCase cases[] = {
        {"57 fit on 6000", 6000, 57, {57}},
        {"58th starts a sheet", 6000, 58, {57, 1}},
        {"three sheets", 6000, 115, {57, 57, 1}},
        {"slot reaching the edge breaks", 5926, 57, {56, 1}},
        {"one dot more fits it", 5927, 57, {57}},
        {"first slot on the edge: blank sheet, one row each", 326, 3, {0, 1, 1, 1}},
        {"room for one row only", 327, 3, {1, 1, 1}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PrintedRow> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back(Row("/src/f" + std::to_string(i) + ".c"));
        RecordingSurface surface(c.pageHeight, kWorkedMetrics);
        ASSERT_TRUE(PrintResultRows(rows, surface));

        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(sheets.size(), c.rowsPerSheet.size());
        int next = 0;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE("sheet " + std::to_string(s + 1));
            std::vector<std::string> expected;
            if (c.rowsPerSheet[s] > 0) expected = kWorkedHeader;
            for (int slot = 1; slot <= c.rowsPerSheet[s]; ++slot, ++next) {
                Append(expected, WorkedRowCalls(slot, "f" + std::to_string(next) + ".c"));
            }
            EXPECT_THAT(sheets[s], ElementsAreArray(expected));
        }
    }
}

TEST(PrintResultRows, FirstCellPrintsAsFileNameOnly)
{
    const struct {
        const char* shown;
        const char* printed;  // nullptr: nothing drawn in the first column
    } cases[] = {
        {"/home/user/src/main.c", "main.c"},
        {"main.c", "main.c"},
        {"Makefile", "Makefile"},
        {"/opt/v1.2/build/Makefile", "Makefile"},
        {"/srv/archive.tar.gz", "archive.tar.gz"},
        {"/home/user/.profile", ".profile"},
        {"/home/user/ソース/画面.cpp", "画面.cpp"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        RecordingSurface surface(kWorkedPageHeight, kWorkedMetrics);
        ASSERT_TRUE(PrintResultRows({Row(c.shown)}, surface));

        std::vector<std::string> row = WorkedRowCalls(1, c.printed ? c.printed : "");
        if (!c.printed) row.erase(row.begin() + 2);
        const auto sheets = Sheets(surface.calls);
        ASSERT_EQ(sheets.size(), 1u);
        ASSERT_EQ(sheets[0].size(), kWorkedHeader.size() + row.size());
        EXPECT_THAT(std::vector<std::string>(sheets[0].begin() + static_cast<std::ptrdiff_t>(kWorkedHeader.size()),
                                             sheets[0].end()),
                    ElementsAreArray(row));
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
