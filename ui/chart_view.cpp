/*
 * Lays a chart out for a widget's font and size, paints the resulting picture and answers tooltips
 * from it. The picture is kept between events: new data, a resize or a font change makes it anew,
 * while painting and tips only read it. Measuring and painting are free functions that take a
 * device or painter, so they also work outside the widget.
 */
#include "ui/chart_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

#include "ui/utf8_text.h"

namespace ruvo {

namespace {

QColor ColourOf(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

ChartFont ChartFontOf(const QFont& font, const QPaintDevice* device)
{
    // QFontMetrics holds its font, so the function may outlive `font`.
    const QFontMetrics metrics(font, device);
    return {[metrics](std::string_view text) { return metrics.horizontalAdvance(FromUtf8(text)); }, metrics.height()};
}

void PaintChart(const ChartPicture& picture, QPainter& painter)
{
    // Later drawing covers earlier: the lines lie under the fills, and the texts over both.
    painter.fillRect(0, 0, picture.width, picture.height, Qt::white);
    for (const ChartLine& line : picture.lines) {
        painter.setPen(QPen(ColourOf(line.colour), 1));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    for (const ChartFill& fill : picture.fills) {
        painter.fillRect(fill.box.x, fill.box.y, fill.box.width, fill.box.height, ColourOf(fill.colour));
    }
    painter.setPen(Qt::black);
    for (const ChartText& text : picture.texts) {
        painter.drawText(QRect(text.box.x, text.box.y, text.box.width, text.box.height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, FromUtf8(text.text));
    }
}

// Qt does not clear an opaque widget before painting, so the white fill in PaintChart has to cover
// all of it.
ChartView::ChartView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ChartView::Show(ChartData chart)
{
    chart_ = std::move(chart);
    LayOut();
    // The least size depends on the chart's contents, so the surrounding layout has to ask for it
    // again.
    updateGeometry();
    update();
}

QSize ChartView::minimumSizeHint() const
{
    const ChartSize least = LeastChartSize(chart_, ChartFontOf(font(), this));
    return {least.width, least.height};
}

void ChartView::LayOut() { picture_ = LayOutChart(chart_, width(), height(), ChartFontOf(font(), this)); }

bool ChartView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = picture_.TipAt(help->pos().x(), help->pos().y());
        if (tip.empty()) {
            QToolTip::hideText();
            // An ignored tooltip event goes on to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), FromUtf8(tip), this);
        }
        return true;
    }
    // Other text widths mean another layout and another least size; the base class still gets the
    // event afterwards.
    if (event->type() == QEvent::FontChange) {
        LayOut();
        updateGeometry();
    }
    return QWidget::event(event);
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintChart(picture_, painter);
}

void ChartView::resizeEvent(QResizeEvent*) { LayOut(); }

}  // namespace ruvo
