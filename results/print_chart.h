#pragma once

#include <string_view>

#include "results/chart_data.h"
#include "results/print_surface.h"

namespace ruvo {

inline constexpr std::string_view kChartDocumentName = "Ｒｕｖｏ《 グラフ 》";

// The chart on one page, laid out as the window lays it out, in the
// printer's font at fixed printer coordinates. False when the printer
// cannot be drawn on.
bool PrintChart(const ChartData& chart, PrintSurface& surface);

}  // namespace ruvo
