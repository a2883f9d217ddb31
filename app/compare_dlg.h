#pragma once

#include <memory>
#include <vector>

#include "app/results_chart.h"
#include "app/results_layout.h"
#include "commands/compare_run.h"
#include "commands/dialogs.h"
#include "results/column_order.h"
#include "results/comparison_rows.h"
#include "ui/template_window.h"

namespace ruvo {

class OpenWindows;
class ReportList;

// The results of one comparison: a row per file with its status and
// changes, the totals by extension below them and the total in a row under
// the list; グラフ shows their chart instead. It keeps the comparison it shows, whatever is compared or
// counted after it.
class CCompareDlg : public TemplateWindow<CCompareDlg> {
public:
    // A window of its own beside `parent`, which it never outlives.
    CCompareDlg(std::shared_ptr<const Comparison> comparison, Dialogs& dialogs, OpenWindows& windows, QWidget* parent);
    ~CCompareDlg() override;

    static const RouteTable& Routes();

    void OnSize(int cx, int cy);
    void OnSave();
    void OnPrint();
    void OnOK();
    void OnDblclkCompareList();
    void OnCopy();
    void OnShowChart();
    // A click on the heading of `column`.
    void OnSortBy(int column);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FillList();
    void FitMinimumSize();
    void SetUpColumns();
    void ShowSortArrow();
    // The positions of the rows shown, in their order.
    std::vector<std::size_t> ShownRows() const { return ListedRowOrder(rows_, sort_); }

    const std::shared_ptr<const Comparison> comparison_;
    const ComparisonTotals totals_;
    const std::vector<ComparisonRow> rows_;  // the total last
    Dialogs& dialogs_;
    OpenWindows& windows_;
    ColumnSort sort_;
    ReportList* list_ = nullptr;  // owned by its view
    ResultsLayout layout_;
    std::unique_ptr<ResultsChart> chart_;
};

}  // namespace ruvo
