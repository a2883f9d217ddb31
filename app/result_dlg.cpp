#include "app/result_dlg.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTime>
#include <QToolBar>

#include <algorithm>
#include <numeric>
#include <utility>


#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "commands/settings.h"
#include "engine/file_family.h"
#include "platform/file_error.h"
#include "platform/path_parts.h"
#include "platform/replace_file.h"
#include "resources/resource_ids.h"
#include "results/chart_data.h"
#include "results/json_writer.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_writer.h"
#include "results/result_list.h"
#include "ui/report_list.h"

namespace ruvo {

namespace {

constexpr int kFirstHeadingString = 102;
const std::vector<const char*> kToolBarTips = {"保存", "印刷"};
constexpr const char* kListTip = "ダブルクリックすると詳細画面が開きます";

constexpr ButtonColumn kButtons[] = {
    {res::kShowChart, 329}, {res::kByExtension, 258}, {res::kPrint, 181}, {res::kSave, 118}, {res::kIdOk, 56}};
// Each count column at least a tenth of the list.
constexpr int kCountShare = 10;

QString Text(int stringId) { return FromUtf8(res::LoadString(stringId)); }

QStringList FileHeadings()
{
    QStringList headings;
    for (int i = 0; i < 6; ++i) headings << Text(kFirstHeadingString + i);
    return headings;
}

// 拡張子 (言語・拡張子 under the standard rules) and ﾌｧｲﾙ数, then the
// counts' headings of the file list.
QStringList KindHeadings(CountingRules rules)
{
    QStringList headings = FileHeadings();
    headings[0] = Text(res::kFilesHeadingString);
    headings.insert(0, Text(rules == CountingRules::Standard ? res::kLanguageHeadingString
                                                             : res::kExtensionHeadingString));
    return headings;
}

std::string RootOf(const std::vector<FileResult>& run)
{
    std::vector<std::string> paths;
    paths.reserve(run.size());
    for (const FileResult& file : run) paths.push_back(file.path);
    return CommonFolder(paths);
}

// The files of the longest names, which hold the widest: measuring every
// name of thousands would take longer than showing them.
std::vector<std::size_t> LongestNames(const std::vector<FileResult>& files)
{
    constexpr std::size_t kMeasured = 64;
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto longer = [&files](std::size_t a, std::size_t b) { return files[a].name.size() > files[b].name.size(); };
    if (order.size() > kMeasured) {
        std::nth_element(order.begin(), order.begin() + kMeasured, order.end(), longer);
        order.resize(kMeasured);
    }
    return order;
}

// The window's keys, each with its menu item.
const std::pair<QKeySequence::StandardKey, int> kKeys[] = {{QKeySequence::Save, res::kSave},
                                                             {QKeySequence::Print, res::kPrint},
                                                             {QKeySequence::Copy, res::kCopyRows},
                                                             {QKeySequence::SelectAll, res::kSelectAll}};

// Of the screen, so that the frame and the desktop's panels stay in view.
constexpr int kScreenShare = 90;

template <class Cells>
void AppendCells(std::vector<QString>& out, const Cells& cells)
{
    for (const std::string& cell : cells) out.push_back(FromUtf8(cell));
}

}  // namespace

const CResultDlg::RouteTable& CResultDlg::Routes()
{
    static const RouteTable routes = {{res::kSave, &CResultDlg::OnSave},
                                      {res::kPrint, &CResultDlg::OnPrint},
                                      {res::kIdOk, &CResultDlg::OnOK},
                                      {res::kByExtension, &CResultDlg::OnByExtension},
                                      {res::kShowChart, &CResultDlg::OnShowChart},
                                      {res::kCopyRows, &CResultDlg::OnCopy},
                                      {res::kPrintPreview, &CResultDlg::OnPrintPreview},
                                      {res::kSelectAll, &CResultDlg::OnSelectAll}};
    return routes;
}

CResultDlg::CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows, QWidget* parent,
                       std::string settingsFile)
    : TemplateWindow(parent),
      dialogs_(dialogs),
      windows_(windows),
      rules_(results.rules),
      run_(FilesOfTable(results)),
      files_(CountedOnly(run_)),
      totals_(RunTotalsOf(files_)),
      kinds_(KindRowsOf(totals_, rules_)),
      root_(RootOf(run_)),
      settingsFile_(std::move(settingsFile)),
      layout_(kButtons)
{
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildSizeable(res::kResultTemplate, res::kResultToolbar, kToolBarTips);
    // Two of them can be told apart by the folder and the time.
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    setWindowTitle(Text(res::kResultsTitleString) + (root_.empty() ? QString() : " — " + FromUtf8(root_)) + " (" +
                   time + ")");
    for (const auto& [key, command] : kKeys) {
        new QShortcut(key, this, [this, command = command] { Dispatch(command); });
    }

    auto* view = controls_.Get<QTableView>(res::kResultList);
    view->setToolTip(FromUtf8(kListTip));
    list_ = new ReportList(*view, {[this](int column) { OnSortBy(column); }, [this] { OnDblclkResultList(); },
                                   [this] { OnCopy(); }});
    list_->AlignWordsAndNumbers(1);
    byExtensionButton_ = Get<QPushButton>(res::kByExtension);
    byExtensionButton_->setCheckable(true);
    auto* chartButton = Get<QPushButton>(res::kShowChart);
    chart_ = std::make_unique<ResultsChart>(*client_, *list_, *chartButton, CountChart(kinds_, files_, rules_));
    // The list first, then the buttons in the order they stand.
    setTabOrder(view, chartButton);
    setTabOrder(chartButton, byExtensionButton_);
    setTabOrder(byExtensionButton_, Control(res::kPrint));
    setTabOrder(Control(res::kPrint), Control(res::kSave));
    setTabOrder(Control(res::kSave), Control(res::kIdOk));

    ShowRows();
    FitMinimumSize();
    resize(OpeningSize());
}

QSize CResultDlg::OpeningSize() const
{
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen->availableGeometry().size() * kScreenShare / 100;
    if (const std::optional<KeptSize> kept = LoadResultsWindowSize(settingsFile_)) {
        return QSize(kept->width, kept->height).boundedTo(room).expandedTo(minimumSize());
    }
    // Every row, the widest name and the counts, as far as the screen goes.
    const QTableView& view = list_->View();
    const int rowsHeight = view.horizontalHeader()->sizeHint().height() +
                           list_->Rows().rowCount() * view.verticalHeader()->defaultSectionSize() + 2 * view.frameWidth();
    const QFontMetrics metrics(view.font());
    int namesWidth = 0;
    for (const std::size_t i : LongestNames(files_)) {
        namesWidth = std::max(namesWidth, metrics.horizontalAdvance(FromUtf8(files_[i].name)));
    }
    const int growth = std::max(0, namesWidth + 2 * metrics.averageCharWidth() - view.columnWidth(0));
    const QSize wanted(width() + growth, height() + std::max(0, rowsHeight - view.height()));
    return wanted.boundedTo(room).expandedTo(size());
}

CResultDlg::~CResultDlg() = default;

// The texts of the rows and of the totals row, in the order kept. The rows
// keep their texts; a new order only reorders them.
void CResultDlg::ShowRows()
{
    std::vector<QString> cells;
    std::vector<QString> totals;
    QStringList headings;
    if (byExtension_) {
        headings = KindHeadings(rules_);
        cells.reserve(kinds_.size() * 7);
        for (const KindRow& row : kinds_) AppendCells(cells, KindCellsOf(row));
        AppendCells(totals, ExtensionCellsOf(res::LoadString(res::kTotalsRowString), totals_.All()));
    } else {
        headings = FileHeadings();
        cells.reserve(files_.size() * 6);
        for (const FileResult& file : files_) AppendCells(cells, ResultCellsOf(file.name, file.counted));
        AppendCells(totals, TotalsCells(res::LoadString(res::kTotalsRowString), totals_.All()));
    }
    list_->Show(std::move(headings), std::move(cells), std::move(totals));
    ShowSortArrow();
    if (Sort().column >= 0) OnSortBy(-1);
    SetUpColumns();
}

void CResultDlg::SetUpColumns() { list_->FitColumns(kCountShare, Sort().column); }

// A new column sorts its own way first, a second click the other way;
// -1 shows the rows again in the order kept.
void CResultDlg::OnSortBy(int column)
{
    if (column >= 0) Sort() = Sort().Clicked(column);
    list_->SetOrder(byExtension_ ? KindRowOrder(kinds_, Sort()) : FileRowOrder(files_, Sort()));
    ShowSortArrow();
    SetUpColumns();
}

// Names rise, counts fall: the arrow shows which way the list goes.
void CResultDlg::ShowSortArrow() { list_->ShowSortArrow(Sort(), 1); }

void CResultDlg::OnSize(int cx, int cy)
{
    layout_.Place(cx, cy, *toolBar_, *client_, controls_, *list_, chart_->View());
    // As the list has always been, it starts again unchosen.
    list_->View().clearSelection();
    SetUpColumns();
    client_->update();
}

std::vector<std::size_t> CResultDlg::ShownFiles() const { return FileRowOrder(files_, fileSort_); }

void CResultDlg::OnSave()
{
    if (chart_->Shown()) {
        chart_->Save(dialogs_, SuggestedSaveName(root_, TodaysDate(), ".png"));
        return;
    }
    const auto path = dialogs_.ChooseSaveFile(ParseFilterList(kSaveFilters), SuggestedSaveName(root_, TodaysDate()));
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
        saved = ReplaceFileContents(*path, RunJson(run, JapaneseReasonTexts(), rules_), error);
    } else if (const auto kind = ReportKindForPath(*path)) {
        ReportTexts reports;
        for (const std::size_t i : ShownFiles()) AppendReportRow(reports, files_[i].name, files_[i].counted, *kind);
        saved = WriteReport(reports, *path, *kind, error);
    } else {
        dialogs_.ShowMessage(kSaveRefusedMessage, "");
        return;
    }
    if (!saved) dialogs_.ShowMessage(FailureMessage(kSaveFailedMessage, error), kSaveFailedCaption, MessageKind::Error);
}

// The files in the list's order, each by its path below the root, which
// tells apart files of one name, or whole when the list shows whole paths.
PrintedReport CResultDlg::ReportToPrint() const
{
    PrintedReport report;
    report.rows.reserve(files_.size());
    for (const std::size_t i : ShownFiles()) {
        const FileResult& file = files_[i];
        const std::string name = file.name == file.path ? file.path : std::string(PathBelow(root_, file.path));
        report.rows.push_back(ResultCellsOf(name, file.counted));
    }
    report.totals = TotalsCells(res::LoadString(res::kTotalsRowString), totals_.All());
    report.date = TodaysDate();
    return report;
}

void CResultDlg::OnPrint()
{
    if (chart_->Shown()) {
        chart_->Print(dialogs_);
        return;
    }
    std::unique_ptr<PrintSurface> surface = dialogs_.ChoosePrinter();
    if (!surface) return;
    if (!PrintResultRows(ReportToPrint(), *surface)) dialogs_.ShowMessage(kAttachErrorMessage, "", MessageKind::Error);
}

void CResultDlg::OnPrintPreview()
{
    const PrintedReport report = ReportToPrint();
    dialogs_.PreviewPrint([&report](PrintSurface& surface) { PrintResultRows(report, surface); });
}

void CResultDlg::OnOK() { close(); }

void CResultDlg::OnDblclkResultList()
{
    // A row by extension has no details of its own.
    if (byExtension_) return;
    const std::vector<std::size_t> chosen = list_->ChosenRows();
    std::optional<FileToShow> file;
    if (!chosen.empty()) file = FileToShow{files_[chosen.front()].path, rules_};
    auto* details =
        new CDetailDlg(list_->View(), windows_, parentWidget(), res::kDetailTemplate, kCountDetailBoxes, std::move(file));
    windows_.AddDetails(details);
    details->show();
}

// Shows the list, by extension or by file.
void CResultDlg::OnByExtension()
{
    if (chart_->Shown()) {
        chart_->Show(false);
        FitMinimumSize();
    }
    byExtension_ = !byExtension_;
    byExtensionButton_->setChecked(byExtension_);
    ShowRows();
}

void CResultDlg::OnShowChart()
{
    chart_->Show(!chart_->Shown());
    FitMinimumSize();
}

void CResultDlg::FitMinimumSize()
{
    layout_.FitMinimumSize(*this, *client_, *toolBar_, controls_, *list_, chart_->View());
}

void CResultDlg::OnCopy()
{
    const std::vector<std::size_t> chosen = list_->ChosenRows();
    if (chosen.empty()) return;
    const std::string text = byExtension_ ? CopiedKindRows(kinds_, chosen, rules_) : CopiedFileRows(files_, chosen);
    QGuiApplication::clipboard()->setText(FromUtf8(text));
}

void CResultDlg::OnSelectAll() { list_->View().selectAll(); }

void CResultDlg::done(int result)
{
    if (!settingsFile_.empty()) SaveResultsWindowSize(settingsFile_, {width(), height()});
    QDialog::done(result);
}

void CResultDlg::changeEvent(QEvent* event)
{
    // A minimised window has no client height to keep the buttons' place by.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) layout_.Minimised();
    QDialog::changeEvent(event);
}

}  // namespace ruvo
