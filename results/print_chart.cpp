/*
 * Draws one chart on a single page. The surface's own font measures go into the layout, whose
 * lines, fills and texts come back relative to the chart's corner and are shifted here by kLeft
 * and kTop. Lines are drawn first, then fills, then texts, so text lies on top.
 */
#include "results/print_chart.h"

#include <algorithm>

#include "results/chart_layout.h"

namespace ruvo {

namespace {

// Where the chart starts and how large it is at most, in 600 dpi dots:
// a landscape picture across a portrait page's printable width.
constexpr int kLeft = 50;
constexpr int kTop = 100;
constexpr int kWidth = 4400;
constexpr int kHeight = 2800;
constexpr int kLinePen = 3;
constexpr Rgb kTextColour{0, 0, 0};

}  // namespace

bool PrintChart(const ChartData& chart, PrintSurface& surface)
{
    if (!surface.StartDoc(kChartDocumentName)) return false;
    const PrintTextMetrics metrics = surface.TextMetrics();
    const ChartFont font{[&surface](std::string_view text) { return surface.TextWidth(text); },
                         metrics.height + metrics.externalLeading};
    const ChartSize least = LeastChartSize(chart, font);
    // Keeps kTop free above and below: a clip box 2400 high gives 2400 - 200 = 2200, one 3300 high
    // stops at 2800. The least height wins over both, even where it reaches past the page.
    const int height = std::max(least.height, std::min(kHeight, surface.ClipBoxHeight() - 2 * kTop));
    const ChartPicture picture = LayOutChart(chart, std::max(least.width, kWidth), height, font);

    surface.StartPage();
    surface.SetTransparentBackground();
    for (const ChartLine& line : picture.lines) {
        surface.SelectPen(kLinePen, line.colour);
        surface.MoveTo(kLeft + line.x1, kTop + line.y1);
        surface.LineTo(kLeft + line.x2, kTop + line.y2);
    }
    for (const ChartFill& fill : picture.fills) {
        if (fill.box.width > 0 && fill.box.height > 0) {
            surface.FillRect(kLeft + fill.box.x, kTop + fill.box.y, fill.box.width, fill.box.height, fill.colour);
        }
    }
    surface.SetTextColour(kTextColour);
    for (const ChartText& text : picture.texts) surface.TextOut(kLeft + text.box.x, kTop + text.box.y, text.text);
    surface.EndPage();
    surface.EndDoc();
    return true;
}

}  // namespace ruvo
