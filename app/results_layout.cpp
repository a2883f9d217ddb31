/*
 * Places a results window's buttons, list and chart for a given client size, and derives the
 * smallest window that holds them. Place remembers the client height, and the next call moves the
 * buttons by the difference.
 */
#include "app/results_layout.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

#include "resources/resource_ids.h"
#include "ui/report_list.h"
#include "ui/window_builder.h"

namespace ruvo {

namespace {

constexpr int kButtonsAboveBottom = 20;
constexpr int kButtonsLeastAir = 2;
constexpr int kListTop = 30;
constexpr int kListBottomMargin = 56;

}  // namespace

void ResultsLayout::Place(int cx, int cy, QToolBar& toolBar, QWidget& client, const TemplateControls& controls,
                          ReportList& list, QWidget& chart)
{
    PlaceToolBar(toolBar, client);
    const DialogUnits& units = controls.Units();
    for (const ButtonColumn& button : buttons_) {
        QWidget* control = controls.Control(button.id);
        // With no last height the buttons are placed from the bottom edge; after that they move
        // with it, so a client growing from 400 to 430 puts them 30 lower.
        const int top = lastClientHeight_ == 0 ? cy - ButtonsFromBottom(controls) : control->y() + cy - lastClientHeight_;
        control->move(cx - units.LayoutX(button.fromRight), top);
    }
    // The last argument is a height: of its 56 units, 30 are the space above the list and 26 stay
    // below.
    const QRect area(0, units.LayoutY(kListTop), cx, cy - units.LayoutY(kListBottomMargin));
    list.Place(area);
    chart.setGeometry(area);
    // Stored only after the loop, since every button needs the old height.
    lastClientHeight_ = cy;
}

// 20 pixels above the bottom, or higher where the buttons are taller.
int ResultsLayout::ButtonsFromBottom(const TemplateControls& controls) const
{
    const int height = controls.Control(res::kSave)->height();
    return std::max(controls.Units().LayoutY(kButtonsAboveBottom), height + controls.Units().LayoutY(kButtonsLeastAir));
}

QSize ResultsLayout::MinimumClientSize(const QToolBar& toolBar, const TemplateControls& controls,
                                       const ReportList& list, const QWidget& chart) const
{
    const DialogUnits& units = controls.Units();
    // An empty QSize is -1 by -1, so a hidden chart never wins the maxima below.
    const QSize chartLeast = chart.isHidden() ? QSize() : chart.minimumSizeHint();
    // The first button must be the one farthest from the right edge, as only its distance is
    // measured.
    const int width =
        std::max({toolBar.sizeHint().width(), units.LayoutX(buttons_.front().fromRight), chartLeast.width()});
    const QTableView& totals = list.Totals().View();
    const int totalsHeight = totals.verticalHeader()->defaultSectionSize() + 2 * totals.frameWidth();
    // The extra pixel leaves the list some height above its totals row.
    const int height = std::max(toolBar.sizeHint().height() + ButtonsFromBottom(controls),
                                units.LayoutY(kListBottomMargin) + std::max(totalsHeight + 1, chartLeast.height()));
    return {width, height};
}

void ResultsLayout::FitMinimumSize(QWidget& window, const QWidget& client, const QToolBar& toolBar,
                                   const TemplateControls& controls, const ReportList& list,
                                   const QWidget& chart) const
{
    // The minimum applies to the whole window, so the height it has beyond its client is added.
    window.setMinimumSize(MinimumClientSize(toolBar, controls, list, chart) +
                          QSize(0, window.height() - client.height()));
}

}  // namespace ruvo
