#pragma once

#include <memory>
#include <vector>

#include "commands/compare_run.h"
#include "commands/dialogs.h"
#include "results/column_order.h"
#include "results/comparison_rows.h"
#include "ui/template_window.h"
#include "ui/text_table_model.h"

class QTableView;

namespace ruvo {

class OpenWindows;
class TotalsRow;

// The results of one comparison: a row per file with its status and
// changes, the totals by extension below them and the total in a row under
// the list. It keeps the comparison it shows, whatever is compared or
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
    // A click on the heading of `column`.
    void OnSortBy(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FillList();
    void SetUpColumns();
    void ShowSortArrow();
    // The positions of the rows shown, in their order, and of those chosen.
    std::vector<std::size_t> ShownRows() const { return ListedRowOrder(rows_, sort_); }
    std::vector<std::size_t> ChosenRows() const;
    int ButtonsFromBottom() const;
    QSize MinimumClientSize() const;

    const std::shared_ptr<const Comparison> comparison_;
    const std::vector<ComparisonRow> rows_;  // the total last
    Dialogs& dialogs_;
    OpenWindows& windows_;
    ColumnSort sort_;
    TextTableModel listed_;
    TextTableModel totalCells_;
    QTableView* list_ = nullptr;
    std::unique_ptr<TotalsRow> totalsRow_;
    int lastClientHeight_ = 0;
    // Per column, the widths its widest text and its heading need not to be
    // elided.
    std::vector<int> neededWidths_;
    std::vector<int> headingWidths_;
};

}  // namespace ruvo
