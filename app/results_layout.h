#pragma once

#include <QSize>

#include <span>

class QToolBar;
class QWidget;

namespace ruvo {

class ReportList;
class TemplateControls;

// A button in the row under a results window's list: its left edge from
// the client's right edge, in the pixels of base units 6 x 12 (DialogUnits
// turns them into the window's).
struct ButtonColumn {
    int id;
    int fromRight;
};

// Where a results window's controls stand: the toolbar on top, the list
// with its totals row (or the chart) below it, the buttons in a row under the list, which
// keep their distance from the bottom as the window grows or shrinks.
class ResultsLayout {
public:
    explicit ResultsLayout(std::span<const ButtonColumn> buttons) : buttons_(buttons) {}

    // The chart takes the place of the list and its totals row.
    void Place(int cx, int cy, QToolBar& toolBar, QWidget& client, const TemplateControls& controls, ReportList& list,
               QWidget& chart);
    // A minimised window has no client height to keep the buttons' place
    // by: the next layout puts them by the bottom, as the first does.
    void Minimised() { lastClientHeight_ = 0; }
    // The smallest client whose controls neither overlap nor leave it, and
    // where the chart, when it shows, has its least size.
    QSize MinimumClientSize(const QToolBar& toolBar, const TemplateControls& controls, const ReportList& list,
                            const QWidget& chart) const;
    // Keeps `window`, around `client`, no smaller than that.
    void FitMinimumSize(QWidget& window, const QWidget& client, const QToolBar& toolBar,
                        const TemplateControls& controls, const ReportList& list, const QWidget& chart) const;

private:
    int ButtonsFromBottom(const TemplateControls& controls) const;

    std::span<const ButtonColumn> buttons_;
    int lastClientHeight_ = 0;
};

}  // namespace ruvo
