/*
 * Prints a small chart on a surface that records its calls as text, then checks the order of
 * document and page, the texts and the number of rectangles. Places on the page are not checked.
 */
#include "results/print_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/recording_surface.h"

namespace ruvo {
namespace {

using test::RecordingSurface;

ChartData Chart()
{
    ChartData chart{{"ソース", "コメント", "空白"}, "拡張子別の行数", "コメント割合の分布", {}, {}};
    chart.bars = {{".c", {120, 30, 10}, 4}, {".h", {40, 0, 2}, 2}};
    chart.shareFiles = {1, 0, 4, 0, 0, 0, 0, 0, 0, 1};
    return chart;
}

RecordingSurface Surface()
{
    RecordingSurface surface(6000, {50, 0, 25});
    surface.textWidth = [](std::string_view text) { return 25 * static_cast<int>(text.size()); };
    return surface;
}

bool Printed(const RecordingSurface& surface, const std::string& text)
{
    return std::any_of(surface.calls.begin(), surface.calls.end(), [&](const std::string& call) {
        // A call reads as TextOut, x, y and the text; the space put before the text keeps .c from
        // matching a longer word that ends in it.
        return call.starts_with("TextOut ") && call.ends_with(" " + text);
    });
}

TEST(PrintChartTest, PrintsOnePageWithTheLegendLabelsAndEveryBar)
{
    RecordingSurface surface = Surface();
    ASSERT_TRUE(PrintChart(Chart(), surface));

    EXPECT_EQ(surface.calls.front(), "StartDoc Ｒｕｖｏ《 グラフ 》");
    EXPECT_EQ(std::count(surface.calls.begin(), surface.calls.end(), "StartPage"), 1);
    EXPECT_EQ(surface.calls.back(), "EndDoc");
    // The legend sums both bars: source 120 + 40, comment 30 + 0, blank 10 + 2. The 6 files are
    // those of the tenths, 1 + 4 + 1.
    for (const char* text : {"拡張子別の行数", "ソース 160行", "コメント 30行", "空白 12行", ".c", ".h",
                             "コメント割合の分布", "ファイル数 6", "0-10%"}) {
        EXPECT_TRUE(Printed(surface, text)) << text;
    }
    // Two bars of 3 and 2 parts, 3 tenths with files, 4 swatches.
    const auto fills = std::count_if(surface.calls.begin(), surface.calls.end(),
                                     [](const std::string& call) { return call.starts_with("FillRect "); });
    // A part of zero lines gets no rectangle, which is why .h, without comments, has only two.
    EXPECT_EQ(fills, 5 + 3 + 4);
}

TEST(PrintChartTest, APrinterThatCannotStartGetsNothingDrawn)
{
    RecordingSurface surface = Surface();
    surface.acceptDoc = false;
    EXPECT_FALSE(PrintChart(Chart(), surface));
    // The refused StartDoc is itself recorded; neither a page nor an EndDoc may follow it.
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"StartDoc Ｒｕｖｏ《 グラフ 》"}));
}

}  // namespace
}  // namespace ruvo
