#pragma once

#include "results/chart_data.h"
#include "ui/chart_view.h"

class QPushButton;
class QWidget;

namespace ruvo {

class Dialogs;
class ReportList;

// A results window's chart, in the place of its list: グラフ shows one
// instead of the other, and while the chart shows, 保存 and 印刷 take it.
class ResultsChart {
public:
    // The chart is made hidden in `client`, in the list's font.
    ResultsChart(QWidget& client, ReportList& list, QPushButton& button, ChartData chart);

    ChartView& View() const { return *view_; }
    bool Shown() const { return shown_; }
    void Show(bool shown);
    void Save(Dialogs& dialogs, std::string_view suggestedName) const;
    void Print(Dialogs& dialogs) const;

private:
    ReportList& list_;
    QPushButton& button_;
    ChartView* view_;  // owned by the client
    bool shown_ = false;
};

}  // namespace ruvo
