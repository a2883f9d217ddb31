/*
 * Drives the main window through its commands, keys and signals, then checks the list, the
 * results, the messages and the settings file. Typically Open starts the window, dialogs_ is given
 * its answer, a browse command fills the list, and Calculate runs the count to its end before
 * app_.Results() is read. Answers and modal callbacks must be set before the command that uses
 * them. Tests that look at a running count dispatch the calculate command themselves and decide
 * when the event loop turns. The fixture's dialogs_ and opener_ keep what was asked, told and
 * opened, in order.
 */
#include "app/main_dlg.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "app/result_dlg.h"
#include "commands/count_run.h"
#include "platform/file_error.h"
#include "engine/count_as.h"
#include "engine/file_counter.h"
#include "resources/resource_ids.h"
#include "tests/app/main_window_fixture.h"
#include "ui/elided_path_delegate.h"
#include "tests/support/window_parts.h"
#include "tests/support/layout_faults.h"

namespace ruvo {
namespace {

using test::MainWindowTest;
using test::WhenModalOpens;

// Here hyoji=1 lists bare file names and sansyo=1 makes browse ask for a folder. Without settings
// both are 0: full paths are listed and browse asks for files.
constexpr const char* kFolderMode = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n";

// Whether the menu bar has items for `command`, all of them enabled.
bool MenuItemsEnabled(const QWidget& window, int command)
{
    // Kept apart from enabled, which starts as true: a command with no menu item at all would
    // otherwise pass as enabled.
    bool found = false;
    bool enabled = true;
    for (const QAction* item : test::MenuBarItemsOf(window)) {
        if (item->data().toInt() != command) continue;
        found = true;
        enabled = enabled && item->isEnabled();
    }
    return found && enabled;
}

// Gives the first action that carries the command, or null when there is none, so callers that are
// not sure of it check first.
QAction* ToolBarAction(const CMainDlg& window, int command)
{
    for (QAction* action : test::ToolBarOf(window)->actions()) {
        if (action->data().toInt() == command) return action;
    }
    return nullptr;
}

TEST_F(MainWindowTest, EveryCommandOfTheWindowHasAHandler)
{
    Open();
    // The window's own buttons come first; the menu bar, the toolbar and the tray menu add theirs
    // below. A command may be gathered more than once, which does no harm.
    std::vector<int> commands = {res::kIdOk, res::kIdCancel, res::kBrowse, res::kClear, res::kCalculate};
    for (const QAction* item : test::MenuBarItemsOf(*window_)) commands.push_back(item->data().toInt());
    for (QAction* action : test::ToolBarOf(*window_)->actions()) commands.push_back(action->data().toInt());
    for (QAction* action : test::MenuOf(*window_, res::kTrayMenu)->actions()) {
        // A separator carries no command, so its data would be looked up as 0.
        if (!action->isSeparator()) commands.push_back(action->data().toInt());
    }
    // A command without a route would be refused by Dispatch, as 4242 is in the next test, and its
    // item would do nothing.
    for (int command : commands) EXPECT_EQ(CMainDlg::Routes().count(command), 1u) << command;
    // The loop above can't notice an item that is gone from a menu; the fixed sizes can.
    EXPECT_EQ(test::MenuOf(*window_, res::kTrayMenu)->actions().size(), 6);  // with the separator before 終了
    EXPECT_EQ(test::ToolBarOf(*window_)->actions().size(), 6);
}

TEST_F(MainWindowTest, DispatchReachesTheHandlers)
{
    Open();
    dialogs_.AnswerCancel();
    // The question is cancelled, yet Dispatch gives true: the result tells that a handler took the
    // command, not that it changed something.
    EXPECT_TRUE(window_->Dispatch(res::kBrowse));
    EXPECT_EQ(dialogs_.FileQuestions().size(), 1u);

    QString optionsTitle;
    WhenModalOpens([&](QWidget* modal) {
        optionsTitle = modal->windowTitle();
        modal->close();
    });
    EXPECT_TRUE(window_->Dispatch(res::kOptions));
    EXPECT_EQ(optionsTitle, QString::fromUtf8("オプション設定"));

    // A number without a route is the case that gives false.
    EXPECT_FALSE(window_->Dispatch(4242));
    for (int exit : {res::kIdCancel, res::kAppExit}) {
        // The first exit command hides the window, so it is shown again for the second to have
        // something to close.
        window_->show();
        EXPECT_TRUE(window_->Dispatch(exit));
        EXPECT_FALSE(window_->isVisible());
    }
}

TEST_F(MainWindowTest, EscDoesNotCloseTheWindow)
{
    Open();
    // The same key stops a running count, as a later test shows; with no count running it must
    // leave the window as it is.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &escape);
    EXPECT_TRUE(window_->isVisible());
}

// The window's distances are pixels at base units 6 x 12: with those units a
// client height of 400 puts the buttons at 274, 301, 328 and 355, the list
// 344 high from y 30 and the progress bar at 377. Any other font scales them.
TEST_F(MainWindowTest, LayoutFollowsTheClientSize)
{
    Open();
    // Expected positions are worked out from the font the client really has, so the test holds on
    // machines with different fonts.
    const DialogUnits u(test::ClientOf(*window_)->font());
    // A precondition: the distances below are right only while the template has its own width, so
    // the test ends here if it was widened.
    ASSERT_EQ(test::ControlOf(*window_, res::kBrowse)->width(), u.X(40)) << "the template was widened";
    // resize() takes the size of the whole window while the layout goes by the client, so the menu
    // bar's share has to be added back.
    const int menuHeight = window_->height() - test::ClientOf(*window_)->height();
    const int startWidth = test::ClientOf(*window_)->width();
    const int browseLeft = test::ControlOf(*window_, res::kBrowse)->x();
    // Scales the reference height with the font: a vertical base unit of 12 gives 400, one of 18
    // gives 600.
    const int height = 400 * u.BaseY() / 12;
    window_->resize(startWidth + 100, height + menuHeight);
    // Lets the resize reach the layout before positions are read.
    QApplication::processEvents();
    ASSERT_EQ(test::ClientOf(*window_)->height(), height);

    struct Expected {
        int id;
        int top;
    };
    // Controls at the bottom are held by their distance to the lower edge. The calculate button is
    // 400 - 274 = 126 above it at base units 6 x 12, so a client 500 high would put it at 374.
    // Browse alone is held from the top.
    for (const Expected& e : {Expected{res::kCalculate, height - u.LayoutY(400 - 274)},
                              {res::kClear, height - u.LayoutY(400 - 301)},
                              {res::kIdOk, height - u.LayoutY(400 - 328)},
                              {res::kIdCancel, height - u.LayoutY(400 - 355)},
                              {res::kBrowse, u.LayoutY(30)}}) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(test::ControlOf(*window_, e.id)->y(), e.top);
        // The client grew by 100, and the five buttons share one left edge, so browse's old
        // position serves for them all.
        EXPECT_EQ(test::ControlOf(*window_, e.id)->x(), browseLeft + 100);  // buttons keep their distance to the right edge
    }
    const QRect list = test::ControlOf(*window_, res::kFileList)->geometry();
    // The list takes the width left of a 72-wide button column. Its height leaves 400 - 344 = 56
    // of the client free, 30 above it and 26 below.
    EXPECT_EQ(list, QRect(0, u.LayoutY(30), startWidth + 100 - u.LayoutX(72), height - u.LayoutY(400 - 344)));
    EXPECT_EQ(test::ControlOf(*window_, res::kProgress)->y(), height - u.LayoutY(400 - 377));
    EXPECT_EQ(test::ToolBarOf(*window_)->width(), startWidth + 100);
    // The button column stands clear of the right edge.
    EXPECT_LT(test::ControlOf(*window_, res::kBrowse)->geometry().right(), startWidth + 100 - 1);
}

// Gives an empty string when nothing is wrong, otherwise a text naming the faults. The toolbar is
// compared with its size hint, since a narrower one can't show all its buttons.
QString MainLayoutFaults(CMainDlg& window)
{
    QString faults = test::LayoutFaults(*test::ClientOf(window));
    if (test::ToolBarOf(window)->width() < test::ToolBarOf(window)->sizeHint().width()) faults += "toolbar cut; ";
    return faults;
}

TEST_F(MainWindowTest, AtItsSmallestSizeNoControlOverlapsOrLeaves)
{
    Open();
    EXPECT_EQ(MainLayoutFaults(*window_), QString());
    // Qt holds a resize to the window's minimum size, so asking for 1 x 1 gives the smallest
    // window allowed.
    window_->resize(1, 1);
    QApplication::processEvents();
    const QSize smallest = test::ClientOf(*window_)->size();
    EXPECT_EQ(window_->size(), window_->minimumSize());
    EXPECT_EQ(MainLayoutFaults(*window_), QString());
    // Any smaller and something would.
    for (const QSize smaller : {smallest - QSize(1, 0), smallest - QSize(0, 1)}) {
        // Resizes the client alone, because the window would refuse to go below its minimum.
        // Taking one pixel off each direction in turn shows that neither the minimum width nor the
        // minimum height is larger than needed.
        test::ClientOf(*window_)->resize(smaller);
        EXPECT_NE(MainLayoutFaults(*window_), QString()) << smaller.width() << "x" << smaller.height();
    }
}

TEST_F(MainWindowTest, FolderCountMatchesTheCommandLineCounts)
{
    Open(kFolderMode);
    dialogs_.AnswerFolder(RUVO_EXAMPLES_DIR);
    window_->Dispatch(res::kBrowse);
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    // An empty list would let the loop below pass without comparing a single file.
    ASSERT_GT(list->count(), 0);
    // Files are listed but not yet counted, so there are no results to open.
    EXPECT_FALSE(test::ControlOf(*window_, res::kIdOk)->isEnabled());

    Calculate();
    EXPECT_TRUE(dialogs_.Messages().empty());
    const ResultTable& results = app_.Results();
    ASSERT_EQ(results.resultCount, list->count());
    // A counter used directly on each path gives the reference; the window's run must come to the
    // same numbers.
    FileCounter counter;
    for (int r = 0; r < results.resultCount; ++r) {
        const std::string& path = results.rows[r].fullPath;
        SCOPED_TRACE(path);
        FileCounts counts;
        FileError error;
        ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted);
        const ResultRow& row = results.rows[r];
        // Row r belongs to list entry r: results keep the order of the list, whatever order the
        // files were finished in.
        EXPECT_EQ(row.resultName, list->item(r)->text().toStdString());
        EXPECT_EQ(row.sourceLines, counts.sourceLines);
        EXPECT_EQ(row.commentLines, counts.commentLines);
        EXPECT_EQ(row.blankLines, counts.blankLines);
        EXPECT_EQ(row.totalLines, counts.totalLines);
    }
    const auto* progress = static_cast<QProgressBar*>(test::ControlOf(*window_, res::kProgress));
    EXPECT_TRUE(progress->isTextVisible());
    // At the end the bar reads the number done over the number listed, so 12 files would give "12
    // / 12".
    EXPECT_EQ(progress->text(), QString::number(list->count()) + " / " + QString::number(list->count()));
    EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
    EXPECT_TRUE(MenuItemsEnabled(*window_, res::kIdOk));
}

TEST_F(MainWindowTest, ResultsCommandFollowsSelectionAndCount)
{
    Open();
    QAction* toolbarResults = ToolBarAction(*window_, res::kIdOk);
    ASSERT_NE(toolbarResults, nullptr);
    // Button, menu items and toolbar action, in that order. The first two follow the count; the
    // toolbar's stays enabled in all three states compared here.
    auto state = [&] {
        return std::make_tuple(test::ControlOf(*window_, res::kIdOk)->isEnabled(), MenuItemsEnabled(*window_, res::kIdOk),
                               toolbarResults->isEnabled());
    };
    EXPECT_EQ(state(), std::make_tuple(false, false, true));
    const std::string file = temp_.Write("a.c", "int a;\n");
    dialogs_.AnswerFiles({file});
    window_->Dispatch(res::kBrowse);
    Calculate();
    EXPECT_EQ(state(), std::make_tuple(true, true, true));
    // Clearing has to undo everything the count left: the list, the results, the progress and the
    // enabled state.
    window_->Dispatch(res::kClear);
    EXPECT_EQ(state(), std::make_tuple(false, false, true));
    EXPECT_EQ(static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList))->count(), 0);
    EXPECT_TRUE(test::ListedTexts(*window_, res::kFileList).empty());
    EXPECT_EQ(app_.Results().resultCount, 0);
    // Read although the count is 0: the row itself has to be emptied, not just left out of the
    // total.
    EXPECT_EQ(app_.Results().rows[0].fullPath, "");
    EXPECT_EQ(static_cast<QProgressBar*>(test::ControlOf(*window_, res::kProgress))->value(), 0);
}

// Many small files, chosen through the file dialog.
std::vector<std::string> ManyFiles(const test::TempFolder& folder, int count)
{
    std::vector<std::string> paths;
    // Gives f0.c, f1.c and so on, in the order written, each with one line that holds both code
    // and a comment.
    for (int i = 0; i < count; ++i) paths.push_back(folder.Write("f" + std::to_string(i) + ".c", "int a; // a\n"));
    return paths;
}

TEST_F(MainWindowTest, CommandsThatWouldChangeARunningCountAreRefusedNotQueued)
{
    Open();
    dialogs_.AnswerFiles(ManyFiles(temp_, 300));
    window_->Dispatch(res::kBrowse);
    // Dispatch starts the run and returns while it is under way; the test sits on the window's
    // thread and decides when events are handled.
    window_->Dispatch(res::kCalculate);
    // Until the window's thread takes results the run cannot have ended.
    EXPECT_FALSE(test::ControlOf(*window_, res::kCalculate)->isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // The way a user would try it, next to the direct Dispatch calls below; neither may touch the
    // list.
    static_cast<QPushButton*>(test::ControlOf(*window_, res::kClear))->click();
    for (const int command : {res::kClear, res::kBrowse, res::kCalculate, res::kIdOk, res::kOptions}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(window_->Dispatch(command));  // taken, and dropped
        for (const QAction* action : test::ActionsOf(*window_, command)) EXPECT_FALSE(action->isEnabled());
    }
    // The checks come after the run has ended, because a command that had been queued would take
    // effect only once events are handled.
    WaitForTheCount();
    // No file question was asked, nothing was cleared, nothing opened.
    EXPECT_EQ(dialogs_.FileQuestions().size(), 1u);
    EXPECT_EQ(app_.Results().resultCount, 300);
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList).size(), 300u);
    EXPECT_TRUE(test::OwnedWindows<CResultDlg>(*window_).empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
    // The clear command was disabled during the run and must be usable again after it.
    for (const QAction* action : test::ActionsOf(*window_, res::kClear)) EXPECT_TRUE(action->isEnabled());
}

TEST_F(MainWindowTest, ClosingDuringACountStopsItCleanly)
{
    Open();
    dialogs_.AnswerFiles(ManyFiles(temp_, 2000));
    window_->Dispatch(res::kBrowse);
    window_->Dispatch(res::kCalculate);
    // Sent straight after the start, with no turn of the event loop by the test in between, so the
    // workers still have files left.
    window_->Dispatch(res::kIdCancel);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Taken right after the close, as the value that nothing arriving later may change.
    const int taken = app_.Results().resultCount;
    EXPECT_LT(taken, 2000);
    // Calls the workers posted before they stopped find the run over.
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // A result still accepted from the finished run would raise the number above the one noted at
    // the close.
    EXPECT_EQ(app_.Results().resultCount, taken);
}

// 中止 and Esc stop a count where it is: what it took stays and can be seen.
TEST_F(MainWindowTest, StopEndsACountAndKeepsWhatItCounted)
{
    // Both ways of stopping go through the same checks: a click on the button and an Esc key sent
    // to the window.
    const std::vector<std::pair<const char*, std::function<void(CMainDlg&)>>> ways = {
        {"中止", [](CMainDlg& window) { test::ControlOf<QPushButton>(window, res::kStopCount)->click(); }},
        {"Esc",
         [](CMainDlg& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&window, &escape);
         }},
    };
    Open();
    // A long file early holds the run at it while the rest are counted: HTML,
    // which the plain line-by-line counter reads. A run that still ends
    // before the stop reaches it (a busy machine) is tried with a longer one.
    std::vector<std::string> files = ManyFiles(temp_, 40);
    // Keeps a place at index 10 for the long file, whose path is filled in at each try. With the
    // 40 small ones the list has 41 entries.
    files.insert(files.begin() + 10, "");
    // Writes the same file again at each size, using whole lines of 9 bytes, so the text may end
    // up to 8 bytes over the size asked for.
    const auto longFile = [this](std::size_t size) {
        std::string text;
        text.reserve(size);
        while (text.size() < size) text += "<p>x</p>\n";
        return temp_.Write("long.html", text);
    };
    auto* progress = test::ControlOf<QProgressBar>(*window_, res::kProgress);
    auto* stop = test::ControlOf<QPushButton>(*window_, res::kStopCount);
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        // 41 stands for a run that was not stopped in time, so the loop below is entered at least
        // once.
        int taken = 41;
        // Tries 8, 16, 32 and 64 MiB, and ends as soon as a run was stopped with fewer than 41
        // results.
        for (std::size_t size = std::size_t{8} << 20; taken == 41 && size <= (std::size_t{64} << 20); size *= 2) {
            files[10] = longFile(size);
            dialogs_.AnswerFiles(files);
            // Browse replaces the list instead of adding to it, so each try starts from the same
            // 41 files.
            window_->Dispatch(res::kBrowse);
            // Stop can be used only while a count runs: disabled before the start, enabled after
            // it, disabled again once stopped.
            EXPECT_FALSE(stop->isEnabled());
            window_->Dispatch(res::kCalculate);
            EXPECT_TRUE(stop->isEnabled());
            while (progress->value() == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            // The wait above saw the progress leave 0, so something has been counted by now and
            // the stop has results to keep.
            press(*window_);
            // Read with no events handled since the press: the stop takes effect at once and does
            // not wait for the workers' posted calls.
            taken = app_.Results().resultCount;
        }
        EXPECT_GT(taken, 0);
        EXPECT_LT(taken, 41) << "the count was over before it could be stopped";
        EXPECT_TRUE(test::ControlOf(*window_, res::kCalculate)->isEnabled());
        EXPECT_FALSE(stop->isEnabled());
        EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
        // The bar stays where the run was stopped; a stop after 10 files leaves "10 / 41".
        EXPECT_EQ(progress->text(), QString::number(taken) + " / 41");
        EXPECT_TRUE(window_->isVisible());
        // Gives calls posted by the workers before the stop time to arrive; none may add a result.
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(app_.Results().resultCount, taken);
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// Each command that finds nothing to do says so.
TEST_F(MainWindowTest, CommandsWithNothingToDoSaySo)
{
    Open(kFolderMode);
    window_->Dispatch(res::kCalculate);
    // dialogs_ keeps its messages for the whole test, so the size grows by one with each refusal
    // and the last index is the newest.
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find("計算するファイルがありません。"), std::string::npos);

    // The folder is not empty, but the text file in it is not one that can be counted, so the
    // search finds nothing.
    temp_.Write("empty/notes.txt", "text\n");
    dialogs_.AnswerFolder(temp_.Path() + "/empty");
    window_->Dispatch(res::kBrowse);
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[1].text, std::string(kNoCountableFileMessage) + "\n" + temp_.Path() + "/empty");

    const std::string file = temp_.Write("src/a.c", "a;\n");
    dialogs_.AnswerFolder(temp_.Path() + "/src");
    window_->Dispatch(res::kBrowse);
    // Makes the opener report failure, which is the third case: a listed file that nothing would
    // open.
    opener_.opensFiles = false;
    auto* list = test::ControlOf<QListWidget>(*window_, res::kFileList);
    list->setCurrentRow(0);
    // Emits the list's signal itself, so no mouse position has to be worked out.
    emit list->itemDoubleClicked(list->item(0));
    ASSERT_EQ(dialogs_.Messages().size(), 3u);
    // The line break before the path shows that it stands on a line of its own.
    EXPECT_NE(dialogs_.Messages()[2].text.find("\n" + file), std::string::npos);
}

TEST_F(MainWindowTest, EachResultsCommandOpensAnotherWindowAndExitClosesThemAll)
{
    Open();
    window_->Dispatch(res::kIdOk);  // nothing chosen: nothing opens
    EXPECT_TRUE(test::OwnedWindows<CResultDlg>(*window_).empty());

    dialogs_.AnswerFiles({temp_.Write("a.c", "int a; // a\n")});
    window_->Dispatch(res::kBrowse);
    // Before any count the toolbar's Results button still opens a window.
    ToolBarAction(*window_, res::kIdOk)->trigger();
    Calculate();
    window_->Dispatch(res::kIdOk);
    const std::vector<CResultDlg*> opened = test::OwnedWindows<CResultDlg>(*window_);
    // One window comes from the toolbar before the count and one from the command after it: each
    // request opens a new window instead of raising the first.
    ASSERT_EQ(opened.size(), 2u);
    // The first window was opened before the count and still has no rows after it, so a window
    // shows the results as they were when it opened.
    EXPECT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*opened[0], res::kResultList)), 0);
    EXPECT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*opened[1], res::kResultList)), 1);

    window_->Dispatch(res::kIdCancel);
    // Objects given to deleteLater are deleted only when this event is handled; without sending it
    // the closed windows might still be found.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::OwnedWindows<CResultDlg>(*window_).empty());
}

// Whatever can be read is counted and can be seen; what could not is named
// in one message at the end, chosen files and a folder's alike.
TEST_F(MainWindowTest, UnreadableAndRejectedFilesAreNamedOnceAndTheRestCounted)
{
    Open();
    const std::string text = temp_.Write("notes.txt", "hello\n");
    const std::string counted = temp_.Write("b.c", "b;\n");
    const std::string missing = temp_.Path() + "/missing.c";
    const std::string last = temp_.Write("z.c", "z;\n");
    // Rejected and readable files alternate, so the count has to go on after each kind of failure.
    dialogs_.AnswerFiles({text, counted, missing, last});
    window_->Dispatch(res::kBrowse);
    Calculate();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const std::string& message = dialogs_.Messages()[0].text;
    // rfind with position 0 looks at the start only, so this checks how the message begins.
    EXPECT_EQ(message.rfind("2 個のファイルを計算しました。次の 2 個は計算しませんでした。", 0), 0u) << message;
    EXPECT_NE(message.find("\n" + text + "\n理由: "), std::string::npos);
    // The reason given is that of the system error for a file that doesn't exist, which shows that
    // the cause is passed on and not replaced by a general text.
    EXPECT_NE(message.find("\n" + missing + "\n理由: " + ErrorReason(ENOENT)), std::string::npos);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kReadErrorCaption);
    // Files that were not counted leave no empty rows: b.c and z.c, second and fourth in the list,
    // become rows 0 and 1.
    ASSERT_EQ(app_.Results().resultCount, 2);
    EXPECT_EQ(app_.Results().rows[0].resultName, counted);
    EXPECT_EQ(app_.Results().rows[1].resultName, last);
    EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
    // The busy cursor must be gone after a run with failures as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, AFileGoneFromAFolderIsNamedAndTheRestCounted)
{
    Open(kFolderMode);
    temp_.Write("src/a.c", "a;\n");
    const std::string gone = temp_.Write("src/b.c", "b;\n");
    temp_.Write("src/c.c", "c;\n");
    dialogs_.AnswerFolder(temp_.Path() + "/src");
    window_->Dispatch(res::kBrowse);
    ASSERT_EQ(test::ListedTexts(*window_, res::kFileList).size(), 3u);
    // Removed between the search and the count, so the file is listed but can no longer be read.
    std::filesystem::remove(gone);
    Calculate();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find("\n" + gone + "\n"), std::string::npos);
    EXPECT_EQ(app_.Results().resultCount, 2);
    EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
    window_->Dispatch(res::kIdOk);
    ASSERT_EQ(test::OwnedWindows<CResultDlg>(*window_).size(), 1u);
    // The window opened afterwards shows the two files that were counted, without a row for the
    // missing one.
    EXPECT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*test::OwnedWindows<CResultDlg>(*window_)[0], res::kResultList)),
              2);
}

TEST_F(MainWindowTest, DoubleClickOpensTheListedFilesPath)
{
    // The two modes are independent: bare names in the list, yet browse asks for files and not for
    // a folder.
    Open("[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n");
    auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    // With an empty list there is no current entry, and the handler must give up without opening
    // anything.
    window_->OnDblclkFileList();  // empty list: nothing
    EXPECT_TRUE(opener_.opened.empty());

    // Neither file has to exist, as nothing reads them here. The backslash belongs to a folder's
    // name and has to reach the opener unchanged.
    dialogs_.AnswerFiles({"/src/dir\\name/a.c", "/src/b.c"});
    window_->Dispatch(res::kBrowse);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("a.c"));
    list->setCurrentRow(0);
    emit list->itemDoubleClicked(list->item(0));
    // The entry shows only a.c, but what is opened is the full path behind it.
    EXPECT_EQ(opener_.opened, (std::vector<std::string>{"/src/dir\\name/a.c"}));
}

// Presses `key` on `widget` as a user would, then lets the modifiers go.
void Press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &down);
    // A press of a key the window has no use for, sent without modifiers, so that Ctrl or Shift
    // from the first event doesn't linger for what follows.
    QKeyEvent alone(QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier);
    QApplication::sendEvent(&widget, &alone);
}

// 追加... combines two folders; the list's entries are chosen several at a
// time and its context menu and Delete act on them.
TEST_F(MainWindowTest, TheListCanBeAddedToAndEdited)
{
    Open(kFolderMode);
    const std::string a = temp_.Write("one/a.c", "a;\n");
    const std::string b = temp_.Write("one/b.c", "b;\n");
    const std::string c = temp_.Write("two/c.c", "c;\n");
    const std::string d = temp_.Write("two/d.c", "d;\n");
    dialogs_.AnswerFolder(temp_.Path() + "/one");
    window_->Dispatch(res::kBrowse);
    // The first folder is added a second time at the end; its files are listed already and must
    // not appear twice.
    for (const char* folder : {"/two", "/one"}) {
        dialogs_.AnswerFolder(temp_.Path() + folder);
        test::ActionsOf(*window_, res::kAddFiles).at(0)->trigger();
    }
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), (std::vector<std::string>{"a.c", "b.c", "c.c", "d.c"}));

    auto* list = test::ControlOf<QListWidget>(*window_, res::kFileList);
    const QMenu* menu = test::MenuOf(*window_, res::kFileListMenu);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) items << action->text();
    }
    // The text after the tab is what Qt shows in the menu's shortcut column.
    EXPECT_EQ(items.join(' ').toStdString(), "開く(&O) フォルダーを開く(&F) パスをコピー(&C) 削除(&D)\tDelete");

    // setCurrentRow makes a.c both current and selected; setSelected then adds c.c without moving
    // the current entry.
    list->setCurrentRow(0);
    list->item(2)->setSelected(true);
    window_->Dispatch(res::kCopyPaths);
    // One full path per line in list order, with no line break at the end, although the list shows
    // bare names.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), a + "\n" + c);
    window_->Dispatch(res::kOpenFolder);
    window_->Dispatch(res::kOpenFile);
    // Two entries are selected, yet only the folder and the file of a.c, the current one, are
    // opened.
    EXPECT_EQ(opener_.opened, (std::vector<std::string>{temp_.Path() + "/one", a}));

    Press(*list, Qt::Key_Delete);
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), (std::vector<std::string>{"b.c", "d.c"}));
    Calculate();
    // The count goes by what is left in the list, so the removed files must not come back as rows.
    ASSERT_EQ(app_.Results().resultCount, 2);
    EXPECT_EQ(app_.Results().rows[0].fullPath, b);
    EXPECT_EQ(app_.Results().rows[1].fullPath, d);

    list->setCurrentRow(1);
    window_->Dispatch(res::kRemoveFiles);
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), (std::vector<std::string>{"b.c"}));
    EXPECT_FALSE(test::ControlOf(*window_, res::kIdOk)->isEnabled()) << "the list no longer matches the count";
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// A path too long for the list keeps its file name in sight and shows whole
// as the entry's tip; there is nothing to scroll to sideways.
TEST_F(MainWindowTest, LongPathsKeepTheirFileNameAndShowWholeAsTheTip)
{
    Open();
    // A folder name of 120 letters makes the path wider than the list, while the file name alone
    // still fits.
    const std::string path = temp_.Write(std::string(120, 'd') + "/qabstractitemview.h", "");
    dialogs_.AnswerFiles({path});
    window_->Dispatch(res::kBrowse);
    auto* list = test::ControlOf<QListWidget>(*window_, res::kFileList);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->toolTip().toStdString(), path);
    auto* delegate = dynamic_cast<ElidedPathDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Filled in as the view would do it for painting, so the delegate shortens the text for the
    // real width and font of the entry.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(0));
    option.widget = list;
    const QString shown = delegate->ShownText(option, list->model()->index(0, 0));
    // The ending must survive together with its slash, so what is cut has to come from the folders
    // before it.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/qabstractitemview.h"))) << shown.toStdString();
    EXPECT_LE(option.fontMetrics.horizontalAdvance(shown), option.rect.width());
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// ファイル名表示 and フルパス表示 rename what is listed when OK is pressed.
TEST_F(MainWindowTest, TheDisplayModeAppliesToTheListedFilesAtOnce)
{
    Open();
    const std::string a = temp_.Write("a.c", "");
    const std::string b = temp_.Write("b.c", "");
    dialogs_.AnswerFiles({a, b});
    window_->Dispatch(res::kBrowse);
    // The list starts with full paths, so the first round changes it to bare names and the second
    // changes it back.
    for (const auto& [radio, listed] : {std::pair{res::kFileNameRadio, std::vector<std::string>{"a.c", "b.c"}},
                                        std::pair{res::kFullPathRadio, std::vector<std::string>{a, b}}}) {
        SCOPED_TRACE(radio);
        WhenModalOpens([radio](QWidget* options) {
            test::ControlOf<QRadioButton>(*options, radio)->click();
            test::ControlOf<QPushButton>(*options, res::kIdOk)->click();
        });
        window_->Dispatch(res::kOptions);
        EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), listed);
        // The names kept with the results follow the list as well, even though no count has been
        // run.
        EXPECT_EQ(app_.Results().rows[1].displayName, listed[1]);
    }
}

// The keys of the window's commands work wherever the focus is; each
// button has its mnemonic, and Tab goes down the window as it is laid out.
TEST_F(MainWindowTest, KeysMnemonicsAndTabOrderFollowTheLayout)
{
    Open();
    auto* list = test::ControlOf<QListWidget>(*window_, res::kFileList);
    const std::string a = temp_.Write("a.c", "a;\n");
    const std::string b = temp_.Write("b.c", "b;\n");
    dialogs_.AnswerFiles({a});
    Press(*list, Qt::Key_O, Qt::ControlModifier);
    dialogs_.AnswerFiles({b});
    // Sent to a button instead of the list, to show that the focus doesn't matter. With Shift the
    // files are added, so a.c stays listed.
    Press(*test::ControlOf(*window_, res::kClear), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), (std::vector<std::string>{a, b}));
    Press(*list, Qt::Key_F5);
    // F5 only starts the count; its results can't be read before the run has ended.
    WaitForTheCount();
    EXPECT_EQ(app_.Results().resultCount, 2);

    QString manual;
    WhenModalOpens([&](QWidget* modal) {
        manual = modal->windowTitle();
        modal->close();
    });
    Press(*list, Qt::Key_F1);
    EXPECT_EQ(manual, QStringLiteral("Ｒｕｖｏ操作マニュアル"));

    // Alt with each of these keys presses the button, so no two buttons may share a letter.
    const std::vector<std::pair<int, int>> mnemonics = {
        {res::kBrowse, Qt::Key_B}, {res::kCalculate, Qt::Key_C}, {res::kStopCount, Qt::Key_A},
        {res::kClear, Qt::Key_L},  {res::kIdOk, Qt::Key_R},      {res::kIdCancel, Qt::Key_X}};
    for (const auto& [id, key] : mnemonics) {
        EXPECT_EQ(test::ControlOf<QPushButton>(*window_, id)->shortcut(), QKeySequence(Qt::ALT | key)) << id;
    }

    std::vector<QWidget*> expected;
    for (const int id : {res::kFileList, res::kBrowse, res::kStopCount, res::kCalculate, res::kClear, res::kIdOk,
                         res::kIdCancel}) {
        expected.push_back(test::ControlOf(*window_, id));
    }
    std::vector<QWidget*> chain = {list};
    // The focus chain is a ring, so the walk ends when it comes back to the list. Widgets not in
    // expected are passed over; only the order among the named ones is compared.
    for (QWidget* next = list->nextInFocusChain(); next != list && chain.size() < 50; next = next->nextInFocusChain()) {
        if (std::find(expected.begin(), expected.end(), next) != expected.end()) chain.push_back(next);
    }
    EXPECT_EQ(chain, expected);

    Press(*list, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window_->isVisible());
}

// Chooses the rules in the options dialog as a user would, and OK.
void ChooseRulesInTheOptions(CMainDlg& window, int button)
{
    // Set before the command is dispatched, because the dialog stays open until this callback
    // presses its OK.
    WhenModalOpens([button](QWidget* options) {
        test::ControlOf<QRadioButton>(*options, button)->click();
        test::ControlOf<QPushButton>(*options, res::kIdOk)->click();
    });
    window.Dispatch(res::kOptions);
}

// The next search and the next count after a switch go by the new rules:
// a .cc file is found and counted under 標準 only; under 互換 the search
// passes it over and the count rejects it.
TEST_F(MainWindowTest, SearchAndCountFollowTheRulesChosenInTheOptions)
{
    Open("[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\nkisoku=1\r\n");
    temp_.Write("src/a.c", "int a;\n");
    temp_.Write("src/b.cc", "int b;\n");
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    // Runs a new folder search through browse and gives the listed names joined by spaces, so one
    // comparison covers both content and order.
    const auto search = [&] {
        dialogs_.AnswerFolder(temp_.Path() + "/src");
        window_->Dispatch(res::kBrowse);
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names.join(' ').toStdString();
    };
    // Under the compatible rules set at the start, b.cc is passed over without a message.
    EXPECT_EQ(search(), "a.c");

    ChooseRulesInTheOptions(*window_, res::kStandardRulesRadio);
    EXPECT_EQ(search(), "a.c b.cc");
    Calculate();
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(app_.Results().resultCount, 2);

    ChooseRulesInTheOptions(*window_, res::kCompatibleRulesRadio);
    // No new search is made, so b.cc is still listed from the standard rules. The count applies
    // the rules in force now and rejects it.
    Calculate();  // the same two files, now by the compatible rules
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find(temp_.Path() + "/src/b.cc\n"), std::string::npos);
    EXPECT_EQ(app_.Results().resultCount, 1);
    // Switching to the standard rules and back leaves the file exactly as it was at the start: the
    // choice is saved and nothing else has changed.
    EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()),
              "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\nkisoku=1\r\n");
}

// The exclusions read at the start and those typed in the options both
// shape the next folder search.
TEST_F(MainWindowTest, SearchLeavesOutWhatTheSettingsAndTheOptionsName)
{
    // The setting gives the whole list of folder names to leave out. .svn is not among them, so
    // the search goes into it and finds s.c.
    Open("[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[JOGAI]\r\nforuda=.git node_modules\r\n");
    for (const char* name : {"src/.git/g.c", "src/.svn/s.c", "src/a.c", "src/gen/g.c", "src/node_modules/n.c"}) {
        temp_.Write(name, "int a;\n");
    }
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    const auto search = [&] {
        dialogs_.AnswerFolder(temp_.Path() + "/src");
        window_->Dispatch(res::kBrowse);
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names.join(' ').toStdString();
    };
    // The g.c listed is the one in gen, since .git is left out. Entries come in the order of their
    // paths: .svn, a.c, gen.
    EXPECT_EQ(search(), "s.c a.c g.c");

    WhenModalOpens([](QWidget* options) {
        test::ControlOf<QLineEdit>(*options, res::kExcludedPatternsEdit)->setText(QStringLiteral("gen/*"));
        test::ControlOf<QPushButton>(*options, res::kIdOk)->click();
    });
    window_->Dispatch(res::kOptions);
    EXPECT_EQ(search(), "s.c a.c");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// The window opens where and as large as it was left, and the dialogs of
// 参照 in the folder last chosen; a place off every screen is not taken.
TEST_F(MainWindowTest, PlaceSizeAndLastFolderAreKeptAcrossStarts)
{
    Open(kFolderMode);
    temp_.Write("src/a.c", "a;\n");
    dialogs_.AnswerFolder(temp_.Path() + "/src");
    window_->Dispatch(res::kBrowse);
    EXPECT_EQ(dialogs_.StartFolder(), temp_.Path() + "/src");
    // Larger than the size at the start, so a window that merely opened with its default would not
    // pass.
    const QSize size = window_->size() + QSize(120, 80);
    window_->resize(size);
    window_->move(40, 30);
    QApplication::processEvents();
    // Read back instead of assumed to be (40, 30), since the platform may place the window a
    // little differently.
    const QPoint place = window_->pos();
    window_->Dispatch(res::kIdCancel);

    // Empties the folder the fixture's dialogs remember, so that the one found after the next
    // start can only come from the settings.
    dialogs_.StartIn("");
    // Opened without settings text, so this start reads what the previous window left in the file.
    Open();
    EXPECT_EQ(window_->size(), size);
    EXPECT_EQ(window_->pos(), place);
    EXPECT_EQ(dialogs_.StartFolder(), temp_.Path() + "/src");
    const std::string kept = test::ReadWholeFile(app_.SettingsFile());
    EXPECT_NE(kept.find("[SANSYO]\r\nsansyo=1\r\nforuda=" + temp_.Path() + "/src\r\n"), std::string::npos) << kept;

    window_->Dispatch(res::kIdCancel);
    std::string moved = kept;
    // "ichi=" has 5 characters, so at is the start of its value. The replacement runs up to the
    // carriage return and leaves the line ending as it was.
    const std::size_t at = moved.find("ichi=") + 5;
    moved.replace(at, moved.find('\r', at) - at, "-90000 -90000 1 1");
    temp_.Write("ruvo.ini", moved);
    Open();
    // The place lies off every screen and is dropped, while the size of 1 x 1 is raised to the
    // smallest allowed.
    EXPECT_NE(window_->pos(), QPoint(-90000, -90000));
    EXPECT_EQ(window_->size(), window_->minimumSize()) << "too small a size grows to the smallest";
}

// The languages' mapping read at the start, and the one typed in the
// options, decide what the next search finds and how the count reads it.
TEST_F(MainWindowTest, SearchAndCountFollowTheLanguagesMapped)
{
    // The mapping has an equals sign of its own: gengo is the key and tpl=HTML its value, which
    // has .tpl files counted as HTML.
    Open("[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\ngengo=tpl=HTML\r\n");
    temp_.Write("src/a.tpl", "<!-- c -->\n<p>x</p>\n");
    temp_.Write("src/b.inc", "# c\nx = 1\n");
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    const auto search = [&] {
        // Starts from an empty list, so that what is listed afterwards comes from this search
        // alone.
        window_->Dispatch(res::kClear);
        dialogs_.AnswerFolder(temp_.Path() + "/src");
        window_->Dispatch(res::kBrowse);
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names.join(' ').toStdString();
    };
    // b.inc is in the same folder but has no language yet, so the search passes it over.
    EXPECT_EQ(search(), "a.tpl");
    Calculate();
    ASSERT_EQ(app_.Results().resultCount, 1);
    // The first line is a comment only when the file is read as HTML, so this shows that the
    // mapping reaches the counter too.
    EXPECT_EQ(app_.Results().rows[0].commentLines, 1);

    WhenModalOpens([](QWidget* options) {
        // The text typed replaces the whole mapping, so tpl is given again next to inc.
        test::ControlOf<QLineEdit>(*options, res::kCountAsEdit)->setText(QStringLiteral("tpl=HTML, inc=Python"));
        test::ControlOf<QPushButton>(*options, res::kIdOk)->click();
    });
    window_->Dispatch(res::kOptions);
    EXPECT_EQ(search(), "a.tpl b.inc");
    Calculate();
    EXPECT_TRUE(dialogs_.Messages().empty());
    ASSERT_EQ(app_.Results().resultCount, 2);
    // Read as Python, "# c" is the one comment line and "x = 1" the one source line.
    EXPECT_EQ(app_.Results().rows[1].sourceLines, 1);
    EXPECT_EQ(app_.Results().rows[1].commentLines, 1);
    // The mapping is not held by the window, so it is emptied here to keep it from reaching the
    // tests that follow.
    UseCountAs({});
}

TEST_F(MainWindowTest, MissingSettingsAreWrittenAsZeros)
{
    // Opened without any settings text: both modes fall back to "0", kept as text and not as a
    // number, and the file is created by the start itself.
    Open();
    EXPECT_EQ(app_.displayMode, "0");
    EXPECT_EQ(app_.browseMode, "0");
    EXPECT_TRUE(std::filesystem::exists(app_.SettingsFile()));
}

}  // namespace
}  // namespace ruvo
