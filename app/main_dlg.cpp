#include "app/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/compare_dlg.h"
#include "app/hand_over_message.h"
#include "app/info_dlgs.h"
#include "app/option_dlg.h"
#include "app/result_dlg.h"
#include "app/ruvo_app.h"
#include "commands/folder_search.h"
#include "commands/settings.h"
#include "resources/resource_ids.h"

namespace ruvo {

namespace {

// Tool tips of the toolbar buttons, in their order.
const std::vector<const char*> kToolBarTips = {"開く", "実行", "結果表示", "比較", "クリア", "ヘルプ"};
constexpr const char* kFileListTip = "ダブルクリックするとファイルが開きます";
constexpr std::string_view kBusyMessage = "計算中のため、ファイルを加えられませんでした。";
constexpr std::string_view kBusyCaption = "ファイル選択";
constexpr std::string_view kBusyCompareMessage = "計算中のため、比較を始められませんでした。";
constexpr std::string_view kCompareOldTitle = "比較する旧フォルダーを選択して下さい。";
constexpr std::string_view kCompareNewTitle = "比較する新フォルダーを選択して下さい。";

// Commands that start or change something, refused while a count runs.
constexpr int kChangingCommands[] = {res::kBrowse, res::kCalculate, res::kClear, res::kIdOk, res::kOptions,
                                     res::kCompare};

// The layout's distances, in the pixels of base units 6 x 12 (DialogUnits
// turns them into this window's). Tops of the buttons from the client
// bottom; "参照..." stays below the toolbar with the list.
struct ButtonRow {
    int id;
    int fromBottom;
};
constexpr ButtonRow kButtonRows[] = {
    {res::kCalculate, 126}, {res::kClear, 99}, {res::kIdOk, 72}, {res::kIdCancel, 45}};
constexpr int kListTop = 30;
constexpr int kListRightMargin = 65;
constexpr int kListBottomMargin = 56;
constexpr int kProgressFromBottom = 23;
// The template's button column ends on the client's edge; this keeps it
// clear of the window frame.
constexpr int kRightMargin = 4;

}  // namespace

const CMainDlg::RouteTable& CMainDlg::Routes()
{
    static const RouteTable routes = {
        {res::kIdOk, &CMainDlg::OnOpenResults}, {res::kIdCancel, &CMainDlg::OnCancel},
        {res::kAppExit, &CMainDlg::OnCancel},  {res::kBrowse, &CMainDlg::OnBrowse},
        {res::kClear, &CMainDlg::OnClear},     {res::kCalculate, &CMainDlg::OnCalculate},
        {res::kOptions, &CMainDlg::OnOptions}, {res::kTrayShow, &CMainDlg::OnTrayShow},
        {res::kTrayHide, &CMainDlg::OnTrayHide}, {res::kManual, &CMainDlg::OnManual},
        {res::kAppAbout, &CMainDlg::OnAppAbout},
        {res::kCompare, &CMainDlg::OnCompare},
    };
    return routes;
}

CMainDlg::CMainDlg(CRuvoApp& app, Dialogs& dialogs, FileOpener& opener, TrayHost& tray, QWidget* parent)
    // An application window of its own, which taskbars list, not a dialog
    // owned by some hidden window.
    : TemplateWindow(parent, Qt::Window), app_(app), dialogs_(dialogs), opener_(opener), tray_(tray), files_(std::make_unique<FileList>()),
      counts_(std::make_unique<FileCounts>()),
      selection_(*files_, app.Results(), app.displayMode, app.browseMode, app.countingRules, app.exclusions,
                 dialogs, *this),
      countRun_(*files_, *counts_, app.Results(), *this), compareRun_(*this)
{
    app_.Results().resultCount = 0;
    BuildSizeable(res::kMainTemplate, res::kMainToolbar, kToolBarTips);
    fileListBox_ = controls_.Get<QListWidget>(res::kFileList);
    progress_ = controls_.Get<QProgressBar>(res::kProgress);
    resultsButton_ = controls_.Get<QPushButton>(res::kIdOk);
    fileListBox_->setToolTip(FromUtf8(kFileListTip));
    connect(fileListBox_, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkFileList(); });

    CommandActions trayActions;
    trayMenu_ = BuildPopupMenu(*res::FindMenu(res::kTrayMenu), this, Dispatcher(), trayActions);
    tray_.Add([this](TrayClick click) { OnTrayNotify(click); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr) trayWindows_.Activated(now->window());
    });

    LoadSettings();
    const int menuHeight = height() - client_->height();
    client_->resize(client_->width() + Units().LayoutX(kRightMargin), client_->height());
    resize(client_->width(), client_->height() + menuHeight);
    lastClientWidth_ = client_->width();
    lastClientHeight_ = client_->height();
    setMinimumSize(MinimumClientSize() + QSize(0, menuHeight));
    SetResultsEnabled(false);
    // Drops anywhere on the window land here; the list takes none itself.
    setAcceptDrops(true);
}

CMainDlg::~CMainDlg()
{
    openWindows_.CloseAll();
    tray_.Remove();
}

void CMainDlg::LoadSettings()
{
    const Settings settings = ruvo::LoadSettings(app_.SettingsFile());
    app_.displayMode = settings.displayMode;
    app_.browseMode = settings.browseMode;
    app_.countingRules = settings.countingRules;
    app_.exclusions = settings.exclusions;
    app_.countAs = settings.countAs;
    UseCountAs(CountAsOf(app_.countAs));
}

void CMainDlg::OnBrowse() { selection_.OnBrowse(); }

void CMainDlg::OnCalculate() { countRun_.Run(CountingRulesOf(app_.countingRules)); }

void CMainDlg::OnClear()
{
    ResetCountRun(*counts_, app_.Results());
    selection_.ResetFileSelection();
}

// Each Results command opens another results window.
void CMainDlg::OnOpenResults()
{
    if (files_->Count() == 0) return;
    ShowBesideNewest(new CResultDlg(app_.Results(), dialogs_, openWindows_, this));
}

void CMainDlg::OnCompare()
{
    const std::optional<std::string> oldRoot = dialogs_.ChooseFolder(kCompareOldTitle);
    if (!oldRoot) return;
    const std::optional<std::string> newRoot = dialogs_.ChooseFolder(kCompareNewTitle);
    if (!newRoot) return;
    Compare({*oldRoot, *newRoot});
}

void CMainDlg::Compare(const ComparedRoots& roots)
{
    if (Running()) {
        dialogs_.ShowMessage(kBusyCompareMessage, kBusyCaption);
        return;
    }
    // The two trees are searched as a folder is: the same rules and exclusions.
    compareRun_.Run(roots, FolderSearchOf(app_.exclusions, app_.countingRules));
}

void CMainDlg::ShowComparison(std::shared_ptr<const Comparison> comparison)
{
    ShowBesideNewest(new CCompareDlg(std::move(comparison), dialogs_, openWindows_, this));
}

void CMainDlg::ShowBesideNewest(QDialog* window)
{
    QWidget* newest = openWindows_.NewestResults();
    openWindows_.AddResults(window);
    if (newest != nullptr) {
        const QRect screen = newest->screen()->availableGeometry();
        window->move(CascadeBelow(newest->frameGeometry(), window->frameGeometry().size(), screen,
                                  style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    }
    connect(window, &QDialog::finished, this, [this] {
        raise();
        activateWindow();
    });
    window->show();
}

void CMainDlg::OnCancel()
{
    // The program ends with this window; so do the windows it opened and
    // the tray icon.
    openWindows_.CloseAll();
    tray_.Remove();
    done(QDialog::Rejected);
}

void CMainDlg::OnAppAbout()
{
    CAboutDlg about(opener_, this);
    about.exec();
}

void CMainDlg::OnManual()
{
    CManualDlg manual(this);
    manual.exec();
}

void CMainDlg::OnTrayShow()
{
    if (hiddenInTray) RestoreFromTray();
}

void CMainDlg::OnTrayHide()
{
    // Without a notification area a hidden program could not come back.
    if (!tray_.IsAvailable()) {
        showMinimized();
    } else if (!hiddenInTray) {
        HideToTray();
    }
}

void CMainDlg::OnTrayNotify(TrayClick click)
{
    if (click == TrayClick::Left) {
        activateWindow();
        if (hiddenInTray) {
            RestoreFromTray();
        } else {
            HideToTray();
        }
    } else if (click == TrayClick::Right) {
        activateWindow();
        tray_.PopUp(*trayMenu_);
    }
}

// Main window first, then every results window, then every details window.
void CMainDlg::HideToTray()
{
    std::vector<QWidget*> windows = {this};
    for (QWidget* window : openWindows_.Results()) windows.push_back(window);
    for (QWidget* window : openWindows_.Details()) windows.push_back(window);
    trayWindows_.HideAll(windows);
    hiddenInTray = true;
}

void CMainDlg::RestoreFromTray()
{
    trayWindows_.ShowAll();
    hiddenInTray = false;
}

void CMainDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // A window manager may minimise the main window with its modal dialog;
    // hidden, nothing could be clicked to bring them back.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(0, this, [this] { showNormal(); });
    } else if (!hiddenInTray && tray_.IsAvailable()) {
        HideToTray();
    }
}

void CMainDlg::OnOptions()
{
    COptionDlg options(app_, dialogs_, this);
    options.exec();
}

void CMainDlg::OnDblclkFileList()
{
    if (Running()) return;
    const int index = fileListBox_->currentRow();
    if (index < 0 || index >= files_->Count()) return;
    // The list may show bare names; the table holds the path it stands for.
    opener_.Open(files_->paths[index]);
}

void CMainDlg::OnSize(int cx, int cy)
{
    const int shift = cx - lastClientWidth_;
    for (const ButtonRow& row : kButtonRows) {
        QWidget* button = controls_.Control(row.id);
        button->move(button->x() + shift, cy - Units().LayoutY(row.fromBottom));
    }
    QWidget* browse = controls_.Control(res::kBrowse);
    browse->move(browse->x() + shift, Units().LayoutY(kListTop));
    fileListBox_->setGeometry(0, Units().LayoutY(kListTop), cx - Units().LayoutX(kListRightMargin),
                              cy - Units().LayoutY(kListBottomMargin));
    // Only as high as the band it is seen in, so its frame shows whole.
    progress_->setGeometry(0, cy - Units().LayoutY(kProgressFromBottom), cx, Units().LayoutY(kProgressFromBottom));
    PlaceToolBar(*toolBar_, *client_);
    lastClientWidth_ = cx;
    lastClientHeight_ = cy;
    client_->update();
}

// The smallest client whose controls neither overlap nor leave it: the
// toolbar whole, the list at least a pixel wide and high, the button
// column inside, and "計算" below "参照...".
QSize CMainDlg::MinimumClientSize() const
{
    const QWidget* browse = controls_.Control(res::kBrowse);
    const int buttonsFromRight = client_->width() - browse->x();
    const int width = std::max({toolBar_->sizeHint().width(), Units().LayoutX(kListRightMargin) + 1, buttonsFromRight});
    const int height = std::max(Units().LayoutY(kButtonRows[0].fromBottom) + Units().LayoutY(kListTop) + browse->height(),
                                Units().LayoutY(kListBottomMargin) + 1);
    return {width, height};
}

void CMainDlg::AddPaths(const std::vector<std::string>& paths)
{
    if (paths.empty()) return;
    if (Running()) {
        dialogs_.ShowMessage(kBusyMessage, kBusyCaption);
        return;
    }
    selection_.AddPaths(paths);
}

void CMainDlg::OnHandOver(const std::string& message)
{
    // Anyone of this login may write to the socket: only paths are taken.
    const std::optional<HandOver> handOver = DecodeHandOver(message);
    if (!handOver) return;
    ComeToFront();
    AddPaths(handOver->paths);
    if (handOver->compare) Compare(*handOver->compare);
}

void CMainDlg::ComeToFront()
{
    if (hiddenInTray) RestoreFromTray();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

namespace {

// The local files a drag carries, as the file system names them.
std::vector<std::string> DroppedPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr) return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

}  // namespace

void CMainDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!Running() && !DroppedPaths(event->mimeData()).empty()) event->acceptProposedAction();
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Running()) event->acceptProposedAction();
}

void CMainDlg::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = DroppedPaths(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // After the drop: a message box inside the drag would hold the file
    // manager that started it.
    QTimer::singleShot(0, this, [this, paths] { AddPaths(paths); });
}

bool CMainDlg::Refuses(int command) const
{
    return Running() && std::find(std::begin(kChangingCommands), std::end(kChangingCommands), command) !=
                                        std::end(kChangingCommands);
}

void CMainDlg::SetCounting(bool counting)
{
    if (counting) resultsEnabledBeforeRun_ = resultsButton_->isEnabled();
    for (const int command : kChangingCommands) SetCommandEnabled(command, !counting);
    if (!counting) SetResultsEnabled(resultsEnabledBeforeRun_);
}

// The command's button, menu items and toolbar button alike.
void CMainDlg::SetCommandEnabled(int command, bool enabled)
{
    if (QWidget* button = Control(command)) button->setEnabled(enabled);
    const auto [first, last] = menuActions_.equal_range(command);
    for (auto it = first; it != last; ++it) it->second->setEnabled(enabled);
    for (QAction* button : toolBar_->actions()) {
        if (button->data().toInt() == command) button->setEnabled(enabled);
    }
}

void CMainDlg::Post(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void CMainDlg::done(int result)
{
    // Workers stop at their next file; nothing of the run is left behind.
    countRun_.Stop();
    compareRun_.Stop();
    QDialog::done(result);
}

void CMainDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc never closes the main window; the close box and "終了" do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMainDlg::SetResultsEnabled(bool enabled)
{
    resultsButton_->setEnabled(enabled);
    // The menu item follows the button; the toolbar's Results button stays.
    const auto [first, last] = menuActions_.equal_range(res::kIdOk);
    for (auto it = first; it != last; ++it) it->second->setEnabled(enabled);
}

void CMainDlg::ShowMessage(std::string_view text, std::string_view caption) { dialogs_.ShowMessage(text, caption); }

void CMainDlg::SetProgress(int position) { progress_->setValue(position); }

void CMainDlg::EnableResults() { SetResultsEnabled(true); }

void CMainDlg::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CMainDlg::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void CMainDlg::ClearFileList() { fileListBox_->clear(); }

void CMainDlg::AppendToFileList(const std::string& displayName)
{
    fileListBox_->addItem(FromUtf8(displayName));
}

void CMainDlg::ResetResultsAndProgress()
{
    SetResultsEnabled(false);
    progress_->setValue(0);
}

}  // namespace ruvo
