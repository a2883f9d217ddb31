#include "app/result_dlg.h"

#include <QAction>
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
#include "platform/file_error.h"
#include "resources/resource_ids.h"
#include "results/cell_texts.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_writer.h"

namespace ruvo {

namespace {

constexpr int kFirstHeadingString = 102;
const std::vector<const char*> kToolBarTips = {"保存", "印刷"};
constexpr const char* kListTip = "ダブルクリックすると詳細画面が開きます";

// The layout's distances, in the pixels of base units 6 x 12 (DialogUnits
// turns them into this window's). Left edges of the buttons measured from
// the client's right edge.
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

const CResultDlg::RouteTable& CResultDlg::Routes()
{
    static const RouteTable routes = {
        {res::kSave, &CResultDlg::OnSave}, {res::kPrint, &CResultDlg::OnPrint}, {res::kIdOk, &CResultDlg::OnOK}};
    return routes;
}

CResultDlg::CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows, QWidget* parent)
    : TemplateWindow(parent), results_(results), dialogs_(dialogs), windows_(windows)
{
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildSizeable(res::kResultTemplate, res::kResultToolbar, kToolBarTips);

    list_ = controls_.Get<QTableWidget>(res::kResultList);
    list_->setToolTip(FromUtf8(kListTip));
    list_->setColumnCount(kColumns);
    list_->setTextElideMode(Qt::ElideMiddle);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { OnDblclkResultList(); });
    list_->installEventFilter(this);

    // The first layout puts the buttons by the bottom, as after a minimise.
    lastClientHeight_ = 0;
    FillResultList();
    SetUpColumns();
    setMinimumSize(MinimumClientSize() + QSize(0, height() - client_->height()));
}

// Fitted to the room the rows leave beside a vertical scroll bar, so that
// one never brings a horizontal bar with it. A count too wide for its tenth
// widens its column at the cost of the names', which give up their middle
// first (the details window shows a name whole).
void CResultDlg::SetUpColumns()
{
    int width = list_->maximumViewportSize().width();
    const int rowsHeight = list_->rowCount() * list_->verticalHeader()->defaultSectionSize();
    if (rowsHeight > list_->maximumViewportSize().height()) {
        width -= list_->verticalScrollBar()->sizeHint().width();
    }
    int beyondTenths = 0;
    for (int i = 0; i < kColumns; ++i) {
        const std::string_view heading = res::LoadString(kFirstHeadingString + i);
        list_->setHorizontalHeaderItem(i, new QTableWidgetItem(FromUtf8(heading)));
        if (i == 0) continue;
        const int columnWidth = std::max(width / 10, neededWidths_[i]);
        beyondTenths += columnWidth - width / 10;
        list_->setColumnWidth(i, columnWidth);
    }
    list_->setColumnWidth(0, std::max(width / 2 - beyondTenths, width / 5));
}

void CResultDlg::FillResultList()
{
    list_->setRowCount(0);
    ClearReportTexts(reports_);
    const QFontMetrics metrics = list_->fontMetrics();
    std::array<int, kColumns> widest{};
    for (int column = 1; column < kColumns; ++column) {
        widest[column] = metrics.horizontalAdvance(FromUtf8(res::LoadString(kFirstHeadingString + column)));
    }
    for (int i = 0; i < results_.resultCount; ++i) {
        const ResultRow& row = results_.rows[i];
        // A row without a path holds no result.
        if (row.fullPath.empty()) continue;
        const int position = list_->rowCount();
        list_->insertRow(position);
        const ResultCells cells = ResultCellsOf(row);
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(FromUtf8(cells[column]));
            if (column > 0) widest[column] = std::max(widest[column], metrics.horizontalAdvance(item->text()));
            item->setTextAlignment(Qt::AlignCenter);
            list_->setItem(position, column, item);
        }
        AppendReportRow(reports_, row);
    }
    // Qt elides a cell's text wider than the cell less its margins and the
    // grid line.
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 1;
    for (int column = 1; column < kColumns; ++column) neededWidths_[column] = widest[column] + margins;
}

void CResultDlg::OnSize(int cx, int cy)
{
    PlaceToolBar(*toolBar_, *client_);
    for (const ButtonColumn& button : kButtons) {
        QWidget* control = controls_.Control(button.id);
        const int top = lastClientHeight_ == 0 ? cy - ButtonsFromBottom() : control->y() + cy - lastClientHeight_;
        control->move(cx - Units().LayoutX(button.fromRight), top);
    }
    list_->setGeometry(0, Units().LayoutY(kListTop), cx, cy - Units().LayoutY(kListBottomMargin));
    lastClientHeight_ = cy;
    FillResultList();
    SetUpColumns();
    client_->update();
}

// Where the buttons sit when the last height is unknown (at first and after
// a minimise): 20 pixels above the bottom, or higher where they are taller.
int CResultDlg::ButtonsFromBottom() const
{
    const int height = controls_.Control(res::kSave)->height();
    return std::max(Units().LayoutY(kButtonsAboveBottom), height + Units().LayoutY(kButtonsLeastAir));
}

// The smallest client whose controls neither overlap nor leave it.
QSize CResultDlg::MinimumClientSize() const
{
    const int width = std::max(toolBar_->sizeHint().width(), Units().LayoutX(kButtons[0].fromRight));
    const int height = std::max(toolBar_->sizeHint().height() + ButtonsFromBottom(), Units().LayoutY(kListBottomMargin) + 1);
    return {width, height};
}

void CResultDlg::OnSave()
{
    const auto path = dialogs_.ChooseSaveFile(ParseFilterList(kSaveFilters));
    if (!path) return;
    const auto kind = ReportKindForPath(*path);
    if (!kind) {
        dialogs_.ShowMessage(kSaveRefusedMessage, "");
        return;
    }
    FileError error;
    if (!WriteReport(reports_, *path, *kind, error)) {
        dialogs_.ShowMessage(FailureMessage("保存できませんでした。", error), kSaveFailedCaption);
    }
}

void CResultDlg::OnPrint()
{
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    std::vector<PrintedRow> rows(static_cast<std::size_t>(list_->rowCount()));
    for (int r = 0; r < list_->rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) rows[r][c] = ToUtf8(list_->item(r, c)->text());
    }
    if (!PrintResultRows(rows, *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "");
}

void CResultDlg::OnOK() { close(); }

void CResultDlg::OnDblclkResultList()
{
    auto* details = new CDetailDlg(*list_, windows_, parentWidget());
    windows_.AddDetails(details);
    details->show();
}

bool CResultDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a chosen row opens its details, as a double click does,
    // instead of reaching the default button.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->selectionModel()->hasSelection()) {
            OnDblclkResultList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CResultDlg::changeEvent(QEvent* event)
{
    // A minimised window has no client height to keep the buttons' place by.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) lastClientHeight_ = 0;
    QDialog::changeEvent(event);
}

}  // namespace ruvo
