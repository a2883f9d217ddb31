/*
 * Lays out the two charts as plain boxes, lines and texts, without drawing anything. BarsPanel and
 * SharePanel first bring both charts into one form, Panel, so that the same code measures and
 * places them. LeastPanelSize adds up the heights that LayOutPanel later takes off, so the two
 * must change together. LayOutChart divides the width and appends both panels to one picture. Text
 * widths come from the caller's ChartFont, so measuring and laying out need the same font to
 * agree.
 */
#include "results/chart_layout.h"

#include <algorithm>
#include <cstddef>

namespace ruvo {

namespace {

constexpr Rgb kAxisColour{80, 80, 80};
constexpr Rgb kGridColour{220, 220, 220};
// The bars by kind take this share of the width, when both charts fit.
constexpr int kBarsPercent = 60;
constexpr int kLeastPlotLines = 4;

std::string Number(long long value) { return std::to_string(value); }

struct LegendItem {
    Rgb colour;
    std::string text;
};

struct PanelBar {
    std::string label;
    std::vector<std::pair<long long, Rgb>> parts;  // from the bottom up
    std::string tip;
};

struct Panel {
    std::string_view title;
    std::vector<LegendItem> legend;
    std::vector<PanelBar> bars;

    // The height of the tallest stack, not of the largest part. Without bars it is 0, which
    // ScaleTicks turns into a scale from 0 to 1.
    long long Top() const
    {
        long long top = 0;
        for (const PanelBar& bar : bars) {
            long long height = 0;
            for (const auto& part : bar.parts) height += part.first;
            top = std::max(top, height);
        }
        return top;
    }
};

// Spacing in proportion to the font, so that scale 2 keeps the look of 1.
struct Spacing {
    int line;    // a line of text
    int margin;  // round a chart
    int gap;     // between a swatch and its text, a scale and the plot

    // A line height of 15 gives a margin of 7, a gap of 5 and a swatch of 10; the lower limits of
    // 2 keep these from vanishing in a tiny font.
    explicit Spacing(const ChartFont& font)
        : line(font.lineHeight), margin(std::max(2, font.lineHeight / 2)), gap(std::max(2, font.lineHeight / 3))
    {
    }
    int Swatch() const { return std::max(2, line * 2 / 3); }
};

// The legend flowed from (left, top) in lines no wider than `width`; a
// wider item gets a line of its own. Returns the height it takes.
int FlowLegend(const std::vector<LegendItem>& items, int left, int top, int width, const ChartFont& font,
               const Spacing& s, ChartPicture* picture)
{
    int x = left;
    int y = top;
    for (const LegendItem& item : items) {
        const int textWidth = font.width(item.text);
        const int itemWidth = s.Swatch() + s.gap + textWidth;
        // The first test keeps an over-wide item from leaving an empty line above it. With a width
        // of 100, a line of 15 and items 40 wide, the second starts at 55 and fits, while the
        // third would start at 110 and wraps.
        if (x != left && x + itemWidth > left + width) {
            x = left;
            y += s.line + s.gap;
        }
        // Without a picture the flow is only measured; sharing the code makes the measured height
        // the drawn one.
        if (picture != nullptr) {
            picture->fills.push_back({{x, y + (s.line - s.Swatch()) / 2, s.Swatch(), s.Swatch()}, item.colour, -1});
            picture->texts.push_back({{x + s.Swatch() + s.gap, y, textWidth, s.line}, item.text});
        }
        x += itemWidth + s.line;
    }
    return y + s.line - top;
}

int WidestLabel(const Panel& panel, const ChartFont& font)
{
    int widest = 0;
    for (const PanelBar& bar : panel.bars) widest = std::max(widest, font.width(bar.label));
    return widest;
}

int WidestItem(const Panel& panel, const ChartFont& font, const Spacing& s)
{
    int widest = 0;
    for (const LegendItem& item : panel.legend) widest = std::max(widest, s.Swatch() + s.gap + font.width(item.text));
    return widest;
}

int WidestTick(const std::vector<long long>& ticks, const ChartFont& font)
{
    int widest = 0;
    for (const long long tick : ticks) widest = std::max(widest, font.width(Number(tick)));
    return widest;
}

// The fewest ticks have the largest last one: the widest a scale can be.
int WidestScale(const Panel& panel, const ChartFont& font) { return WidestTick(ScaleTicks(panel.Top(), 1), font); }

ChartSize LeastPanelSize(const Panel& panel, const ChartFont& font)
{
    const Spacing s(font);
    // The plot is at least as wide as the widest label, so that one label fits under it.
    const int plot = std::max(4 * s.line, WidestLabel(panel, font));
    const int inner = std::max({font.width(panel.title), WidestItem(panel, font, s), WidestScale(panel, font) + s.gap + plot});
    // The legend is measured at the narrowest width; a wider panel needs no more lines for it.
    const int legend = FlowLegend(panel.legend, 0, 0, inner, font, s, nullptr);
    // Title, legend, a plot of four lines (a scale of at least two ticks
    // two lines apart), the labels.
    const int height = s.margin + s.line + s.gap + legend + s.gap + s.line / 2 + kLeastPlotLines * s.line +
                       (s.line + 1) / 2 + 1 + s.line + s.margin;
    return {inner + 2 * s.margin, height};
}

// Labels centred under their bars, every k-th where they would touch,
// kept within [left, right) and skipped where one still would.
void PlaceLabels(const Panel& panel, double plotLeft, double slot, int left, int right, int y, const ChartFont& font,
                 const Spacing& s, ChartPicture& picture)
{
    const int widest = WidestLabel(panel, font);
    // Labels shown are more than the widest label plus a line apart: for a widest of 40, a line of
    // 15 and slots of 20, 55 / 20 gives 2, plus 1, so every third bar is labelled.
    const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>((widest + s.line) / slot) + 1);
    int lastRight = left - s.line;
    for (std::size_t i = 0; i < panel.bars.size(); i += every) {
        const int width = font.width(panel.bars[i].label);
        const int centre = static_cast<int>(plotLeft + (static_cast<double>(i) + 0.5) * slot);
        // The inner maximum keeps the upper limit from falling below the lower one, which
        // std::clamp does not allow.
        const int x = std::clamp(centre - width / 2, left, std::max(left, right - width));
        // Moving a label in from the edge can bring it too near the one before; it is then
        // dropped, and the bar still has its tip.
        if (x < lastRight + s.gap) continue;
        picture.texts.push_back({{x, y, width, s.line}, panel.bars[i].label});
        lastRight = x + width;
    }
}

// Places the title and legend from the top and the labels from the bottom, and gives the plot what
// remains. The order matters after that: the height decides the ticks, the widest tick decides
// where the plot starts, and that decides the width of the bars' slots.
void LayOutPanel(const Panel& panel, const ChartBox& place, const ChartFont& font, ChartPicture& picture)
{
    const Spacing s(font);
    const int left = place.x + s.margin;
    const int right = place.x + place.width - s.margin;
    int y = place.y + s.margin;
    picture.texts.push_back({{left, y, font.width(panel.title), s.line}, std::string(panel.title)});
    y += s.line + s.gap;
    y += FlowLegend(panel.legend, left, y, right - left, font, s, &picture) + s.gap;

    const int labelsY = place.y + place.height - s.margin - s.line;
    const int plotTop = y + s.line / 2;
    // The text of tick 0 is centred on this line; for a line height of 15 it reaches 8 below it,
    // and one more pixel keeps it off the labels.
    const int plotBottom = labelsY - (s.line + 1) / 2 - 1;
    const int plotHeight = std::max(1, plotBottom - plotTop);
    // Allows one step for each two lines of height, so that tick texts do not run into each other:
    // a plot 60 high with lines of 15 gets at most 2 steps.
    const std::vector<long long> ticks = ScaleTicks(panel.Top(), std::max(1, plotHeight / (2 * s.line)));
    const long long top = ticks.back();
    const int plotLeft = left + WidestTick(ticks, font) + s.gap;
    const int plotWidth = std::max(1, right - plotLeft);
    const auto yOf = [&](long long value) {
        // Adding half of `top` rounds to the nearest pixel: with a plot 60 high and a top of 25, a
        // value of 10 lies (600 + 12) / 25 = 24 above the bottom. `top` is at least 1, as
        // ScaleTicks ends at or above 1.
        return plotBottom - static_cast<int>((value * plotHeight + top / 2) / top);
    };

    for (const long long tick : ticks) {
        const std::string text = Number(tick);
        const int width = font.width(text);
        const int ty = yOf(tick);
        picture.texts.push_back({{plotLeft - s.gap - width, ty - s.line / 2, width, s.line}, text});
        if (tick != 0) picture.lines.push_back({plotLeft, ty, right, ty, kGridColour});
    }
    picture.lines.push_back({plotLeft, plotTop, plotLeft, plotBottom, kAxisColour});
    picture.lines.push_back({plotLeft, plotBottom, right, plotBottom, kAxisColour});

    const double slot = static_cast<double>(plotWidth) / static_cast<double>(std::max<std::size_t>(1, panel.bars.size()));
    for (std::size_t i = 0; i < panel.bars.size(); ++i) {
        // Both edges are worked out from the bar's index instead of adding up rounded widths, so
        // neighbouring slots meet and no error builds up.
        const int slotLeft = plotLeft + static_cast<int>(static_cast<double>(i) * slot);
        const int slotRight = plotLeft + static_cast<int>(static_cast<double>(i + 1) * slot);
        const int barLeft = plotLeft + static_cast<int>((static_cast<double>(i) + 0.15) * slot);
        const int barWidth = std::max(1, plotLeft + static_cast<int>((static_cast<double>(i) + 0.85) * slot) - barLeft);
        long long below = 0;
        for (const auto& [value, colour] : panel.bars[i].parts) {
            if (value <= 0) continue;
            // Both ends come from running sums, so stacked parts meet without a gap. With the
            // scale above, parts of 10 and 5 reach 24 and 36, making the second 12 high.
            const int bottom = yOf(below);
            below += value;
            const int barTop = yOf(below);
            picture.fills.push_back({{barLeft, barTop, barWidth, bottom - barTop}, colour, value});
        }
        // The extra pixel takes in the axis line, since Contains leaves out the bottom edge. The
        // width is at least 1, so that a bar narrower than a pixel can still be hit.
        picture.tips.push_back({{slotLeft, plotTop, std::max(1, slotRight - slotLeft), plotBottom - plotTop + 1},
                                panel.bars[i].tip});
    }
    PlaceLabels(panel, plotLeft, slot, left, right, labelsY, font, s, picture);
}

Panel BarsPanel(const ChartData& chart)
{
    Panel panel{chart.barsTitle, {}, {}};
    const std::array<long long, kChartParts> sums = chart.PartTotals();
    for (std::size_t p = 0; p < kChartParts; ++p) {
        panel.legend.push_back({kChartPartColours[p], std::string(chart.parts[p]) + " " + Number(sums[p]) + "行"});
    }
    for (const ChartBar& bar : chart.bars) {
        PanelBar shown{bar.label, {}, bar.label + " (" + Number(bar.files) + "ファイル)"};
        // A part of 0 is kept here: LayOutPanel draws no fill for it, but the tip still names it.
        for (std::size_t p = 0; p < kChartParts; ++p) {
            shown.parts.emplace_back(bar.values[p], kChartPartColours[p]);
            shown.tip += "\n" + std::string(chart.parts[p]) + " " + Number(bar.values[p]) + "行";
        }
        panel.bars.push_back(std::move(shown));
    }
    return panel;
}

Panel SharePanel(const ChartData& chart)
{
    long long files = 0;
    for (const long long each : chart.shareFiles) files += each;
    Panel panel{chart.shareTitle, {{kChartShareColour, "ファイル数 " + Number(files)}}, {}};
    for (std::size_t k = 0; k < kShareBuckets; ++k) {
        const std::string label = ShareBucketLabel(k);
        panel.bars.push_back(
            {label, {{chart.shareFiles[k], kChartShareColour}}, label + " " + Number(chart.shareFiles[k]) + "ファイル"});
    }
    return panel;
}

}  // namespace

std::string ChartPicture::TipAt(int x, int y) const
{
    for (const ChartTip& tip : tips) {
        if (tip.box.Contains(x, y)) return tip.tip;
    }
    return {};
}

std::string ShareBucketLabel(std::size_t bucket)
{
    return Number(static_cast<long long>(bucket) * 10) + "-" + Number(static_cast<long long>(bucket + 1) * 10) + "%";
}

ChartSize LeastChartSize(const ChartData& chart, const ChartFont& font)
{
    const ChartSize bars = LeastPanelSize(BarsPanel(chart), font);
    const ChartSize share = LeastPanelSize(SharePanel(chart), font);
    return {bars.width + share.width, std::max(bars.height, share.height)};
}

ChartPicture LayOutChart(const ChartData& chart, int width, int height, const ChartFont& font)
{
    const Panel bars = BarsPanel(chart);
    const Panel share = SharePanel(chart);
    const int shareLeast = LeastPanelSize(share, font).width;
    // The bars get 60 % unless that squeezes the share chart: at a width of 600 with 300 needed
    // for the share, they get 300 instead of 360. Their own least width goes before both, so the
    // share chart keeps its least width only if the whole is at least as wide as LeastChartSize
    // says.
    const int barsWidth = std::max(LeastPanelSize(bars, font).width, std::min(width * kBarsPercent / 100, width - shareLeast));
    ChartPicture picture;
    picture.width = width;
    picture.height = height;
    LayOutPanel(bars, {0, 0, barsWidth, height}, font, picture);
    LayOutPanel(share, {barsWidth, 0, width - barsWidth, height}, font, picture);
    return picture;
}

}  // namespace ruvo
