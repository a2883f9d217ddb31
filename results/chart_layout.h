#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/chart_data.h"
#include "results/print_surface.h"

namespace ruvo {

// Everything in pixels (or printer dots) from the top-left, y downwards.
struct ChartBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool Holds(const ChartBox& other) const
    {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
    }
    bool Overlaps(const ChartBox& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

// A filled part of a bar, or a legend's swatch: `value` is what its height
// stands for (-1 for a swatch).
struct ChartFill {
    ChartBox box;
    Rgb colour;
    long long value = -1;
};

// Where hovering shows `tip`: a bar's whole column, so that a low one is
// found too.
struct ChartTip {
    ChartBox box;
    std::string tip;
};

// A text, whole: its box is as wide and as high as the text.
struct ChartText {
    ChartBox box;
    std::string text;
};

struct ChartLine {
    int x1, y1, x2, y2;
    Rgb colour;
};

struct ChartPicture {
    int width = 0, height = 0;
    std::vector<ChartFill> fills;
    std::vector<ChartText> texts;
    std::vector<ChartLine> lines;
    std::vector<ChartTip> tips;

    // The tip of what lies under the point; empty where nothing does.
    std::string TipAt(int x, int y) const;
};

// How wide a text is in the font the chart is drawn in, and how high a line.
struct ChartFont {
    std::function<int(std::string_view)> width;
    int lineHeight;
};

inline constexpr Rgb kChartPartColours[kChartParts] = {{50, 110, 190}, {230, 140, 30}, {160, 160, 160}};
inline constexpr Rgb kChartShareColour{60, 150, 90};

// The two charts side by side, the bars by kind on the left: each with
// its title, a legend, a scale and the labels under its bars, every text
// whole. Labels that would touch are thinned: every k-th is shown, each
// bar keeping its values in its tip.
ChartPicture LayOutChart(const ChartData& chart, int width, int height, const ChartFont& font);

// The smallest size at which LayOutChart fits every text of `chart` whole.
struct ChartSize {
    int width, height;
};
ChartSize LeastChartSize(const ChartData& chart, const ChartFont& font);

// The comment share buckets' labels: "0-10%" to "90-100%".
std::string ShareBucketLabel(std::size_t bucket);

}  // namespace ruvo
