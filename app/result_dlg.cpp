#include "app/result_dlg.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "engine/file_family.h"
#include "platform/file_error.h"
#include "platform/path_parts.h"
#include "platform/replace_file.h"
#include "resources/resource_ids.h"
#include "results/json_writer.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_writer.h"
#include "results/result_list.h"
#include "ui/totals_row.h"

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
constexpr ButtonColumn kButtons[] = {
    {res::kByExtension, 258}, {res::kPrint, 181}, {res::kSave, 118}, {res::kIdOk, 56}};
constexpr int kButtonsAboveBottom = 20;
constexpr int kButtonsLeastAir = 2;
constexpr int kListTop = 30;
constexpr int kListBottomMargin = 56;

QString Text(int stringId) { return FromUtf8(res::LoadString(stringId)); }

QStringList FileHeadings()
{
    QStringList headings;
    for (int i = 0; i < 6; ++i) headings << Text(kFirstHeadingString + i);
    return headings;
}

// 拡張子 and ﾌｧｲﾙ数, then the counts' headings of the file list.
QStringList ExtensionHeadings()
{
    QStringList headings = FileHeadings();
    headings[0] = Text(res::kFilesHeadingString);
    headings.insert(0, Text(res::kExtensionHeadingString));
    return headings;
}

template <class Cells>
void AppendCells(std::vector<QString>& out, const Cells& cells)
{
    for (const std::string& cell : cells) out.push_back(FromUtf8(cell));
}

ReasonTexts JapaneseReasons()
{
    return {std::string(kNotCountedMessage), [](const FileError& error) { return JapaneseReason(error); }};
}

}  // namespace

const CResultDlg::RouteTable& CResultDlg::Routes()
{
    static const RouteTable routes = {{res::kSave, &CResultDlg::OnSave},
                                      {res::kPrint, &CResultDlg::OnPrint},
                                      {res::kIdOk, &CResultDlg::OnOK},
                                      {res::kByExtension, &CResultDlg::OnByExtension},
                                      {res::kCopyRows, &CResultDlg::OnCopy}};
    return routes;
}

CResultDlg::CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows, QWidget* parent)
    : TemplateWindow(parent),
      dialogs_(dialogs),
      windows_(windows),
      rules_(results.rules),
      run_(FilesOfTable(results)),
      files_(CountedOnly(run_)),
      totals_(RunTotalsOf(files_)),
      extensions_(totals_.ByExtension(std::nullopt))
{
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildSizeable(res::kResultTemplate, res::kResultToolbar, kToolBarTips);

    list_ = controls_.Get<QTableView>(res::kResultList);
    list_->setToolTip(FromUtf8(kListTip));
    list_->setModel(&rows_);
    list_->setTextElideMode(Qt::ElideMiddle);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { OnSortBy(column); });
    connect(list_, &QTableView::doubleClicked, this, [this] { OnDblclkResultList(); });
    list_->installEventFilter(this);
    totalsRow_ = std::make_unique<TotalsRow>(*list_, totalsCells_);
    byExtensionButton_ = Get<QPushButton>(res::kByExtension);
    byExtensionButton_->setCheckable(true);
    // The list first, then the buttons in the order they stand.
    setTabOrder(list_, byExtensionButton_);
    setTabOrder(byExtensionButton_, Control(res::kPrint));
    setTabOrder(Control(res::kPrint), Control(res::kSave));
    setTabOrder(Control(res::kSave), Control(res::kIdOk));

    // The first layout puts the buttons by the bottom, as after a minimise.
    lastClientHeight_ = 0;
    ShowRows();
    setMinimumSize(MinimumClientSize() + QSize(0, height() - client_->height()));
}

CResultDlg::~CResultDlg() = default;

// The texts of the rows and of the totals row, and the widths the counts
// need. The rows keep their texts; a new order only reorders them.
void CResultDlg::ShowRows()
{
    std::vector<QString> cells;
    std::vector<QString> totals;
    QStringList headings;
    if (byExtension_) {
        headings = ExtensionHeadings();
        cells.reserve(extensions_.size() * 7);
        for (const ExtensionTotals& row : extensions_) AppendCells(cells, ExtensionCellsOf(row.extension, row.totals));
        AppendCells(totals, ExtensionCellsOf(res::LoadString(res::kTotalsRowString), totals_.All()));
    } else {
        headings = FileHeadings();
        cells.reserve(files_.size() * 6);
        for (const FileResult& file : files_) AppendCells(cells, ResultCellsOf(file.name, file.counted));
        AppendCells(totals, TotalsCells(res::LoadString(res::kTotalsRowString), totals_.All()));
    }
    const int columns = static_cast<int>(headings.size());
    // Qt elides a cell's text wider than the cell less its margins and the
    // grid line.
    const QFontMetrics metrics = list_->fontMetrics();
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 1;
    // A heading keeps a margin inside either edge of its section.
    const QHeaderView& header = *list_->horizontalHeader();
    const int headerMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    neededWidths_.assign(static_cast<std::size_t>(columns), 0);
    headingWidths_.assign(static_cast<std::size_t>(columns), 0);
    for (int c = 1; c < columns; ++c) {
        int widest = metrics.horizontalAdvance(totals[static_cast<std::size_t>(c)]);
        for (std::size_t at = static_cast<std::size_t>(c); at < cells.size(); at += static_cast<std::size_t>(columns)) {
            widest = std::max(widest, metrics.horizontalAdvance(cells[at]));
        }
        neededWidths_[static_cast<std::size_t>(c)] = widest + margins;
        headingWidths_[static_cast<std::size_t>(c)] = header.fontMetrics().horizontalAdvance(headings[c]) + headerMargins;
    }
    rows_.Reset(headings, std::move(cells));
    totalsCells_.Reset(std::move(headings), std::move(totals));
    ShowSortArrow();
    if (Sort().column >= 0) OnSortBy(-1);
    SetUpColumns();
}

// Fitted to the room the rows leave beside a vertical scroll bar, so that
// one never brings a horizontal bar with it. A count too wide for its tenth
// widens its column at the cost of the names', which give up their middle
// first (the details window shows a name whole).
void CResultDlg::SetUpColumns()
{
    int width = list_->maximumViewportSize().width();
    const int rowsHeight = rows_.rowCount() * list_->verticalHeader()->defaultSectionSize();
    if (rowsHeight > list_->maximumViewportSize().height()) {
        width -= list_->verticalScrollBar()->sizeHint().width();
    }
    const int columns = rows_.columnCount();
    // The heading of the sorted column has its arrow beside it, which the
    // styles make half as wide as the heading is high, with margins.
    const QHeaderView& header = *list_->horizontalHeader();
    const int arrow = header.sizeHint().height() / 2 +
                      2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int beyondTenths = 0;
    for (int i = 1; i < columns; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const int heading = headingWidths_[c] + (i == Sort().column ? arrow : 0);
        const int columnWidth = std::max({width / 10, neededWidths_[c], heading});
        beyondTenths += columnWidth - width / 10;
        list_->setColumnWidth(i, columnWidth);
    }
    // Half the list for the names beside five counts, less beside more.
    list_->setColumnWidth(0, std::max(width * (11 - columns) / 10 - beyondTenths, width / 5));
    totalsRow_->FollowColumns();
}

// A new column sorts its own way first, a second click the other way;
// -1 shows the rows again in the order kept.
void CResultDlg::OnSortBy(int column)
{
    if (column >= 0) Sort() = Sort().Clicked(column);
    rows_.SetOrder(byExtension_ ? ExtensionRowOrder(extensions_, Sort()) : FileRowOrder(files_, Sort()));
    ShowSortArrow();
    SetUpColumns();
}

void CResultDlg::ShowSortArrow()
{
    QHeaderView* header = list_->horizontalHeader();
    const ColumnSort sort = Sort();
    header->setSortIndicatorShown(sort.column >= 0);
    if (sort.column < 0) return;
    // Names rise, counts fall: the arrow shows which way the list goes.
    const bool rising = (sort.column == 0) != sort.reversed;
    header->setSortIndicator(sort.column, rising ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CResultDlg::OnSize(int cx, int cy)
{
    PlaceToolBar(*toolBar_, *client_);
    for (const ButtonColumn& button : kButtons) {
        QWidget* control = controls_.Control(button.id);
        const int top = lastClientHeight_ == 0 ? cy - ButtonsFromBottom() : control->y() + cy - lastClientHeight_;
        control->move(cx - Units().LayoutX(button.fromRight), top);
    }
    totalsRow_->Place(QRect(0, Units().LayoutY(kListTop), cx, cy - Units().LayoutY(kListBottomMargin)));
    lastClientHeight_ = cy;
    // As the list has always been, it starts again unchosen.
    list_->clearSelection();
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
    const int totalsHeight = totalsRow_->View().verticalHeader()->defaultSectionSize() + 2 * totalsRow_->View().frameWidth();
    const int height = std::max(toolBar_->sizeHint().height() + ButtonsFromBottom(),
                                Units().LayoutY(kListBottomMargin) + totalsHeight + 1);
    return {width, height};
}

std::vector<std::size_t> CResultDlg::ChosenRows() const
{
    std::vector<int> shown;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) shown.push_back(index.row());
    std::sort(shown.begin(), shown.end());
    std::vector<std::size_t> positions;
    positions.reserve(shown.size());
    for (const int row : shown) positions.push_back(rows_.PositionAt(row));
    return positions;
}

std::vector<std::size_t> CResultDlg::ShownFiles() const { return FileRowOrder(files_, fileSort_); }

void CResultDlg::OnSave()
{
    const auto path = dialogs_.ChooseSaveFile(ParseFilterList(kSaveFilters));
    if (!path) return;
    FileError error;
    bool saved = false;
    if (SplitPath(*path).extension == ".json") {
        // The whole run, in the list's order when it is sorted, as
        // ruvo-count --sort puts it.
        std::vector<FileResult> run = run_;
        if (fileSort_.column >= 0) {
            std::vector<FileResult> sorted;
            for (const std::size_t i : FileRowOrder(run_, fileSort_)) sorted.push_back(run_[i]);
            run = std::move(sorted);
        }
        saved = ReplaceFileContents(*path, RunJson(run, JapaneseReasons(), rules_), error);
    } else if (const auto kind = ReportKindForPath(*path)) {
        ReportTexts reports;
        for (const std::size_t i : ShownFiles()) AppendReportRow(reports, files_[i].name, files_[i].counted, *kind);
        saved = WriteReport(reports, *path, *kind, error);
    } else {
        dialogs_.ShowMessage(kSaveRefusedMessage, "");
        return;
    }
    if (!saved) dialogs_.ShowMessage(FailureMessage("保存できませんでした。", error), kSaveFailedCaption);
}

void CResultDlg::OnPrint()
{
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    std::vector<PrintedRow> rows;
    for (const std::size_t i : ShownFiles()) rows.push_back(ResultCellsOf(files_[i].name, files_[i].counted));
    if (!PrintResultRows(rows, *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "");
}

void CResultDlg::OnOK() { close(); }

void CResultDlg::OnDblclkResultList()
{
    // A row by extension has no details of its own.
    if (byExtension_) return;
    auto* details = new CDetailDlg(*list_, windows_, parentWidget());
    windows_.AddDetails(details);
    details->show();
}

void CResultDlg::OnByExtension()
{
    byExtension_ = !byExtension_;
    byExtensionButton_->setChecked(byExtension_);
    ShowRows();
}

void CResultDlg::OnCopy()
{
    const std::vector<std::size_t> chosen = ChosenRows();
    if (chosen.empty()) return;
    const std::string text = byExtension_ ? CopiedExtensionRows(extensions_, chosen) : CopiedFileRows(files_, chosen);
    QGuiApplication::clipboard()->setText(FromUtf8(text));
}

bool CResultDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a chosen row opens its details, as a double click does,
    // instead of reaching the default button; Ctrl+C copies the chosen
    // rows, not the one cell the list would.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list_->selectionModel()->hasSelection()) {
            OnDblclkResultList();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            OnCopy();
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
