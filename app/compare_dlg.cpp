/*
 * Shows one finished comparison in a window and lets the user sort, copy, save, print or chart it
 * and open a row's details. The constructor derives the totals and rows once; they stay const, and
 * sorting changes only sort_. ShownRows turns rows_ and sort_ into a list of positions that the
 * list, saving and printing all use, so they agree on the order. While the chart is shown, saving
 * and printing act on it instead.
 */
#include "app/compare_dlg.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>


#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "commands/comparison_save.h"
#include "resources/resource_ids.h"
#include "results/chart_data.h"
#include "results/diff_reports.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "ui/report_list.h"

namespace ruvo {

namespace {

// The narrow headings in half-width katakana, as the count's window has them.
constexpr const char* kHeadings[kComparisonColumns] = {"ファイル名", "状態",     "追加ｿｰｽ", "追加ｺﾒﾝﾄ",
                                                       "変更ｿｰｽ",   "変更ｺﾒﾝﾄ", "削除ｿｰｽ", "削除ｺﾒﾝﾄ"};
const std::vector<const char*> kToolBarTips = {"保存", "印刷"};
constexpr const char* kListTip = "ダブルクリックすると詳細画面が開きます";

constexpr ButtonColumn kButtons[] = {{res::kShowChart, 250}, {res::kPrint, 181}, {res::kSave, 118}, {res::kIdOk, 56}};
// Each column but the names at least a twelfth of the list.
constexpr int kCountShare = 12;

void AppendCells(std::vector<QString>& out, const ComparisonCells& cells)
{
    for (const std::string& cell : cells) out.push_back(FromUtf8(cell));
}

}  // namespace

// Built on the first call and shared by all these windows. Sorting and double clicks are not in
// it, because they arrive through the list's callbacks.
const CCompareDlg::RouteTable& CCompareDlg::Routes()
{
    static const RouteTable routes = {{res::kSave, &CCompareDlg::OnSave},
                                      {res::kPrint, &CCompareDlg::OnPrint},
                                      {res::kIdOk, &CCompareDlg::OnOK},
                                      {res::kCopyRows, &CCompareDlg::OnCopy},
                                      {res::kShowChart, &CCompareDlg::OnShowChart}};
    return routes;
}

// The argument is moved into comparison_, so the later initialisers must read the member. They
// also rely on the order of declaration in the class: comparison_, then totals_, then rows_.
CCompareDlg::CCompareDlg(std::shared_ptr<const Comparison> comparison, Dialogs& dialogs, OpenWindows& windows,
                         QWidget* parent)
    : TemplateWindow(parent), comparison_(std::move(comparison)),
      totals_(comparison_->entries), rows_(ComparisonRows(comparison_->entries, totals_)), dialogs_(dialogs),
      windows_(windows), layout_(kButtons)
{
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildSizeable(res::kCompareTemplate, res::kResultToolbar, kToolBarTips);
    setWindowTitle(windowTitle() + " - " + FromUtf8(comparison_->roots.oldRoot) + " → " +
                   FromUtf8(comparison_->roots.newRoot));

    auto* view = controls_.Get<QTableView>(res::kCompareList);
    view->setToolTip(FromUtf8(kListTip));
    list_ = new ReportList(*view, {[this](int column) { OnSortBy(column); }, [this] { OnDblclkCompareList(); },
                                   [this] { OnCopy(); }});
    auto* chartButton = Get<QPushButton>(res::kShowChart);
    // This needs list_ to be set, and chart_ in turn must exist before FitMinimumSize or OnSize
    // runs, as both call chart_->View().
    chart_ = std::make_unique<ResultsChart>(*client_, *list_, *chartButton,
                                            ComparisonChart(totals_, comparison_->entries));
    // The list first, then the buttons in the order they stand.
    setTabOrder(view, chartButton);
    setTabOrder(chartButton, Control(res::kPrint));
    setTabOrder(Control(res::kPrint), Control(res::kSave));
    setTabOrder(Control(res::kSave), Control(res::kIdOk));

    FillList();
    FitMinimumSize();
}

CCompareDlg::~CCompareDlg() = default;

// The rows keep their texts; a new order only reorders them.
void CCompareDlg::FillList()
{
    QStringList headings;
    for (const char* heading : kHeadings) headings << FromUtf8(heading);
    std::vector<QString> cells;
    // The total is handed over apart, so 10 rows give cells for 9. rows_ must hold at least the
    // total: on an empty vector size() - 1 would wrap round and back() would be undefined.
    cells.reserve((rows_.size() - 1) * kComparisonColumns);
    for (std::size_t k = 0; k + 1 < rows_.size(); ++k) AppendCells(cells, rows_[k].cells);
    std::vector<QString> total;
    AppendCells(total, rows_.back().cells);

    list_->Show(std::move(headings), std::move(cells), std::move(total));
    list_->SetOrder(ShownRows());
    ShowSortArrow();
    SetUpColumns();
}

void CCompareDlg::SetUpColumns() { list_->FitColumns(kCountShare, sort_.column); }

// A new column sorts its own way first, a second click the other way.
void CCompareDlg::OnSortBy(int column)
{
    // sort_ has to change first, since the order, the arrow and the column widths below all read
    // it.
    sort_ = sort_.Clicked(column);
    list_->SetOrder(ShownRows());
    ShowSortArrow();
    SetUpColumns();
}

// Names and statuses rise, counts fall: the arrow shows which way the list goes.
void CCompareDlg::ShowSortArrow() { list_->ShowSortArrow(sort_, 2); }

void CCompareDlg::OnSize(int cx, int cy)
{
    layout_.Place(cx, cy, *toolBar_, *client_, controls_, *list_, chart_->View());
    SetUpColumns();
    client_->update();
}

// The chart, or the files in the order shown.
void CCompareDlg::OnSave()
{
    if (chart_->Shown()) {
        chart_->Save(dialogs_, SuggestedSaveName(comparison_->roots.newRoot, TodaysDate(), ".png"));
        return;
    }
    // The copy keeps the roots and rules but takes only the entries of file rows, in the order
    // listed. If the shown positions are 2, 0, 5 and row 5 is an extension's, the entries of rows
    // 2 and 0 are saved, in that order.
    Comparison shown{comparison_->roots, comparison_->rules, {}};
    for (const std::size_t k : ShownRows()) {
        if (rows_[k].kind == ComparisonRow::Kind::File) shown.entries.push_back(comparison_->entries[rows_[k].entry]);
    }
    SaveComparison(shown, dialogs_);
}

void CCompareDlg::OnPrint()
{
    if (chart_->Shown()) {
        chart_->Print(dialogs_);
        return;
    }
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    std::vector<std::vector<std::string>> printed;
    for (const std::size_t k : ShownRows()) printed.emplace_back(rows_[k].cells.begin(), rows_[k].cells.end());
    // Printing does not filter by kind as saving does, and the total, which ShownRows leaves out,
    // is added last.
    printed.emplace_back(rows_.back().cells.begin(), rows_.back().cells.end());
    if (!PrintComparisonRows(printed, *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "");
}

void CCompareDlg::OnOK() { close(); }

void CCompareDlg::OnDblclkCompareList()
{
    if (!list_->View().selectionModel()->hasSelection()) return;
    // A file's row shows its two versions' lines; an extension's or the total's, its values only.
    std::optional<FileToShow> file;
    // These are positions in rows_, not places on the screen, so they hold under any sort order.
    // Only the first decides which file's lines are shown.
    const std::vector<std::size_t> chosen = list_->ChosenRows();
    if (!chosen.empty() && rows_[chosen.front()].kind == ComparisonRow::Kind::File) {
        const DiffEntry& entry = comparison_->entries[rows_[chosen.front()].entry];
        // One path is enough to show lines; only when both are empty does the window show the
        // values alone.
        if (!entry.pair.oldPath.empty() || !entry.pair.newPath.empty()) {
            file = FileToShow{entry.pair.newPath, comparison_->rules, entry.pair};
        }
    }
    // The details get this window's parent, not this window, so closing the comparison does not
    // destroy them with it. Their constructor copies the row's texts out of the list, and they
    // delete themselves when closed.
    auto* details = new CDetailDlg(list_->View(), windows_, parentWidget(), res::kCompareDetailTemplate,
                                   kCompareDetailBoxes, std::move(file));
    windows_.AddDetails(details);
    details->show();
}

void CCompareDlg::OnShowChart()
{
    // The minimum size is worked out again after the switch, because the chart's view goes into
    // it.
    chart_->Show(!chart_->Shown());
    FitMinimumSize();
}

void CCompareDlg::FitMinimumSize()
{
    layout_.FitMinimumSize(*this, *client_, *toolBar_, controls_, *list_, chart_->View());
}

void CCompareDlg::OnCopy()
{
    const std::vector<std::size_t> chosen = list_->ChosenRows();
    // With nothing chosen, the clipboard keeps what it held.
    if (chosen.empty()) return;
    QGuiApplication::clipboard()->setText(FromUtf8(CopiedComparisonRows(rows_, chosen)));
}

void CCompareDlg::changeEvent(QEvent* event)
{
    // A minimised window has no client height to keep the buttons' place by.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) layout_.Minimised();
    QDialog::changeEvent(event);
}

}  // namespace ruvo
