#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/results_chart.h"
#include "app/results_layout.h"
#include "commands/dialogs.h"
#include "commands/save_texts.h"
#include "engine/file_tables.h"
#include "results/column_order.h"
#include "results/file_results.h"
#include "results/print_results.h"
#include "results/result_list.h"
#include "ui/template_window.h"

class QPushButton;

namespace ruvo {

class OpenWindows;
class ReportList;


// The results of the count it was opened after, one row per counted file,
// with their totals in a row below the list; 拡張子別 shows the same list
// by extension instead, グラフ the chart of both. Its rows and order are its own from the start: a
// later count does not change them.
class CResultDlg : public TemplateWindow<CResultDlg> {
public:
    // A window of its own beside `parent`, which it never outlives; it
    // opens at the size it was last left at, kept in `settingsFile`.
    CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows, QWidget* parent,
               std::string settingsFile = {});
    ~CResultDlg() override;

    static const RouteTable& Routes();

    void SetUpColumns();
    void OnSize(int cx, int cy);
    void OnSave();
    void OnPrint();
    void OnPrintPreview();
    void OnOK();
    void OnDblclkResultList();
    void OnByExtension();
    void OnShowChart();
    void OnCopy();
    void OnSelectAll();
    // A click on the heading of `column`.
    void OnSortBy(int column);

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void ShowRows();
    void FitMinimumSize();
    void ShowSortArrow();
    ColumnSort& Sort() { return byExtension_ ? extensionSort_ : fileSort_; }
    // The counted files in the order shown.
    std::vector<std::size_t> ShownFiles() const;
    PrintedReport ReportToPrint() const;
    // The size kept from the last window, or one that shows the table
    // whole where the screen has room for it.
    QSize OpeningSize() const;

    Dialogs& dialogs_;
    OpenWindows& windows_;
    const CountingRules rules_;
    // Every file the count took, and the counted ones the list shows.
    const std::vector<FileResult> run_;
    const std::vector<FileResult> files_;
    const RunTotals totals_;
    // 拡張子別: by language and extension, or under the compatible rules by
    // extension alone.
    const std::vector<KindRow> kinds_;
    // The folder that holds every file the count took.
    const std::string root_;
    const std::string settingsFile_;
    ColumnSort fileSort_;
    ColumnSort extensionSort_;
    bool byExtension_ = false;
    ReportList* list_ = nullptr;  // owned by its view
    QPushButton* byExtensionButton_ = nullptr;
    ResultsLayout layout_;
    std::unique_ptr<ResultsChart> chart_;
};

}  // namespace ruvo
