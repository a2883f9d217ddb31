// Files and folders that come from outside the dialogs: the command line,
// a drop on the window, and a later start of the program.

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include <string>
#include <vector>

#include "app/compare_dlg.h"
#include "app/hand_over_message.h"
#include "commands/count_run.h"
#include "platform/instance_marker.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/scoped_state.h"

namespace ruvo {
namespace {

using test::MainWindowTest;

// The program's marker is placed when it is made: after the runtime folder.
class StartTest : public MainWindowTest {
protected:
    // The base fixture builds app_ before SetUp runs, so that object predates this folder. Tests
    // of this class therefore construct their own CRuvoApp in the body.
    void SetUp() override { runtime_.Set(temp_.Path()); }

    // A member of the derived class is destroyed before temp_ in the base, so the folder outlasts
    // the variable that names it.
    test::ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
    test::FakeChannel channel_;
};

// Arguments keep their order, and a folder's finds take the folder's own place: notes.txt, then
// src/a.java, then b.c. A text file named outright is listed, while src/skip.txt, met only in the
// search, is not.
TEST_F(StartTest, ListsTheGivenFilesAndSearchesTheGivenFoldersThenCountsAsAlways)
{
    CRuvoApp app(temp_.Path() + "/ruvo.ini");
    const std::string notes = temp_.Write("notes.txt", "hello\n");
    const std::string counted = temp_.Write("b.c", "b;\n");
    temp_.Write("src/a.java", "int a;\n");
    temp_.Write("src/skip.txt", "");
    std::vector<std::string> listed;
    // InitInstance does not return until the window has been told to exit, so the work on the
    // window has to be queued beforehand. Capturing by reference holds because these locals
    // outlive that call.
    QTimer::singleShot(0, [&] {
        CMainDlg* main = test::TopLevelWindow<CMainDlg>();
        ASSERT_NE(main, nullptr);
        // Read before the count starts, so the list shows what the arguments alone put there.
        listed = test::ListedTexts(*main, res::kFileList);
        main->Dispatch(res::kCalculate);
        WaitForTheCountOf(*main);
        main->Dispatch(res::kAppExit);
    });
    EXPECT_EQ(app.InitInstance(dialogs_, opener_, tray_, channel_, {notes, temp_.Path() + "/src", counted}), 0);

    EXPECT_EQ(listed, (std::vector<std::string>{notes, temp_.Path() + "/src/a.java", counted}));
    // Of the three listed files the count takes two, a.java and b.c. The third, notes.txt, is
    // named on a line of its own in the single message.
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find("\n" + notes + "\n"), std::string::npos);
    EXPECT_EQ(app.Results().resultCount, 2);
    EXPECT_TRUE(channel_.sent.empty());
    EXPECT_TRUE(channel_.receive) << "the running copy listens for later starts";
}

TEST_F(StartTest, ALaterStartHandsItsPathsOverAndOpensNoWindow)
{
    // Holding the marker here plays the part of a copy that is already running.
    InstanceMarker running;
    ASSERT_TRUE(running.Acquire());
    CRuvoApp later(temp_.Path() + "/ruvo.ini");
    // Even with the channel unreachable, the later start returns 0, leaves its one message in sent
    // and does not fall back to a window of its own.
    channel_.reachable = false;
    EXPECT_EQ(later.InitInstance(dialogs_, opener_, tray_, channel_, {"/a.c", "/src"}), 0);
    EXPECT_EQ(channel_.sent, (std::vector<std::string>{EncodeHandOver({"/a.c", "/src"})}));
    EXPECT_EQ(test::TopLevelWindow<CMainDlg>(), nullptr);
    EXPECT_FALSE(channel_.receive);
}

TEST_F(StartTest, ACompareOnTheCommandLineOpensTheComparisonOrHandsItOver)
{
    // The two versions of a.c differ by one added line, which is what gives the row its changed
    // status below.
    temp_.Write("v1/a.c", "a;\n");
    temp_.Write("v2/a.c", "a;\nb;\n");
    const ComparedRoots roots{temp_.Path() + "/v1", temp_.Path() + "/v2"};
    {
        // The block destroys this first program before the marker is acquired below, so the two do
        // not overlap.
        CRuvoApp app(temp_.Path() + "/ruvo.ini");
        std::vector<std::string> statuses;
        QTimer::singleShot(0, [&] {
            CMainDlg* main = test::TopLevelWindow<CMainDlg>();
            ASSERT_NE(main, nullptr);
            WaitForTheCountOf(*main);
            const std::vector<CCompareDlg*> shown = test::OwnedWindows<CCompareDlg>(*main);
            // The row is read only when exactly one comparison window is visible. Otherwise
            // statuses stays empty and the check after InitInstance fails without touching a
            // missing window.
            if (shown.size() == 1 && shown[0]->isVisible()) {
                const auto* list = test::ControlOf<QTableView>(*shown[0], res::kCompareList);
                statuses.push_back(test::CellOf(*list, 0, 1).toStdString());
            }
            main->Dispatch(res::kAppExit);
        });
        EXPECT_EQ(app.InitInstance(dialogs_, opener_, tray_, channel_, {}, roots), 0);
        EXPECT_EQ(statuses, std::vector<std::string>{"変更"});
    }
    InstanceMarker running;
    ASSERT_TRUE(running.Acquire());
    CRuvoApp later(temp_.Path() + "/ruvo.ini");
    EXPECT_EQ(later.InitInstance(dialogs_, opener_, tray_, channel_, {"/a.c"}, roots), 0);
    // Paths and roots travel in one message. Since channel_ serves both starts, the single entry
    // also shows that the first start sent nothing.
    EXPECT_EQ(channel_.sent, (std::vector<std::string>{EncodeHandOver({"/a.c"}, roots)}));
    EXPECT_EQ(test::TopLevelWindow<CMainDlg>(), nullptr);
}

TEST_F(MainWindowTest, AHandOverBringsTheWindowsBackFromTheTrayAndAddsItsPaths)
{
    Open();
    const std::string first = temp_.Write("a.c", "");
    const std::string second = temp_.Write("b.h", "");
    window_->AddPaths({first});
    window_->Dispatch(res::kTrayHide);
    ASSERT_FALSE(window_->isVisible());

    // The path is relative, which gets the message refused. The closing NUL is appended as a
    // separate string because a NUL inside the literal would end its conversion to std::string.
    window_->OnHandOver("ruvo-open 1 1\nrelative.c" + std::string(1, '\0'));
    EXPECT_FALSE(window_->isVisible()) << "a message that is not a list of paths is dropped whole";

    // A hand-over without paths still brings the window back, as when the program is started again
    // with no arguments.
    window_->OnHandOver(EncodeHandOver({}));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->hiddenInTray);

    // Hidden again, so that the next message has to both show the window and add to the list.
    window_->Dispatch(res::kTrayHide);
    window_->OnHandOver(EncodeHandOver({second}));
    EXPECT_TRUE(window_->isVisible());
    // The file from the refused message is absent, and the new one follows what was listed before.
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), (std::vector<std::string>{first, second}));
}

// Drops as a desktop makes them: Qt gives the drag to the innermost widget
// under the pointer that takes drops.
class DropTest : public MainWindowTest {
protected:
    // Whether the drag was taken; the drop is given only when it was.
    bool Drop(QWidget& over, const std::vector<QUrl>& urls)
    {
        // Climbs from the widget to the nearest one that takes drops. Stopping at the window keeps
        // the walk from running on to a null parent.
        QWidget* target = &over;
        while (!target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
        if (!target->acceptDrops()) return false;
        // Both events only point to this data, so it must live until the drop has been delivered.
        QMimeData data;
        data.setUrls(QList<QUrl>(urls.begin(), urls.end()));
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused drag never becomes a drop, so the caller gets false and the list is not
        // touched.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
    // In a Qt item view the pointer is over the viewport, not the list widget itself, so the drag
    // starts there.
    QWidget& ListViewport() { return *test::ControlOf<QListWidget>(*window_, res::kFileList)->viewport(); }
    std::vector<std::string> Listed() { return test::ListedTexts(*window_, res::kFileList); }
};

TEST_F(DropTest, FilesAndFoldersDroppedOnTheListOrTheWindowAreAddedAfterTheList)
{
    Open();
    const std::string picked = temp_.Write("picked.c", "");
    const std::string notes = temp_.Write("notes.txt", "");
    temp_.Write("src/a.c", "");
    dialogs_.AnswerFiles({picked});
    window_->Dispatch(res::kBrowse);

    EXPECT_TRUE(Drop(ListViewport(), {QUrl::fromLocalFile(QString::fromStdString(notes))}));
    // One local entry is enough for the drag to be taken; the web address beside it adds nothing
    // to the list.
    EXPECT_TRUE(Drop(*window_, {QUrl("https://example.org/x.c"),
                                QUrl::fromLocalFile(QString::fromStdString(temp_.Path() + "/src"))}));
    const std::string late = temp_.Write("late.c", "");
    // What is listed already is not listed again.
    EXPECT_TRUE(Drop(*test::ControlOf(*window_, res::kCalculate), {QUrl::fromLocalFile(QString::fromStdString(picked)),
                                                                    QUrl::fromLocalFile(QString::fromStdString(late))}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{picked, notes, temp_.Path() + "/src/a.c", late}));
}

TEST_F(DropTest, NothingButLocalFilesIsTakenAndNothingWhileACountRuns)
{
    Open();
    // One file of 1,048,576 newlines and 200 of 16,384 each give the count enough work to be still
    // running when the drop below is tried.
    const std::string file = temp_.Write("a.c", std::string(1 << 20, '\n'));
    EXPECT_FALSE(Drop(ListViewport(), {QUrl("https://example.org/x.c")}));
    EXPECT_FALSE(Drop(ListViewport(), {}));

    std::vector<std::string> many = {file};
    for (int i = 0; i < 200; ++i) many.push_back(temp_.Write("f" + std::to_string(i) + ".c", std::string(1 << 14, '\n')));
    window_->AddPaths(many);
    window_->Dispatch(res::kCalculate);
    // The drag is refused at the enter event, so Drop returns before it processes events and gives
    // the count no chance to finish first.
    EXPECT_FALSE(Drop(ListViewport(), {QUrl::fromLocalFile(QString::fromStdString(file))}));
    WaitForTheCount();
    // 201 entries: the large file and the 200 small ones.
    EXPECT_EQ(Listed().size(), many.size());
}

}  // namespace
}  // namespace ruvo
