#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>

#include "results/chart_data.h"
#include "results/chart_layout.h"

class QPainter;
class QPaintDevice;

namespace ruvo {

// The chart's measures in `font` as `device` draws it.
ChartFont ChartFontOf(const QFont& font, const QPaintDevice* device);

// The picture on white, in the painter's font, which it was laid out in.
void PaintChart(const ChartPicture& picture, QPainter& painter);

// A results window's chart, laid out again at every size and font; a bar's
// values show as its tip.
class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent);

    void Show(ChartData chart);
    const ChartData& Chart() const { return chart_; }
    // As drawn at the present size.
    const ChartPicture& Picture() const { return picture_; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    ChartData chart_;
    ChartPicture picture_;
};

}  // namespace ruvo
