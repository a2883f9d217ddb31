/*
 * Drives real Qt dialogs through QtDialogs and checks what comes back. A question blocks while its
 * modal dialog is open, so Answering queues a script first and then asks; the script works on the
 * dialog's inner widgets and copies what it saw into the test's locals, to be compared after the
 * dialog has closed. Folder contents arrive late, so scripts wait with ListedBecomes before they
 * read the list. The fixture gives each file dialog test a fresh folder of sample files, while the
 * last two tests look at which window owns a dialog.
 */
#include "ui/qt_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/selection_controller.h"
#include "results/print_surface.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// The first entry is in force when a dialog opens, which is why the sample folder first lists B.C,
// a.c and sub.
const std::vector<FileFilter> kSourceFilters = {{"Ｃソース(*.c;*.h)", {"*.c", "*.h"}},
                                                {"テキスト(*.txt)", {"*.txt"}}};
// The save tests choose these by position: 0 is csv, 1 is xls and 2 is txt.
const std::vector<FileFilter> kSaveFilters = {
    {"csvﾌｧｲﾙ(*.csv)", {"*.csv"}}, {"xlsﾌｧｲﾙ(*.xls)", {"*.xls"}}, {"ﾃｷｽﾄ(*.txt)", {"*.txt"}}};

bool WaitFor(const std::function<bool()>& done)
{
    // Qt reads folders on a thread of its own.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last round of events still counts
    // at the deadline.
    return done();
}

// Runs `script` on the modal dialog that `ask` opens, once it is up, and
// cancels whatever the script leaves open so that `ask` returns.
template <class Dialog, class Ask>
auto Answering(const std::function<void(Dialog&)>& script, Ask ask)
{
    bool reached = false;
    // Queued before ask, the timer fires inside the dialog's own event loop. The captured
    // references stay valid because ask has not returned by then. If the active modal widget is of
    // another kind, reached stays false and the script is not run.
    QTimer::singleShot(0, [&] {
        QPointer<Dialog> dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        reached = dialog != nullptr;
        if (!dialog) return;
        script(*dialog);
        // The script may have closed or even deleted the dialog. The QPointer is null after a
        // deletion, and a dialog no longer visible already has its answer, so only one still
        // showing is rejected.
        if (auto* open = qobject_cast<QDialog*>(dialog.data()); open != nullptr && open->isVisible()) open->reject();
    });
    auto answer = ask();
    EXPECT_TRUE(reached) << "no such dialog came up";
    return answer;
}

// These are the object names inside Qt's own widget dialog; a native file dialog has no such
// children.
QLineEdit& NameBox(QFileDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
QComboBox& TypeBox(QFileDialog& dialog) { return *dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

void PressEnter(QFileDialog& dialog)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the name box, so keyboard focus does not matter. sendEvent returns only
    // after the key is handled, so a caller can check at once whether the dialog is still visible.
    QCoreApplication::sendEvent(&NameBox(dialog), &press);
    QCoreApplication::sendEvent(&NameBox(dialog), &release);
}

void ChooseType(QFileDialog& dialog, int index)
{
    // As a click in the list does it.
    TypeBox(dialog).setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice and which the
    // file dialog uses to change its filter.
    emit TypeBox(dialog).activated(index);
}

// The names in the dialog's list, sorted, as they are once Qt settles.
QStringList Listed(QFileDialog& dialog)
{
    const auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    // The file system model holds a whole tree, so only the children of the view's root, the
    // folder on show, are counted.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    // Sorts by character code, so capitals come first: B.C, a.c, sub.
    names.sort();
    return names;
}

bool ListedBecomes(QFileDialog& dialog, QStringList expected)
{
    // Sorted the same way as Listed, so callers may give the names in any order.
    expected.sort();
    return WaitFor([&] { return Listed(dialog) == expected; });
}

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names mix upper and lower case, one has no extension, and sub/inner.c brings in a
        // folder, which stays listed under every filter. The content is seven bytes long, the size
        // that the details test expects.
        for (const char* name : {"a.c", "B.C", "x.java", "Y.JAVA", "notes.txt", "Makefile", "sub/inner.c"}) {
            folder_.Write(name, "1234567");
        }
    }

    QString Folder() const { return QString::fromStdString(folder_.Path()); }
    std::string PathOf(const char* name) const { return folder_.Path() + "/" + name; }

    // Waits for the dialog's first view of the fixture folder.
    void OpenFixtureFolder(QFileDialog& dialog, const QStringList& firstListed)
    {
        // The wait keeps a script from acting on a list that is still being read. firstListed has
        // to fit the type selected at that moment.
        dialog.setDirectory(Folder());
        EXPECT_TRUE(ListedBecomes(dialog, firstListed)) << Listed(dialog).join(' ').toStdString();
    }

    test::TempFolder folder_;
    QtDialogs dialogs_;
};

TEST_F(QtFileDialogTest, TypeListShowsEachDescriptionOnceAndMatchesInEitherCase)
{
    QStringList shown;
    Answering<QFileDialog>(
        [&](QFileDialog& dialog) {
            for (int i = 0; i < TypeBox(dialog).count(); ++i) shown << TypeBox(dialog).itemText(i);
            OpenFixtureFolder(dialog, {"B.C", "a.c", "sub"});
        },
        [&] { return dialogs_.ChooseFiles(kSourceFilters); });
    // The descriptions already contain their patterns, so the dialog must not add them a second
    // time. The other half of the test is B.C, listed above under "*.c".
    EXPECT_EQ(shown.join('|').toStdString(), "Ｃソース(*.c;*.h)|テキスト(*.txt)");
}

// "+" would be special in a regular expression; in a type it is a letter.
TEST_F(QtFileDialogTest, StandardRulesTypesListTheirCppFiles)
{
    for (const char* name : {"k.c++", "L.H++", "m.hpp", "n.cpp"}) folder_.Write(name, "");
    QStringList listed;
    Answering<QFileDialog>(
        [&](QFileDialog& dialog) {
            // None of the four new files belongs to the first type, so the first view is the same
            // as without them.
            OpenFixtureFolder(dialog, {"B.C", "a.c", "sub"});
            ChooseType(dialog, 1);
            // Only a wait: the names copied next are compared once the dialog has closed, so a
            // mismatch prints the list itself.
            ListedBecomes(dialog, {"L.H++", "k.c++", "m.hpp", "n.cpp", "sub"});
            listed = Listed(dialog);
        },
        [&] { return dialogs_.ChooseFiles(ParseFilterList(kStandardSourceFilters)); });
    EXPECT_EQ(listed.join(' ').toStdString(), "L.H++ k.c++ m.hpp n.cpp sub");
}

TEST_F(QtFileDialogTest, TypedPatternFiltersTheListAndTheDialogStaysOpen)
{
    // Semicolons and spaces both separate patterns, and a plain name may stand among them. "*" and
    // "*.*" list the same files, so Makefile appears under "*.*" although it has no dot.
    const struct {
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"*.java", {"Y.JAVA", "sub", "x.java"}},
        {"*", {"B.C", "Makefile", "Y.JAVA", "a.c", "notes.txt", "sub", "x.java"}},
        {"*.*", {"B.C", "Makefile", "Y.JAVA", "a.c", "notes.txt", "sub", "x.java"}},
        {"*.c;*.txt", {"B.C", "a.c", "notes.txt", "sub"}},
        {"*.txt *.java", {"Y.JAVA", "notes.txt", "sub", "x.java"}},
        {"Makefile;*.txt", {"Makefile", "notes.txt", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool openEnabled = false;
        bool stayedOpen = false;
        QStringList listed;
        const auto chosen = Answering<QFileDialog>(
            [&](QFileDialog& dialog) {
                OpenFixtureFolder(dialog, {"B.C", "a.c", "sub"});
                NameBox(dialog).setText(QString::fromUtf8(c.typed));
                // Read before Enter is pressed: Open has to be enabled although the typed text is
                // not the name of a file in the folder.
                openEnabled = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->isEnabled();
                PressEnter(dialog);
                stayedOpen = dialog.isVisible();
                ListedBecomes(dialog, c.listed);
                listed = Listed(dialog);
            },
            [&] { return dialogs_.ChooseFiles(kSourceFilters); });
        EXPECT_TRUE(openEnabled);
        EXPECT_TRUE(stayedOpen);
        QStringList expected = c.listed;
        expected.sort();
        EXPECT_EQ(listed.join(' ').toStdString(), expected.join(' ').toStdString());
        // A pattern chooses nothing, so the dialog ends by Answering's reject and gives no files.
        EXPECT_FALSE(chosen.has_value());
    }
}

TEST_F(QtFileDialogTest, NameTypedAfterAPatternIsChosen)
{
    const auto chosen = Answering<QFileDialog>(
        [&](QFileDialog& dialog) {
            OpenFixtureFolder(dialog, {"B.C", "a.c", "sub"});
            NameBox(dialog).setText(QStringLiteral("*.java"));
            PressEnter(dialog);
            ListedBecomes(dialog, {"Y.JAVA", "sub", "x.java"});
            // A name without wildcards is a choice and not a filter, so this second Enter closes
            // the dialog with an answer and leaves Answering nothing to reject.
            NameBox(dialog).setText(QStringLiteral("x.java"));
            PressEnter(dialog);
        },
        [&] { return dialogs_.ChooseFiles(kSourceFilters); });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, std::vector<std::string>{PathOf("x.java")});
}

TEST_F(QtFileDialogTest, ListShowsJapaneseTypesSizesAndDates)
{
    // Whatever the desktop's locale: under LANG=C Qt writes "7 bytes".
    const QLocale japanese(QLocale::Japanese);
    QStringList row;
    QString folderType;
    Answering<QFileDialog>(
        [&](QFileDialog& dialog) {
            OpenFixtureFolder(dialog, {"B.C", "a.c", "sub"});
            const auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex name = view->model()->index(r, 0, view->rootIndex());
                // The columns of Qt's file system model are 0 name, 1 size, 2 type and 3 date
                // modified.
                auto column = [&](int c) { return name.siblingAtColumn(c).data().toString(); };
                if (name.data().toString() == QStringLiteral("a.c")) row = {column(1), column(3)};
                if (name.data().toString() == QStringLiteral("sub")) folderType = column(2);
            }
        },
        [&] { return dialogs_.ChooseFiles(kSourceFilters); });
    const QFileInfo file(QString::fromStdString(PathOf("a.c")));
    // Seven is the length of what SetUp writes, and the date is read back from the file, so no
    // fixed time is needed.
    EXPECT_EQ(row.join('|').toStdString(),
              (japanese.formattedDataSize(7) + '|' + japanese.toString(file.lastModified(), QLocale::ShortFormat))
                  .toStdString());
    EXPECT_EQ(folderType.toStdString(), "フォルダ");
}

TEST_F(QtFileDialogTest, SavedNameWithoutExtensionGetsTheSelectedTypes)
{
    // An extension typed by hand wins over the selected type: with xls selected, "name" becomes
    // name.xls but name.csv stays as it is.
    const struct {
        int type;
        const char* typed;
        const char* saved;
    } cases[] = {
        {1, "name", "name.xls"},
        {1, "name.csv", "name.csv"},
        {0, "name", "name.csv"},
        {2, "report", "report.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " as type " + std::to_string(c.type));
        const auto saved = Answering<QFileDialog>(
            [&](QFileDialog& dialog) {
                // No wait for the list here, since only the typed name and the type decide the
                // result.
                dialog.setDirectory(Folder());
                ChooseType(dialog, c.type);
                NameBox(dialog).setText(QString::fromUtf8(c.typed));
                PressEnter(dialog);
            },
            [&] { return dialogs_.ChooseSaveFile(kSaveFilters, ""); });
        EXPECT_EQ(saved, std::optional<std::string>(PathOf(c.saved)));
    }
}

// A name, not a pattern, so that Save saves at once.
TEST_F(QtFileDialogTest, SaveDialogStartsWithTheSuggestedNameAndFiltersByATypedPattern)
{
    QString first;
    QString afterTypeChange;
    bool stayedOpen = false;
    QStringList listed;
    Answering<QFileDialog>(
        [&](QFileDialog& dialog) {
            first = NameBox(dialog).text();
            // Qt puts the new type's extension into the name box.
            ChooseType(dialog, 1);
            afterTypeChange = NameBox(dialog).text();
            // No sample file is an xls file, so the folder alone is left.
            OpenFixtureFolder(dialog, {"sub"});
            NameBox(dialog).setText(QStringLiteral("*.txt"));
            PressEnter(dialog);
            stayedOpen = dialog.isVisible();
            ListedBecomes(dialog, {"notes.txt", "sub"});
            listed = Listed(dialog);
        },
        [&] { return dialogs_.ChooseSaveFile(kSaveFilters, "include-2026-12-21.csv"); });
    EXPECT_EQ(first.toStdString(), "include-2026-12-21.csv");
    EXPECT_EQ(afterTypeChange.toStdString(), "include-2026-12-21.xls");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(listed.join(' ').toStdString(), "notes.txt sub");
}

TEST_F(QtFileDialogTest, ReplacingAFileIsConfirmedFirst)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        QString question;
        const auto saved = Answering<QFileDialog>(
            [&](QFileDialog& dialog) {
                dialog.setDirectory(Folder());
                // Type 2 adds .txt, so the typed "notes" means the existing notes.txt and raises
                // the question.
                ChooseType(dialog, 2);
                NameBox(dialog).setText(QStringLiteral("notes"));
                // Queued before Enter, because PressEnter does not return while the confirmation
                // is open. The timer then fires in the event loop of that box, which is the active
                // modal widget by that time.
                QTimer::singleShot(0, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (box == nullptr) return;
                    question = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                });
                PressEnter(dialog);
            },
            [&] { return dialogs_.ChooseSaveFile(kSaveFilters, ""); });
        EXPECT_TRUE(question.contains(QStringLiteral("notes.txt"))) << question.toStdString();
        // After No there must be no path; a file dialog still open at that point is rejected by
        // Answering.
        EXPECT_EQ(saved, replace ? std::optional<std::string>(PathOf("notes.txt")) : std::nullopt);
    }
}

TEST(QtDialogsOwner, DialogsBelongToTheActiveWindowUnlessGivenAParent)
{
    QWidget active;
    active.show();
    // Never shown, so it cannot become the active window and be found that way.
    QWidget given;

    const struct {
        const char* name;
        std::function<void(QtDialogs&)> ask;
    } questions[] = {
        {"message", [](QtDialogs& d) { d.ShowMessage("本文", "", MessageKind::Warning); }},
        {"files", [](QtDialogs& d) { (void)d.ChooseFiles(kSourceFilters); }},
        {"folder", [](QtDialogs& d) { (void)d.ChooseFolder("フォルダー"); }},
        {"save", [](QtDialogs& d) { (void)d.ChooseSaveFile(kSaveFilters, ""); }},
        {"printer", [](QtDialogs& d) { (void)d.ChoosePrinter(); }},
        {"preview", [](QtDialogs& d) { d.PreviewPrint([](PrintSurface&) {}); }},
    };
    for (const auto& q : questions) {
        // The cast gives both list entries the same type, which the loop needs to deduce one.
        for (QWidget* parent : {static_cast<QWidget*>(nullptr), &given}) {
            SCOPED_TRACE(std::string(q.name) + (parent ? " with a parent" : ""));
            active.activateWindow();
            // Activation arrives as an event, and the dialog of the round before has held it, so
            // the test waits before it asks.
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &active; }));
            QtDialogs dialogs(parent);
            QWidget* owner = nullptr;
            Answering<QDialog>([&](QDialog& dialog) { owner = dialog.parentWidget(); },
                      [&] {
                          q.ask(dialogs);
                          // Answering stores what ask returns, so a question without a result has
                          // to hand back some value; it is ignored.
                          return 0;
                      });
            EXPECT_EQ(owner, parent ? parent : &active);
        }
    }
}

// A message of work that ended while the program was not active still
// stands over its main window, marked as what it is.
TEST(QtDialogsOwner, MessagesWithoutAnActiveWindowBelongToTheMainOneAndCarryTheirMark)
{
    QWidget main;
    main.show();
    // A second visible top-level window, so the message has to pick the main window over one that
    // main owns.
    QWidget owned(&main, Qt::Dialog);
    owned.show();
    for (const auto& [kind, icon] : {std::pair{MessageKind::Warning, QMessageBox::Warning},
                                    std::pair{MessageKind::Error, QMessageBox::Critical}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Makes the program look inactive. The QtDialogs below gets no parent either, so it has to
        // find the owner by itself.
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        QtDialogs dialogs;
        QWidget* owner = nullptr;
        // Neither case expects NoIcon, so a script that never ran cannot pass the check below.
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        Answering<QMessageBox>(
            [&](QMessageBox& box) {
                owner = box.parentWidget();
                shown = box.icon();
            },
            [&] {
                dialogs.ShowMessage("本文", "", kind);
                return 0;
            });
        EXPECT_EQ(owner, &main);
        EXPECT_EQ(shown, icon);
    }
}

}  // namespace
}  // namespace ruvo
