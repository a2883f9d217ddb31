/*
 * Puts a chart and a list by turns in one client area, and saves or prints the chart. The chart's
 * data is set once, at construction; Show then only switches visibility, the button and the flag
 * that Shown() reports.
 */
#include "app/results_chart.h"

#include <QPushButton>
#include <QTableView>

#include <memory>
#include <utility>

#include "commands/dialogs.h"
#include "results/print_chart.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "ui/chart_files.h"
#include "ui/chart_view.h"
#include "ui/report_list.h"

namespace ruvo {

ResultsChart::ResultsChart(QWidget& client, ReportList& list, QPushButton& button, ChartData chart)
    : list_(list), button_(button), view_(new ChartView(&client))
{
    view_->setObjectName(QStringLiteral("chart"));
    view_->setFont(list.View().font());
    view_->Show(std::move(chart));
    view_->hide();
    button_.setCheckable(true);
}

void ResultsChart::Show(bool shown)
{
    shown_ = shown;
    // Set here too because OnByExtension also calls Show(false), and there this button was not
    // clicked.
    button_.setChecked(shown);
    list_.View().setVisible(!shown);
    // The totals row is a view of its own and would otherwise stay visible.
    list_.Totals().View().setVisible(!shown);
    view_->setVisible(shown);
}

void ResultsChart::Save(Dialogs& dialogs, std::string_view suggestedName) const
{
    SaveChart(*view_, dialogs, suggestedName);
}

void ResultsChart::Print(Dialogs& dialogs) const
{
    std::unique_ptr<PrintSurface> surface = dialogs.ChoosePrinter();
    if (!surface) return;
    if (!PrintChart(view_->Chart(), *surface)) dialogs.ShowMessage(kAttachErrorMessage, "");
}

}  // namespace ruvo
