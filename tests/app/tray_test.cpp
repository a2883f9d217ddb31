/*
 * Checks that the program's windows go into the notification area and come back together, whether
 * by click, menu, command or minimising. The fixture opens a main window, two results windows and
 * a details window, and a fake tray passes on clicks and counts what was done with the icon. The
 * main window's hiddenInTray is compared with what is really visible, so the two cannot drift
 * apart unnoticed. Further tests cover the tray menu, stacking and positions, and a desktop
 * without a notification area. The last one runs the application object with its own event loop.
 */
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>

#include "app/detail_dlg.h"
#include "app/result_dlg.h"
#include "resources/resource_ids.h"
#include "resources/templates.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/support/scoped_state.h"

namespace ruvo {
namespace {

using test::MainWindowTest;
using test::WhenModalOpens;

// ExpectShown counts on exactly four windows, so a test that uses it must call OpenWithResults
// first.
class TrayTest : public MainWindowTest {
protected:
    // The main window with two results windows and a details window open.
    void OpenWithResults()
    {
        Open();
        dialogs_.AnswerFiles({temp_.Write("a.c", "a;\n")});
        window_->Dispatch(res::kBrowse);
        Calculate();
        // Each of the two commands opens another results window for the same count, giving a pair
        // that can be stacked and cascaded.
        window_->Dispatch(res::kIdOk);
        window_->Dispatch(res::kIdOk);
        auto* newest = static_cast<CResultDlg*>(test::OwnedWindows<CResultDlg>(*window_).back());
        newest->OnDblclkResultList();
        QApplication::processEvents();
    }

    // The order is fixed and used by index: the main window is 0, the results windows are 1 and 2,
    // the details window is 3. Hidden windows are listed too.
    std::vector<QWidget*> AllWindows() const
    {
        std::vector<QWidget*> all = {window_.get()};
        for (QWidget* w : test::OwnedWindows<CResultDlg>(*window_)) all.push_back(w);
        for (QWidget* w : test::OwnedWindows<CDetailDlg>(*window_)) all.push_back(w);
        return all;
    }

    void ExpectShown(bool shown)
    {
        EXPECT_EQ(window_->hiddenInTray, !shown);
        // Without this count a window that had been closed instead of hidden would go unnoticed.
        ASSERT_EQ(AllWindows().size(), 4u);
        for (QWidget* w : AllWindows()) EXPECT_EQ(w->isVisible(), shown) << w->windowTitle().toStdString();
    }

    void TrayMenuCommand(int command)
    {
        for (QAction* action : test::MenuOf(*window_, res::kTrayMenu)->actions()) {
            // The command number is kept in the action's data. The return leaves the whole
            // function, so the failure below is reached only when no item matches. Triggering a
            // disabled item does nothing.
            if (action->data().toInt() == command) return action->trigger();
        }
        ADD_FAILURE() << "no tray menu item " << command;
    }
};

TEST_F(TrayTest, EveryWayInAndOutOfTheTrayMovesAllWindowsTogether)
{
    OpenWithResults();
    // The icon was added once, although several windows have been opened.
    EXPECT_EQ(tray_.added, 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shownAfter;
    };
    // Each step starts from the state the one before left behind, so their order matters. The
    // steps that do nothing repeat a command in the state it leads to: hiding is tried again just
    // after the click that hid the windows.
    const std::vector<Step> steps = {
        {"left click hides", [&] { tray_.click(TrayClick::Left); }, false},
        {"hide while hidden does nothing", [&] { TrayMenuCommand(res::kTrayHide); }, false},
        {"left click shows", [&] { tray_.click(TrayClick::Left); }, true},
        {"show while shown does nothing", [&] { TrayMenuCommand(res::kTrayShow); }, true},
        {"menu hide", [&] { window_->Dispatch(res::kTrayHide); }, false},
        {"tray menu show", [&] { TrayMenuCommand(res::kTrayShow); }, true},
        {"minimise hides", [&] { window_->setWindowState(Qt::WindowMinimized); }, false},
        {"other clicks do nothing", [&] { tray_.click(TrayClick::Other); }, false},
        {"left click brings back the normal window", [&] { tray_.click(TrayClick::Left); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QApplication::processEvents();
        ExpectShown(step.shownAfter);
    }
    // The last hiding came from minimising, so showing the window again must also undo the
    // minimised state.
    EXPECT_FALSE(window_->isMinimized());
}

TEST_F(TrayTest, RightClickOpensTheTrayMenu)
{
    Open();
    tray_.click(TrayClick::Right);
    // The fake tray only notes the menu it was asked to open, so nothing blocks here.
    ASSERT_EQ(tray_.popUps.size(), 1u);
    EXPECT_EQ(tray_.popUps[0], test::MenuOf(*window_, res::kTrayMenu));
    std::vector<int> commands;
    for (QAction* action : test::MenuOf(*window_, res::kTrayMenu)->actions()) {
        // A separator carries no command, so it is written down as kSeparator to let its place be
        // compared too.
        commands.push_back(action->isSeparator() ? res::kSeparator : action->data().toInt());
    }
    EXPECT_EQ(commands, (std::vector<int>{res::kTrayShow, res::kTrayHide, res::kManual, res::kAppAbout, res::kSeparator,
                                          res::kAppExit}));
}

// 表示 while hidden, 非表示 while shown: the other does nothing then.
TEST_F(TrayTest, TheTrayMenuOffersOnlyWhatWouldChangeSomething)
{
    Open();
    const auto enabled = [this](int command) {
        for (QAction* action : test::MenuOf(*window_, res::kTrayMenu)->actions()) {
            if (action->data().toInt() == command) return action->isEnabled();
        }
        ADD_FAILURE() << "no tray menu item " << command;
        return false;
    };
    // The third round shows that the items also change back after the windows have been hidden
    // once.
    for (const bool hidden : {false, true, false}) {
        SCOPED_TRACE(hidden);
        // Clicked only when the state has to change: not in the first round, then once to hide and
        // once to show.
        if (hidden != window_->hiddenInTray) tray_.click(TrayClick::Left);
        ASSERT_EQ(window_->hiddenInTray, hidden);
        // The menu is opened before its items are read, so they are seen as a user would find
        // them.
        tray_.click(TrayClick::Right);
        EXPECT_EQ(enabled(res::kTrayShow), hidden);
        EXPECT_EQ(enabled(res::kTrayHide), !hidden);
        EXPECT_TRUE(enabled(res::kAppExit));
    }
}

TEST_F(TrayTest, WithoutANotificationAreaHidingOnlyMinimises)
{
    // Set before Open, so the main window finds no notification area from the start.
    tray_.available = false;
    Open();
    window_->Dispatch(res::kTrayHide);
    QApplication::processEvents();
    EXPECT_TRUE(window_->isMinimized());
    // Qt counts a minimised window as visible. A hidden one could not be brought back here, as
    // there is no icon to click.
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->hiddenInTray);
}

TEST_F(TrayTest, AboutAndManualFromTheTrayLeaveTheWindowsHidden)
{
    OpenWithResults();
    window_->Dispatch(res::kTrayHide);
    for (int command : {res::kAppAbout, res::kManual}) {
        SCOPED_TRACE(command);
        bool opened = false;
        // Set up before the command, because a modal dialog holds up the caller until it is
        // closed.
        WhenModalOpens([&](QWidget* modal) {
            opened = true;
            modal->close();
        });
        TrayMenuCommand(command);
        // Had no dialog opened, the windows would stay hidden anyway and the next check would
        // prove nothing.
        EXPECT_TRUE(opened);
        ExpectShown(false);
    }
}

// Notes the order in which windows are raised; the last is on top.
struct RaiseLog : QObject {
    std::vector<QObject*> raised;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends this event to a widget when it is raised. Returning false lets the window
        // handle the event as usual.
        if (event->type() == QEvent::ZOrderChange) raised.push_back(watched);
        return false;
    }
};

TEST_F(TrayTest, WindowsComeBackWhereTheyWereStackedAsBefore)
{
    OpenWithResults();
    const std::vector<QWidget*> windows = AllWindows();
    // Moved and sized by the user, then used in this order: the second
    // results window, the main window, the details window, the first results.
    window_->move(266, 170);
    windows[1]->setGeometry(21, 60, 480, 300);
    windows[2]->move(341, 270);
    windows[3]->move(500, 400);
    // Each window must really become active before the next, since the order of use is what the
    // stacking is compared with later.
    for (QWidget* used : {windows[2], windows[0], windows[3], windows[1]}) {
        used->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), used);
    }
    std::vector<QRect> before;
    for (QWidget* w : windows) before.push_back(w->geometry());

    RaiseLog log;
    // Installed after the windows were used, so the log holds only what happens while hiding and
    // showing.
    for (QWidget* w : windows) w->installEventFilter(&log);
    tray_.click(TrayClick::Left);
    QApplication::processEvents();
    ExpectShown(false);
    for (QWidget* w : windows) w->move(0, 0);  // as a window manager placing them anew might
    tray_.click(TrayClick::Left);
    QApplication::processEvents();
    ExpectShown(true);

    for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i]->geometry(), before[i]) << i;
    // The same order as the windows were used in above. Comparing the whole list also shows that
    // each was raised exactly once.
    const std::vector<QObject*> lowestFirst = {windows[2], windows[0], windows[3], windows[1]};
    EXPECT_EQ(log.raised, lowestFirst);
    // The window used last is on top again and has the focus.
    EXPECT_EQ(QApplication::activeWindow(), windows[1]);
}

TEST_F(TrayTest, ResultsWindowsCascadeAndTheMainWindowIsAnApplicationWindow)
{
    OpenWithResults();
    const std::vector<CResultDlg*> results = test::OwnedWindows<CResultDlg>(*window_);
    ASSERT_EQ(results.size(), 2u);
    // The second window must lie to the right of the first and below it by the same distance, and
    // the frames are compared so that title bars count.
    const QPoint step = results[1]->frameGeometry().topLeft() - results[0]->frameGeometry().topLeft();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_TRUE(results[1]->screen()->availableGeometry().contains(results[1]->frameGeometry()));
    // Owned by the main window, so closed and deleted with it, yet stacked on
    // their own: no window manager holds them above it.
    for (QWidget* owned : AllWindows()) {
        if (owned == window_.get()) continue;
        EXPECT_EQ(owned->parentWidget(), window_.get());
        // The native window exists only after the widget has been shown. The parent widget decides
        // who deletes the window, while the transient parent is what a window manager stacks by,
        // so the two are checked separately.
        ASSERT_NE(owned->windowHandle(), nullptr);
        EXPECT_EQ(owned->windowHandle()->transientParent(), nullptr);
    }

    EXPECT_EQ(window_->windowType(), Qt::Window);
    ASSERT_NE(window_->windowHandle(), nullptr);
    EXPECT_EQ(window_->windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(TrayTest, ClosingTheMainWindowRemovesTheIcon)
{
    Open();
    window_->Dispatch(res::kAppExit);
    // Removing the icon more than once is accepted.
    EXPECT_GE(tray_.removed, 1);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// Qt normally ends its event loop when the last visible window is closed, so a program without
// visible windows has to be shown to keep running.
TEST(RuvoAppTest, HidingInTheTrayKeepsTheProgramRunning)
{
    test::TempFolder temp;
    test::ScopedVariable runtime("XDG_RUNTIME_DIR");
    runtime.Set(temp.Path());
    CRuvoApp app(temp.Path() + "/ruvo.ini");
    ScriptedDialogs dialogs([](const std::string& what) { ADD_FAILURE() << what; });
    test::RecordingOpener opener;
    test::FakeTray tray;
    test::FakeChannel channel;
    bool ranWhileHidden = false;
    QTimer::singleShot(0, [&] {
        CMainDlg* main = test::TopLevelWindow<CMainDlg>();
        ASSERT_NE(main, nullptr);
        main->Dispatch(res::kTrayHide);
        // This second timer fires only if the event loop is still alive 20 ms after hiding;
        // otherwise the flag stays false. The pointer is captured by value because the outer
        // function has returned by then.
        QTimer::singleShot(20, [&ranWhileHidden, main] {
            ranWhileHidden = main->hiddenInTray;
            main->Dispatch(res::kTrayShow);
            main->Dispatch(res::kAppExit);
        });
    });
    EXPECT_EQ(app.InitInstance(dialogs, opener, tray, channel, {}), 0);
    EXPECT_TRUE(ranWhileHidden);
}

}  // namespace
}  // namespace ruvo
