#include "app/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QListWidget>
#include <QMenu>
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
#include "platform/path_parts.h"
#include "resources/resource_ids.h"
#include "ui/elided_path_delegate.h"

namespace ruvo {

namespace {

// Tool tips of the toolbar buttons, in their order.
const std::vector<const char*> kToolBarTips = {"開く", "実行", "結果表示", "比較", "クリア", "Ｒｕｖｏについて"};
constexpr const char* kFileListTip = "ダブルクリックするとファイルが開きます";
constexpr std::string_view kBusyMessage = "計算中のため、ファイルを加えられませんでした。";
constexpr std::string_view kBusyCaption = "ファイル選択";
constexpr std::string_view kBusyCompareMessage = "計算中のため、比較を始められませんでした。";
constexpr std::string_view kCompareOldTitle = "比較する旧フォルダーを選択して下さい。";
constexpr std::string_view kCompareNewTitle = "比較する新フォルダーを選択して下さい。";
constexpr std::string_view kNothingToCountMessage = "計算するファイルがありません。\n参照...でファイルかフォルダーを選んで下さい。";
constexpr std::string_view kCalculateCaption = "計算";
constexpr std::string_view kNoProgramMessage = "このファイルを開くプログラムが見つかりませんでした。";
constexpr std::string_view kOpenCaption = "ファイルを開く";

// Commands that start or change something, refused while a count runs.
constexpr int kChangingCommands[] = {res::kBrowse,  res::kCalculate, res::kClear,      res::kIdOk,
                                     res::kOptions, res::kCompare,   res::kRemoveFiles, res::kAddFiles};

// The keys of the window's commands, wherever the focus is in it.
struct CommandKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
};
constexpr CommandKey kCommandKeys[] = {
    {Qt::Key_O, Qt::ControlModifier, res::kBrowse},
    {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, res::kAddFiles},
    {Qt::Key_F5, Qt::NoModifier, res::kCalculate},
    {Qt::Key_Q, Qt::ControlModifier, res::kAppExit},
    {Qt::Key_F1, Qt::NoModifier, res::kManual},
    {Qt::Key_Delete, Qt::NoModifier, res::kRemoveFiles},
};

// Tab goes down the window as it is laid out: the list, then the buttons
// from the top.
constexpr int kTabOrder[] = {res::kFileList, res::kBrowse, res::kStopCount, res::kCalculate,
                             res::kClear,    res::kIdOk,   res::kIdCancel};

// The layout's distances, in the pixels of base units 6 x 12 (DialogUnits
// turns them into this window's). Tops of the buttons from the client
// bottom; "参照..." stays below the toolbar with the list.
struct ButtonRow {
    int id;
    int fromBottom;
};
constexpr ButtonRow kButtonRows[] = {{res::kStopCount, 153}, {res::kCalculate, 126}, {res::kClear, 99},
                                     {res::kIdOk, 72},        {res::kIdCancel, 45}};
constexpr int kListTop = 30;
// The buttons are wide enough for their mnemonics: the list keeps 12
// pixels clear of them.
constexpr int kListRightMargin = 72;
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
        {res::kStopCount, &CMainDlg::OnStopCount},
        {res::kAddFiles, &CMainDlg::OnAdd},
        {res::kOpenFile, &CMainDlg::OnOpenFile},
        {res::kOpenFolder, &CMainDlg::OnOpenFolder},
        {res::kCopyPaths, &CMainDlg::OnCopyPaths},
        {res::kRemoveFiles, &CMainDlg::OnRemoveFiles},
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
    fileListBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Long paths lose the middle of their folder, never the file name; the
    // whole path is the entry's tip. Nothing is left to scroll sideways to.
    fileListBox_->setItemDelegate(new ElidedPathDelegate(fileListBox_));
    fileListBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fileListMenu_ = BuildPopupMenu(*res::FindMenu(res::kFileListMenu), this, Dispatcher(), menuActions_);
    fileListBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fileListBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (ChosenRows().empty()) return;
        fileListMenu_->popup(fileListBox_->viewport()->mapToGlobal(at));
    });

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
    RestoreState();
    SetResultsEnabled(false);
    SetCommandEnabled(res::kStopCount, false);
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i) setTabOrder(Control(kTabOrder[i - 1]), Control(kTabOrder[i]));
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

void CMainDlg::RestoreState()
{
    const MainWindowState state = LoadMainWindowState(app_.SettingsFile());
    if (!state.lastFolder.empty()) selection_.SetLastFolder(state.lastFolder);
    if (!state.place) return;
    const QRect place(state.place->x, state.place->y, state.place->width, state.place->height);
    resize(place.size().expandedTo(minimumSize()));
    // A place on a screen no longer there would leave the window out of reach.
    if (QGuiApplication::screenAt(place.center()) != nullptr) move(place.topLeft());
}

void CMainDlg::KeepState()
{
    // By the frame's corner, where move() puts it again, and the client's size.
    QRect place = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    place.moveTopLeft(place.topLeft() - (geometry().topLeft() - pos()));
    SaveMainWindowState(app_.SettingsFile(),
                        {KeptPlace{place.x(), place.y(), place.width(), place.height()}, selection_.LastFolder()});
}

void CMainDlg::OnBrowse() { selection_.OnBrowse(); }

void CMainDlg::OnAdd() { selection_.OnAdd(); }

std::vector<int> CMainDlg::ChosenRows() const
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : fileListBox_->selectedItems()) {
        const int row = fileListBox_->row(item);
        if (row < files_->Count()) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CMainDlg::OnOpenFile() { OnDblclkFileList(); }

void CMainDlg::OnOpenFolder()
{
    const int index = fileListBox_->currentRow();
    if (index < 0 || index >= files_->Count()) return;
    const std::string folder = FolderOf(files_->paths[index]);
    if (!opener_.Open(folder)) dialogs_.ShowMessage(std::string(kNoProgramMessage) + "\n" + folder, kOpenCaption);
}

void CMainDlg::OnCopyPaths()
{
    QStringList paths;
    for (const int row : ChosenRows()) paths << FromUtf8(files_->paths[row]);
    if (!paths.isEmpty()) QGuiApplication::clipboard()->setText(paths.join('\n'));
}

void CMainDlg::OnRemoveFiles() { selection_.RemoveFiles(ChosenRows()); }

void CMainDlg::OnCalculate()
{
    if (files_->Count() == 0) {
        dialogs_.ShowMessage(kNothingToCountMessage, kCalculateCaption);
        return;
    }
    countRun_.Run(CountingRulesOf(app_.countingRules));
}

void CMainDlg::OnStopCount()
{
    if (countRun_.IsRunning()) {
        countRun_.Interrupt();
    } else {
        compareRun_.Stop();
    }
}

void CMainDlg::OnClear()
{
    ResetCountRun(*counts_, app_.Results());
    selection_.ResetFileSelection();
}

// Each Results command opens another results window.
void CMainDlg::OnOpenResults()
{
    if (files_->Count() == 0) return;
    ShowBesideNewest(new CResultDlg(app_.Results(), dialogs_, openWindows_, this, app_.SettingsFile()));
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
    CAboutDlg about(opener_, dialogs_, this);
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
        // Only what would change something can be chosen.
        for (QAction* action : trayMenu_->actions()) {
            if (action->data().toInt() == res::kTrayShow) action->setEnabled(hiddenInTray);
            if (action->data().toInt() == res::kTrayHide) action->setEnabled(!hiddenInTray);
        }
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
    // The names follow a new display mode at once.
    if (options.exec() == QDialog::Accepted) selection_.Relist();
}

void CMainDlg::OnDblclkFileList()
{
    if (Running()) return;
    const int index = fileListBox_->currentRow();
    if (index < 0 || index >= files_->Count()) return;
    // The list may show bare names; the table holds the path it stands for.
    const std::string& path = files_->paths[index];
    if (!opener_.Open(path)) dialogs_.ShowMessage(std::string(kNoProgramMessage) + "\n" + path, kOpenCaption);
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
    SetCommandEnabled(res::kStopCount, counting);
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
    KeepState();
    QDialog::done(result);
}

void CMainDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc never closes the main window; the close box and "終了" do. It
    // stops a count as "中止" does.
    if (event->key() == Qt::Key_Escape) {
        if (Running()) OnStopCount();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    for (const CommandKey& key : kCommandKeys) {
        if (event->key() == key.key && modifiers == key.modifiers) {
            Dispatch(key.command);
            event->accept();
            return;
        }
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

// A comparison's share done, without a text.
void CMainDlg::SetProgress(int position)
{
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(position);
}

void CMainDlg::SetFilesDone(int done, int total)
{
    progress_->setRange(0, total);
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setTextVisible(true);
    progress_->setValue(done);
}

void CMainDlg::EnableResults() { SetResultsEnabled(true); }

void CMainDlg::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CMainDlg::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void CMainDlg::ClearFileList() { fileListBox_->clear(); }

void CMainDlg::AppendToFileList(const std::string& displayName, const std::string& path)
{
    auto* item = new QListWidgetItem(FromUtf8(displayName), fileListBox_);
    item->setToolTip(FromUtf8(path));
}

void CMainDlg::ResetResultsAndProgress()
{
    SetResultsEnabled(false);
    SetProgress(0);
}

}  // namespace ruvo
