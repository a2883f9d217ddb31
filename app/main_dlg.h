#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/open_windows.h"
#include "app/tray_windows.h"
#include "commands/compare_run.h"
#include "commands/count_run.h"
#include "commands/dialogs.h"
#include "commands/file_opener.h"
#include "commands/selection_controller.h"
#include "engine/file_tables.h"
#include "ui/tray_host.h"
#include "ui/template_window.h"

class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace ruvo {

class CRuvoApp;

// The working screen: the selection, the count run and the commands that
// lead to the other windows.
class CMainDlg : public TemplateWindow<CMainDlg>, public CountRunWindow, public CompareRunWindow, public SelectionView {
public:
    CMainDlg(CRuvoApp& app, Dialogs& dialogs, FileOpener& opener, TrayHost& tray, QWidget* parent = nullptr);
    ~CMainDlg() override;

    static const RouteTable& Routes();

    void OnBrowse();
    void OnAdd();
    // The list's own commands, on its chosen entries.
    void OnOpenFile();
    void OnOpenFolder();
    void OnCopyPaths();
    void OnRemoveFiles();
    void OnCalculate();
    // Ends a running count, keeping what it counted, or a comparison.
    void OnStopCount();
    void OnClear();
    void OnOpenResults();
    void OnCancel();
    void OnOptions();
    void OnDblclkFileList();
    // Asks for the old and the new folder, then compares them.
    void OnCompare();
    // Compares two folders or two files in the background and opens the
    // comparison's window; refused, with a message, while a run is on.
    void Compare(const ComparedRoots& roots);
    void OnSize(int cx, int cy);
    void LoadSettings();
    void OnTrayShow();
    void OnTrayHide();
    void OnTrayNotify(TrayClick click);
    void HideToTray();
    void RestoreFromTray();
    void OnAppAbout();
    void OnManual();
    // Files and folders from the command line, a drop or a later start,
    // after what is listed; refused, with a message, while a count runs.
    void AddPaths(const std::vector<std::string>& paths);
    // A later start of the program: brings every window back to the front,
    // out of the tray too, and adds what the message names, or compares.
    void OnHandOver(const std::string& message);

    // True for a command that would start or change something while a count
    // or a comparison runs.
    bool Refuses(int command) const;

    bool hiddenInTray = false;  // while every window is hidden in the tray

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The close box, 終了 and the exit command all end here.
    void done(int result) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // CountRunWindow and SelectionView
    void ShowMessage(std::string_view text, std::string_view caption) override;
    void SetProgress(int position) override;
    void EnableResults() override;
    void SetFilesDone(int done, int total) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ClearFileList() override;
    void AppendToFileList(const std::string& displayName, const std::string& path) override;
    void ResetResultsAndProgress() override;
    void SetCounting(bool counting) override;
    void Post(std::function<void()> step) override;
    void ShowComparison(std::shared_ptr<const Comparison> comparison) override;

    bool Running() const { return countRun_.IsRunning() || compareRun_.IsRunning(); }
    // The chosen entries that stand for a listed file, top to bottom.
    std::vector<int> ChosenRows() const;
    // Shows a new results window, a step below the newest one.
    void ShowBesideNewest(QDialog* window);

    void SetResultsEnabled(bool enabled);
    void SetCommandEnabled(int command, bool enabled);
    QSize MinimumClientSize() const;
    void ComeToFront();
    // The place and the last folder from the last start, and back at the end.
    void RestoreState();
    void KeepState();

    CRuvoApp& app_;
    Dialogs& dialogs_;
    FileOpener& opener_;
    TrayHost& tray_;
    std::unique_ptr<FileList> files_;
    std::unique_ptr<FileCounts> counts_;
    QMenu* trayMenu_ = nullptr;
    QMenu* fileListMenu_ = nullptr;
    QListWidget* fileListBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* resultsButton_ = nullptr;
    int lastClientWidth_ = 0;
    int lastClientHeight_ = 0;
    bool resultsEnabledBeforeRun_ = false;
    SelectionController selection_;
    CountRun countRun_;
    CompareRun compareRun_;
    OpenWindows openWindows_;
    TrayWindows trayWindows_;
};

}  // namespace ruvo
