#pragma once

#include <array>
#include <memory>
#include <vector>

#include "commands/compare_run.h"
#include "commands/dialogs.h"
#include "results/comparison_rows.h"
#include "ui/template_window.h"

class QTableWidget;

namespace ruvo {

class OpenWindows;

// The results of one comparison: a row per file with its status and
// changes, the totals by extension and the total. It keeps the comparison
// it shows, whatever is compared or counted after it.
class CCompareDlg : public TemplateWindow<CCompareDlg> {
public:
    // A window of its own beside `parent`, which it never outlives.
    CCompareDlg(std::shared_ptr<const Comparison> comparison, Dialogs& dialogs, OpenWindows& windows, QWidget* parent);

    static const RouteTable& Routes();

    void OnSize(int cx, int cy);
    void OnSave();
    void OnPrint();
    void OnOK();
    void OnDblclkCompareList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FillList();
    void SetUpColumns();
    int ButtonsFromBottom() const;
    QSize MinimumClientSize() const;

    const std::shared_ptr<const Comparison> comparison_;
    const std::vector<ComparisonRow> rows_;
    Dialogs& dialogs_;
    OpenWindows& windows_;
    QTableWidget* list_ = nullptr;
    int lastClientHeight_ = 0;
    // Per column but the name's, the width its widest text needs not to be
    // elided.
    std::array<int, kComparisonColumns> neededWidths_{};
};

}  // namespace ruvo
