/*
 * Checks the geometry of a chart without drawing it. A made-up font and made-up bars go into
 * LeastChartSize and LayOutChart, and the picture that comes back is read through its texts, fills
 * and tips. A fill with a value of zero or more is taken as a bar, and its colour tells a part of
 * lines from a share of files; a negative value marks fills that stand for no count. Tips hold the
 * bars first and the tenths after them.
 */
#include "results/chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/labeled_cases.h"

namespace ruvo {
namespace {

using test::PrintTo;

// A font of `scale` times 6 pixels a byte, 14 a line: Japanese is wider than digits.
ChartFont FontAt(int scale)
{
    // Widths go by bytes, so a kana of three UTF-8 bytes is 18 pixels wide at scale 1 and a digit
    // 6. The scale is captured by copy because the font outlives this call.
    return {[scale](std::string_view text) { return scale * 6 * static_cast<int>(text.size()); }, scale * 14};
}

ChartData Chart(int kinds, const std::string& stem)
{
    ChartData chart{{"ソース", "コメント", "空白"}, "拡張子別の行数", "コメント割合の分布", {}, {}};
    for (int k = 0; k < kinds; ++k) {
        // Bar 1, for example, has 200 source, 37 comment and 5 blank lines in 2 files; tests below
        // look for these numbers. Bar 0 has no comment lines, which brings in an empty part.
        chart.bars.push_back({stem + std::to_string(k), {100LL * (k + 1), 37LL * k, 5}, k + 1});
    }
    chart.shareFiles = {3, 0, 12, 7, 0, 0, 1, 0, 0, 4};
    return chart;
}

struct FitCase {
    const char* label;
    int kinds;
    std::string stem;
    int scale;
    int extraWidth;
    int extraHeight;
};

class ChartFitTest : public ::testing::TestWithParam<FitCase> {};

// At the least size and above, at both scales: every text whole, inside
// the picture and clear of every other.
TEST_P(ChartFitTest, EveryTextIsWholeAndAlone)
{
    const FitCase& c = GetParam();
    const ChartData chart = Chart(c.kinds, c.stem);
    const ChartFont font = FontAt(c.scale);
    const ChartSize least = LeastChartSize(chart, font);
    // With both extras at zero this is the tightest chart that LeastChartSize promises will do.
    const ChartPicture picture = LayOutChart(chart, least.width + c.extraWidth, least.height + c.extraHeight, font);

    const ChartBox whole{0, 0, picture.width, picture.height};
    for (std::size_t i = 0; i < picture.texts.size(); ++i) {
        const ChartText& text = picture.texts[i];
        // The box has to be the font's exact measure of the text it holds, so a box kept too small
        // for its text fails here.
        EXPECT_EQ(text.box.width, font.width(text.text)) << text.text;
        EXPECT_EQ(text.box.height, font.lineHeight) << text.text;
        EXPECT_TRUE(whole.Holds(text.box)) << text.text << " leaves the chart";
        for (std::size_t j = i + 1; j < picture.texts.size(); ++j) {
            EXPECT_FALSE(text.box.Overlaps(picture.texts[j].box)) << text.text << " overlaps " << picture.texts[j].text;
        }
        for (const ChartFill& fill : picture.fills) {
            // Text may lie on a fill that stands for no value, but not on a bar.
            if (fill.value >= 0) {
                EXPECT_FALSE(text.box.Overlaps(fill.box)) << text.text << " is under a bar";
            }
        }
    }
    for (const ChartFill& fill : picture.fills) EXPECT_TRUE(whole.Holds(fill.box));
    // Only the starts are compared, because a legend entry goes on with its number.
    for (const std::string_view start : {"拡張子別の行数", "コメント割合の分布", "0-10%", "ソース ", "空白 ", "ファイル数 "}) {
        const bool found = std::any_of(picture.texts.begin(), picture.texts.end(),
                                       [&](const ChartText& text) { return text.text.starts_with(start); });
        EXPECT_TRUE(found) << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChartFitTest,
                         ::testing::Values(FitCase{"least", 5, ".c", 1, 0, 0}, FitCase{"least_scale2", 5, ".c", 2, 0, 0},
                                           FitCase{"wide", 5, ".c", 1, 900, 300},
                                           FitCase{"many_long_names", 40, ".generated", 1, 0, 0},
                                           FitCase{"many_long_names_scale2", 40, ".generated", 2, 200, 0},
                                           FitCase{"nothing", 0, "", 1, 0, 0}, FitCase{"nothing_scale2", 0, "", 2, 50, 50}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each bar's parts stand for its values, at one scale of lines a pixel.
TEST(ChartLayoutTest, BarsEqualTheTotalsInHeight)
{
    const ChartData chart = Chart(6, ".k");
    const ChartPicture picture = LayOutChart(chart, 900, 500, FontAt(1));

    std::array<long long, kChartParts> drawn{};
    // Read off the largest part, where rounding weighs least.
    double pixelsPerLine = 0;
    long long largest = 0;
    for (const ChartFill& fill : picture.fills) {
        if (fill.value < 0) continue;
        for (std::size_t p = 0; p < kChartParts; ++p) {
            // Adding up by colour relies on the share bars having a colour of their own; if they
            // used that of a part, numbers of files would slip into the sums of lines.
            if (fill.colour == kChartPartColours[p]) drawn[p] += fill.value;
        }
        if (fill.colour != kChartShareColour && fill.value > largest) {
            largest = fill.value;
            pixelsPerLine = static_cast<double>(fill.box.height) / static_cast<double>(fill.value);
        }
    }
    EXPECT_EQ(drawn, chart.PartTotals());
    ASSERT_GT(pixelsPerLine, 0);
    for (const ChartFill& fill : picture.fills) {
        if (fill.value < 0 || fill.colour == kChartShareColour) continue;
        // A pixel and a half leaves room for rounding in the part itself and in the scale taken
        // from the largest one.
        EXPECT_LE(std::abs(fill.box.height - static_cast<double>(fill.value) * pixelsPerLine), 1.5) << fill.value;
    }
}

TEST(ChartLayoutTest, TheShareBarsAreTheFilesOfEachTenth)
{
    const ChartData chart = Chart(2, ".c");
    const ChartPicture picture = LayOutChart(chart, 900, 500, FontAt(1));
    std::vector<long long> drawn;
    for (const ChartFill& fill : picture.fills) {
        if (fill.value >= 0 && fill.colour == kChartShareColour) drawn.push_back(fill.value);
    }
    // Tenths without files draw no bar, so the ten numbers of Chart leave these five, in their
    // order.
    EXPECT_EQ(drawn, (std::vector<long long>{3, 12, 7, 1, 4}));
}

TEST(ChartLayoutTest, ThePartsOfABarStandOnEachOther)
{
    const ChartData chart = Chart(3, ".c");
    const ChartPicture picture = LayOutChart(chart, 900, 500, FontAt(1));
    // The second bar's comment part finds its bar.
    const auto comment = std::find_if(picture.fills.begin(), picture.fills.end(),
                                      [](const ChartFill& fill) { return fill.value == 37; });
    ASSERT_NE(comment, picture.fills.end());
    std::vector<ChartBox> parts;
    for (const ChartFill& fill : picture.fills) {
        // The parts of one bar have the same left edge, so the x of the 37-line part gathers the
        // others.
        if (fill.value >= 0 && fill.colour != kChartShareColour && fill.box.x == comment->box.x) parts.push_back(fill.box);
    }
    ASSERT_EQ(parts.size(), 3u);
    // y grows downwards: the first part drawn stands lowest, and the bottom of each next one, y +
    // height, is the top of the one before.
    EXPECT_EQ(parts[0].y, parts[1].y + parts[1].height);
    EXPECT_EQ(parts[1].y, parts[2].y + parts[2].height);
}

TEST(ChartLayoutTest, LabelsThatWouldTouchAreThinnedNotCut)
{
    const ChartData chart = Chart(40, ".generated");
    const ChartFont font = FontAt(1);
    const ChartSize least = LeastChartSize(chart, font);
    const ChartPicture picture = LayOutChart(chart, least.width, least.height, font);
    std::vector<std::string> shown;
    for (const ChartText& text : picture.texts) {
        if (text.text.starts_with(".generated")) shown.push_back(text.text);
    }
    ASSERT_GE(shown.size(), 1u);
    EXPECT_LT(shown.size(), 40u);
    EXPECT_EQ(shown.front(), ".generated0");
    // Every bar keeps its values in its tip, labelled or not.
    ASSERT_EQ(picture.tips.size(), 40u + kShareBuckets);
    for (int k = 0; k < 40; ++k) {
        // The space after the number keeps .generated1 from being satisfied by .generated10.
        EXPECT_TRUE(picture.tips[static_cast<std::size_t>(k)].tip.starts_with(".generated" + std::to_string(k) + " "));
    }
}

TEST(ChartLayoutTest, HoveringABarShowsItsValues)
{
    const ChartData chart = Chart(2, ".c");
    const ChartPicture picture = LayOutChart(chart, 900, 500, FontAt(1));
    const ChartBox& second = picture.tips[1].box;
    EXPECT_EQ(picture.TipAt(second.x + second.width / 2, second.y + second.height - 1),
              ".c1 (2ファイル)\nソース 200行\nコメント 37行\n空白 5行");
    // Two bars come first in the tips, so index 2 + 3 is the fourth tenth, which has 7 files in
    // Chart.
    const ChartBox& thirty = picture.tips[2 + 3].box;
    EXPECT_EQ(picture.TipAt(thirty.x + 1, thirty.y + 1), "30-40% 7ファイル");
    EXPECT_EQ(picture.TipAt(0, 0), "");
}

}  // namespace
}  // namespace ruvo
