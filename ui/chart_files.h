#pragma once

#include <QFont>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

#include "results/chart_data.h"

namespace ruvo {

class ChartView;
class Dialogs;

enum class ChartFormat { Png, Svg };

// What the chart's Save offers.
inline constexpr std::string_view kChartSaveFilters = "PNG画像(*.png)|*.png|SVG画像(*.svg)|*.svg||";

// The format the extension of `path` names; nothing for another.
std::optional<ChartFormat> ChartFormatOf(std::string_view path);

// The chart drawn at `size` in `font` at `dotsPerInch`, as a file of
// `format`; empty when it could not be encoded.
std::string ChartFileBytes(const ChartData& chart, ChartFormat format, QSize size, const QFont& font, int dotsPerInch);

// Asks where to save the chart as `view` shows it and writes it there,
// replacing a file only once the new one is whole; a failure is named with
// the file and the reason.
void SaveChart(const ChartView& view, Dialogs& dialogs, std::string_view suggestedName);

}  // namespace ruvo
