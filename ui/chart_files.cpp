/*
 * Turns a chart into PNG or SVG bytes in memory and writes them to the file the user picks. The
 * extension of the chosen path decides the format before anything is drawn, and both formats go
 * through one drawing helper, which lays the chart out anew for the device at hand. An empty byte
 * string is how a failed encoding is told to the saving step, which then leaves the target as it
 * was.
 */
#include "ui/chart_files.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cerrno>

#include "commands/dialogs.h"
#include "commands/save_texts.h"
#include "platform/file_error.h"
#include "platform/path_parts.h"
#include "platform/replace_file.h"
#include "results/report_texts.h"
#include "ui/chart_view.h"
#include "ui/utf8_text.h"

namespace ruvo {

namespace {

constexpr double kInchesPerMetre = 39.37;

// The font is measured on the same device that is painted, so text widths fit the layout. The
// painter ends on return, and only then does an SVG generator write its document, so the buffer
// may be read after this call and not before.
void Draw(const ChartData& chart, QPaintDevice& device, QSize size, const QFont& font)
{
    QPainter painter(&device);
    painter.setFont(font);
    PaintChart(LayOutChart(chart, size.width(), size.height(), ChartFontOf(font, &device)), painter);
}

std::string BytesOf(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

}  // namespace

std::optional<ChartFormat> ChartFormatOf(std::string_view path)
{
    const std::string_view extension = SplitPath(path).extension;
    if (extension == ".png") return ChartFormat::Png;
    if (extension == ".svg") return ChartFormat::Svg;
    return std::nullopt;
}

std::string ChartFileBytes(const ChartData& chart, ChartFormat format, QSize size, const QFont& font, int dotsPerInch)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::Png) {
        QImage image(size, QImage::Format_RGB32);
        // Rounded to the nearest whole: 96 dots per inch give 3779.52, plus 0.5, cut to 3780.
        const int dotsPerMetre = static_cast<int>(dotsPerInch * kInchesPerMetre + 0.5);
        // Set before drawing, since the font's pixel size follows from the image's resolution.
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        Draw(chart, image, size, font);
        if (!image.save(&buffer, "PNG")) return {};
    } else {
        // A reader of the file finds the font the text was measured in by
        // the name it has, not by the template's, which only this program
        // substitutes.
        QFont named = font;
        named.setFamily(QFontInfo(font).family());
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(dotsPerInch);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(FromUtf8(chart.barsTitle) + " / " + FromUtf8(chart.shareTitle));
        Draw(chart, svg, size, named);
    }
    return BytesOf(bytes);
}

void SaveChart(const ChartView& view, Dialogs& dialogs, std::string_view suggestedName)
{
    const auto path = dialogs.ChooseSaveFile(ParseFilterList(kChartSaveFilters), suggestedName);
    if (!path) return;
    const std::optional<ChartFormat> format = ChartFormatOf(*path);
    if (!format) {
        dialogs.ShowMessage(kSaveRefusedMessage, "");
        return;
    }
    FileError error;
    const std::string bytes = ChartFileBytes(view.Chart(), *format, view.size(), view.font(), view.logicalDpiY());
    // Nothing made must not replace what is there.
    if (bytes.empty()) error = FileErrorFor(*path, EIO);
    // With no bytes the replacement is not even tried, and the error set above is the one shown.
    if (bytes.empty() || !ReplaceFileContents(*path, bytes, error)) {
        dialogs.ShowMessage(FailureMessage(kSaveFailedMessage, error), kSaveFailedCaption);
    }
}

}  // namespace ruvo
