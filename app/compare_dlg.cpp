#include "app/compare_dlg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>

#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "commands/comparison_save.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/print_surface.h"

namespace ruvo {

namespace {

// The narrow headings in half-width katakana, as the count's window has them.
constexpr const char* kHeadings[kComparisonColumns] = {"ファイル名", "状態",     "追加ｿｰｽ", "追加ｺﾒﾝﾄ",
                                                       "変更ｿｰｽ",   "変更ｺﾒﾝﾄ", "削除ｿｰｽ", "削除ｺﾒﾝﾄ"};
const std::vector<const char*> kToolBarTips = {"保存", "印刷"};
constexpr const char* kListTip = "ダブルクリックすると詳細画面が開きます";

// The layout's distances, in the pixels of base units 6 x 12 (DialogUnits
// turns them into this window's), as in the count's results window.
struct ButtonColumn {
    int id;
    int fromRight;
};
constexpr ButtonColumn kButtons[] = {{res::kPrint, 181}, {res::kSave, 118}, {res::kIdOk, 56}};
constexpr int kButtonsAboveBottom = 20;
constexpr int kButtonsLeastAir = 2;
constexpr int kListTop = 30;
constexpr int kListBottomMargin = 56;

}  // namespace

const CCompareDlg::RouteTable& CCompareDlg::Routes()
{
    static const RouteTable routes = {
        {res::kSave, &CCompareDlg::OnSave}, {res::kPrint, &CCompareDlg::OnPrint}, {res::kIdOk, &CCompareDlg::OnOK}};
    return routes;
}

CCompareDlg::CCompareDlg(std::shared_ptr<const Comparison> comparison, Dialogs& dialogs, OpenWindows& windows,
                         QWidget* parent)
    : TemplateWindow(parent), comparison_(std::move(comparison)),
      rows_(ComparisonRows(comparison_->entries, ComparisonTotals(comparison_->entries))), dialogs_(dialogs),
      windows_(windows)
{
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildSizeable(res::kCompareTemplate, res::kResultToolbar, kToolBarTips);
    setWindowTitle(windowTitle() + " - " + FromUtf8(comparison_->roots.oldRoot) + " → " +
                   FromUtf8(comparison_->roots.newRoot));

    list_ = controls_.Get<QTableWidget>(res::kCompareList);
    list_->setToolTip(FromUtf8(kListTip));
    list_->setColumnCount(static_cast<int>(kComparisonColumns));
    list_->setTextElideMode(Qt::ElideMiddle);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    for (std::size_t column = 0; column < kComparisonColumns; ++column) {
        list_->setHorizontalHeaderItem(static_cast<int>(column), new QTableWidgetItem(FromUtf8(kHeadings[column])));
    }
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { OnDblclkCompareList(); });
    list_->installEventFilter(this);

    lastClientHeight_ = 0;
    FillList();
    SetUpColumns();
    setMinimumSize(MinimumClientSize() + QSize(0, height() - client_->height()));
}

void CCompareDlg::FillList()
{
    list_->setRowCount(static_cast<int>(rows_.size()));
    const QFontMetrics metrics = list_->fontMetrics();
    std::array<int, kComparisonColumns> widest{};
    for (std::size_t column = 1; column < kComparisonColumns; ++column) {
        widest[column] = metrics.horizontalAdvance(FromUtf8(kHeadings[column]));
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (std::size_t column = 0; column < kComparisonColumns; ++column) {
            auto* item = new QTableWidgetItem(FromUtf8(rows_[r].cells[column]));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (column > 0) widest[column] = std::max(widest[column], metrics.horizontalAdvance(item->text()));
            list_->setItem(static_cast<int>(r), static_cast<int>(column), item);
        }
    }
    // Qt elides a cell's text wider than the cell less its margins and the
    // grid line.
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 1;
    for (std::size_t column = 1; column < kComparisonColumns; ++column) neededWidths_[column] = widest[column] + margins;
}

// The counts and statuses whole, each at least a twelfth of the room the
// rows leave beside a vertical scroll bar; the names take what is left and
// give up their middle first (the details window shows a name whole).
void CCompareDlg::SetUpColumns()
{
    int width = list_->maximumViewportSize().width();
    const int rowsHeight = list_->rowCount() * list_->verticalHeader()->defaultSectionSize();
    if (rowsHeight > list_->maximumViewportSize().height()) width -= list_->verticalScrollBar()->sizeHint().width();
    int others = 0;
    for (std::size_t column = 1; column < kComparisonColumns; ++column) {
        const int columnWidth = std::max(width / 12, neededWidths_[column]);
        others += columnWidth;
        list_->setColumnWidth(static_cast<int>(column), columnWidth);
    }
    list_->setColumnWidth(0, std::max(width - others, width / 5));
}

void CCompareDlg::OnSize(int cx, int cy)
{
    PlaceToolBar(*toolBar_, *client_);
    for (const ButtonColumn& button : kButtons) {
        QWidget* control = controls_.Control(button.id);
        const int top = lastClientHeight_ == 0 ? cy - ButtonsFromBottom() : control->y() + cy - lastClientHeight_;
        control->move(cx - Units().LayoutX(button.fromRight), top);
    }
    list_->setGeometry(0, Units().LayoutY(kListTop), cx, cy - Units().LayoutY(kListBottomMargin));
    lastClientHeight_ = cy;
    SetUpColumns();
    client_->update();
}

int CCompareDlg::ButtonsFromBottom() const
{
    const int height = controls_.Control(res::kSave)->height();
    return std::max(Units().LayoutY(kButtonsAboveBottom), height + Units().LayoutY(kButtonsLeastAir));
}

QSize CCompareDlg::MinimumClientSize() const
{
    const int width = std::max(toolBar_->sizeHint().width(), Units().LayoutX(kButtons[0].fromRight));
    const int height =
        std::max(toolBar_->sizeHint().height() + ButtonsFromBottom(), Units().LayoutY(kListBottomMargin) + 1);
    return {width, height};
}

void CCompareDlg::OnSave() { SaveComparison(*comparison_, dialogs_); }

void CCompareDlg::OnPrint()
{
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<std::size_t>(list_->rowCount()));
    for (int r = 0; r < list_->rowCount(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < list_->columnCount(); ++c) row.push_back(ToUtf8(list_->item(r, c)->text()));
    }
    if (!PrintComparisonRows(rows, *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "");
}

void CCompareDlg::OnOK() { close(); }

void CCompareDlg::OnDblclkCompareList()
{
    if (!list_->selectionModel()->hasSelection()) return;
    auto* details = new CDetailDlg(*list_, windows_, parentWidget(), res::kCompareDetailTemplate, kCompareDetailBoxes);
    windows_.AddDetails(details);
    details->show();
}

bool CCompareDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a chosen row opens its details, as a double click does,
    // instead of reaching the default button.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->selectionModel()->hasSelection()) {
            OnDblclkCompareList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCompareDlg::changeEvent(QEvent* event)
{
    // A minimised window has no client height to keep the buttons' place by.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) lastClientHeight_ = 0;
    QDialog::changeEvent(event);
}

}  // namespace ruvo
