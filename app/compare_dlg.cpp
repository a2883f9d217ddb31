#include "app/compare_dlg.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "commands/comparison_save.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "ui/totals_row.h"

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

void AppendCells(std::vector<QString>& out, const ComparisonCells& cells)
{
    for (const std::string& cell : cells) out.push_back(FromUtf8(cell));
}

}  // namespace

const CCompareDlg::RouteTable& CCompareDlg::Routes()
{
    static const RouteTable routes = {{res::kSave, &CCompareDlg::OnSave},
                                      {res::kPrint, &CCompareDlg::OnPrint},
                                      {res::kIdOk, &CCompareDlg::OnOK},
                                      {res::kCopyRows, &CCompareDlg::OnCopy}};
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

    list_ = controls_.Get<QTableView>(res::kCompareList);
    list_->setToolTip(FromUtf8(kListTip));
    list_->setModel(&listed_);
    list_->setTextElideMode(Qt::ElideMiddle);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { OnSortBy(column); });
    connect(list_, &QTableView::doubleClicked, this, [this] { OnDblclkCompareList(); });
    list_->installEventFilter(this);
    totalsRow_ = std::make_unique<TotalsRow>(*list_, totalCells_);
    // The list first, then the buttons in the order they stand.
    setTabOrder(list_, Control(res::kPrint));
    setTabOrder(Control(res::kPrint), Control(res::kSave));
    setTabOrder(Control(res::kSave), Control(res::kIdOk));

    lastClientHeight_ = 0;
    FillList();
    setMinimumSize(MinimumClientSize() + QSize(0, height() - client_->height()));
}

CCompareDlg::~CCompareDlg() = default;

// The rows keep their texts; a new order only reorders them.
void CCompareDlg::FillList()
{
    QStringList headings;
    for (const char* heading : kHeadings) headings << FromUtf8(heading);
    std::vector<QString> cells;
    cells.reserve((rows_.size() - 1) * kComparisonColumns);
    for (std::size_t k = 0; k + 1 < rows_.size(); ++k) AppendCells(cells, rows_[k].cells);
    std::vector<QString> total;
    AppendCells(total, rows_.back().cells);

    // Qt elides a cell's text wider than the cell less its margins and the
    // grid line; a heading keeps a margin inside either edge of its section.
    const QFontMetrics metrics = list_->fontMetrics();
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 1;
    const QHeaderView& header = *list_->horizontalHeader();
    const int headerMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    neededWidths_.assign(kComparisonColumns, 0);
    headingWidths_.assign(kComparisonColumns, 0);
    // Counts and statuses repeat from row to row: each text is measured once.
    QHash<QString, int> measured;
    const auto widthOf = [&](const QString& text) {
        auto found = measured.constFind(text);
        if (found == measured.constEnd()) found = measured.insert(text, metrics.horizontalAdvance(text));
        return *found;
    };
    for (std::size_t c = 1; c < kComparisonColumns; ++c) {
        int widest = widthOf(total[c]);
        for (std::size_t at = c; at < cells.size(); at += kComparisonColumns) widest = std::max(widest, widthOf(cells[at]));
        neededWidths_[c] = widest + margins;
        headingWidths_[c] = header.fontMetrics().horizontalAdvance(headings[static_cast<int>(c)]) + headerMargins;
    }
    listed_.Reset(headings, std::move(cells));
    totalCells_.Reset(std::move(headings), std::move(total));
    listed_.SetOrder(ShownRows());
    ShowSortArrow();
    SetUpColumns();
}

// The counts and statuses whole, each at least a twelfth of the room the
// rows leave beside a vertical scroll bar, the sorted one with its arrow;
// the names take what is left and give up their middle first (the details
// window shows a name whole).
void CCompareDlg::SetUpColumns()
{
    int width = list_->maximumViewportSize().width();
    const int rowsHeight = listed_.rowCount() * list_->verticalHeader()->defaultSectionSize();
    if (rowsHeight > list_->maximumViewportSize().height()) width -= list_->verticalScrollBar()->sizeHint().width();
    const QHeaderView& header = *list_->horizontalHeader();
    const int arrow = header.sizeHint().height() / 2 +
                      2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int others = 0;
    for (std::size_t c = 1; c < kComparisonColumns; ++c) {
        const int heading = headingWidths_[c] + (static_cast<int>(c) == sort_.column ? arrow : 0);
        const int columnWidth = std::max({width / 12, neededWidths_[c], heading});
        others += columnWidth;
        list_->setColumnWidth(static_cast<int>(c), columnWidth);
    }
    list_->setColumnWidth(0, std::max(width - others, width / 5));
    totalsRow_->FollowColumns();
}

// A new column sorts its own way first, a second click the other way.
void CCompareDlg::OnSortBy(int column)
{
    sort_ = sort_.Clicked(column);
    listed_.SetOrder(ShownRows());
    ShowSortArrow();
    SetUpColumns();
}

void CCompareDlg::ShowSortArrow()
{
    QHeaderView* header = list_->horizontalHeader();
    header->setSortIndicatorShown(sort_.column >= 0);
    if (sort_.column < 0) return;
    // Names and statuses rise, counts fall: the arrow shows which way the list goes.
    const bool rising = (sort_.column < 2) != sort_.reversed;
    header->setSortIndicator(sort_.column, rising ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CCompareDlg::OnSize(int cx, int cy)
{
    PlaceToolBar(*toolBar_, *client_);
    for (const ButtonColumn& button : kButtons) {
        QWidget* control = controls_.Control(button.id);
        const int top = lastClientHeight_ == 0 ? cy - ButtonsFromBottom() : control->y() + cy - lastClientHeight_;
        control->move(cx - Units().LayoutX(button.fromRight), top);
    }
    totalsRow_->Place(QRect(0, Units().LayoutY(kListTop), cx, cy - Units().LayoutY(kListBottomMargin)));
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
    const int totalsHeight =
        totalsRow_->View().verticalHeader()->defaultSectionSize() + 2 * totalsRow_->View().frameWidth();
    const int height = std::max(toolBar_->sizeHint().height() + ButtonsFromBottom(),
                                Units().LayoutY(kListBottomMargin) + totalsHeight + 1);
    return {width, height};
}

std::vector<std::size_t> CCompareDlg::ChosenRows() const
{
    std::vector<int> shown;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) shown.push_back(index.row());
    std::sort(shown.begin(), shown.end());
    std::vector<std::size_t> positions;
    positions.reserve(shown.size());
    for (const int row : shown) positions.push_back(listed_.PositionAt(row));
    return positions;
}

// In the order shown.
void CCompareDlg::OnSave()
{
    Comparison shown{comparison_->roots, comparison_->rules, {}};
    for (const std::size_t k : ShownRows()) {
        if (rows_[k].kind == ComparisonRow::Kind::File) shown.entries.push_back(comparison_->entries[rows_[k].entry]);
    }
    SaveComparison(shown, dialogs_);
}

void CCompareDlg::OnPrint()
{
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    std::vector<std::vector<std::string>> printed;
    for (const std::size_t k : ShownRows()) printed.emplace_back(rows_[k].cells.begin(), rows_[k].cells.end());
    printed.emplace_back(rows_.back().cells.begin(), rows_.back().cells.end());
    if (!PrintComparisonRows(printed, *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "");
}

void CCompareDlg::OnOK() { close(); }

void CCompareDlg::OnDblclkCompareList()
{
    if (!list_->selectionModel()->hasSelection()) return;
    auto* details = new CDetailDlg(*list_, windows_, parentWidget(), res::kCompareDetailTemplate, kCompareDetailBoxes);
    windows_.AddDetails(details);
    details->show();
}

void CCompareDlg::OnCopy()
{
    const std::vector<std::size_t> chosen = ChosenRows();
    if (chosen.empty()) return;
    QGuiApplication::clipboard()->setText(FromUtf8(CopiedComparisonRows(rows_, chosen)));
}

bool CCompareDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a chosen row opens its details, as a double click does,
    // instead of reaching the default button; Ctrl+C copies the chosen
    // rows, not the one cell the list would.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list_->selectionModel()->hasSelection()) {
            OnDblclkCompareList();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            OnCopy();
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
