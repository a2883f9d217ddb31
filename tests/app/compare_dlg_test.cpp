/*
 * Exercises the comparison window and the main window's command that opens it, using real Qt
 * widgets and scripted answers in place of dialogs. CompareDlgTest builds a Comparison by hand,
 * shows it through Open() and reads back cells, saved files, the clipboard or drawn calls.
 * CompareCommandTest writes two small trees to disk and lets the main window compare them. A run's
 * end is taken by the event loop, so the state in between holds for as long as a test processes no
 * events. Answers are queued before the command that asks for them.
 */
#include "app/compare_dlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/detail_dlg.h"
#include "app/hand_over_message.h"
#include "app/open_windows.h"
#include "commands/comparison_save.h"
#include "engine/file_diff.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_texts.h"
#include "tests/app/compared_details.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/layout_faults.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scaled_font.h"

namespace ruvo {
namespace {

// The path must contain a dot: without one rfind gives npos and substr throws. "sub/changed.c"
// gives the extension ".c".
DiffEntry Entry(std::string path, DiffStatus status, LineChanges changes)
{
    DiffEntry entry;
    // Has to come before the move below, which leaves path without its text.
    entry.extension = path.substr(path.rfind('.'));
    entry.path = std::move(path);
    entry.diff.status = status;
    entry.diff.changes = changes;
    return entry;
}

// A comparison with every status.
std::shared_ptr<Comparison> EveryStatus(std::int64_t many = 3)
{
    // The counts are given as added, changed, deleted, each as source then comment. Only the first
    // four entries count towards the totals, so .c has two files although three are listed. The
    // parameter many sets the added source lines of added.c, for tests that need wide numbers.
    auto comparison = std::make_shared<Comparison>();
    comparison->roots = {"/v1", "/v2"};
    comparison->rules = CountingRules::Standard;
    comparison->entries = {
        Entry("added.c", DiffStatus::Added, {{many, 1}, {}, {}}),
        Entry("deleted.h", DiffStatus::Deleted, {{}, {}, {2, 2}}),
        Entry("sub/changed.c", DiffStatus::Changed, {{1, 0}, {4, 1}, {0, 1}}),
        Entry("same.java", DiffStatus::Unchanged, {}),
        Entry("notes.txt", DiffStatus::NotCounted, {}),
        Entry("gone.c", DiffStatus::Unreadable, {}),
    };
    // Set by position: index 5 is gone.c, the last entry, so a reordered list above needs a new
    // index here.
    comparison->entries[5].diff.error = FileErrorFor("/v2/gone.c", ENOENT);
    return comparison;
}

// Reads the list from top to bottom as shown, file rows first and then the extension rows; the
// total is in a table of its own and not among them.
std::vector<std::string> Column(const QTableView& list, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < test::RowsOf(list); ++r) texts.push_back(test::CellOf(list, r, column).toStdString());
    return texts;
}

// Keeps what was drawn once the window has dropped the surface.
struct KeptSurface : test::RecordingSurface {
    // Holds a reference, so the vector handed in must outlive the surface.
    explicit KeptSurface(std::vector<std::string>& kept) : RecordingSurface(6000, {50, 0, 25}), kept_(kept) {}
    // The derived destructor's body runs while the base's calls still exist, which makes this the
    // last moment to copy them out.
    ~KeptSurface() override { kept_ = calls; }
    std::vector<std::string>& kept_;
};

// Windows take comparison_ as it is when Open() runs, so a test that needs other data replaces it
// first.
class CompareDlgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // An answer that was queued but not asked for fails the test, so a dialog that no longer
        // appears is noticed.
        EXPECT_TRUE(dialogs_.AllAnswered());
        windows_.CloseAll();
        // Deferred deletions are not carried out by a plain processEvents() outside an event loop,
        // so they are sent here. The windows were given dialogs_ and windows_ and have to be gone
        // before those members are destroyed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CCompareDlg* Open()
    {
        // The window has no parent; it is registered in windows_ so that CloseAll() in TearDown
        // can reach it.
        auto* window = new CCompareDlg(comparison_, dialogs_, windows_, nullptr);
        windows_.AddResults(window);
        window->show();
        // Lets the show and layout events run, so that sizes and visibility are settled before a
        // test looks at them.
        QApplication::processEvents();
        return window;
    }
    static QTableView& ListOf(const CCompareDlg& window) { return *test::ControlOf<QTableView>(window, res::kCompareList); }
    static const QTableView& TotalOf(const CCompareDlg& window) { return test::TotalsRowOf(window, res::kCompareList); }

    std::shared_ptr<Comparison> comparison_ = EveryStatus();
    // A complaint from the script becomes a test failure without stopping the test.
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    OpenWindows windows_;
    test::TempFolder temp_;
};

TEST_F(CompareDlgTest, ListsEveryFileWithItsStatusThenTheTotalsByExtensionWithTheTotalBelow)
{
    const CCompareDlg& window = *Open();
    const QTableView& list = ListOf(window);
    // Unsorted, the files stand in the order of the entries. The extension rows follow; gone.c is
    // unreadable and so is left out of the two .c files.
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::string>{"added.c", "deleted.h", "sub/changed.c", "same.java", "notes.txt", "gone.c",
                                        "拡張子別 .c (2ファイル)", "拡張子別 .h (1ファイル)",
                                        "拡張子別 .java (1ファイル)"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"追加", "削除", "変更", "同一", "対象外", "読込不可", "", "", ""}));
    // Four files count: added, deleted, changed and unchanged. Added source is 3 + 1 = 4, deleted
    // source 2 + 0 = 2 and deleted comment 2 + 1 = 3.
    EXPECT_EQ(test::RowTexts(TotalOf(window), 0),
              (std::vector<std::string>{"合計 (4ファイル)", "", "4行", "1行", "4行", "1行", "2行", "3行"}));
    const std::vector<std::string> headings = {"ファイル名", "状態",     "追加ｿｰｽ", "追加ｺﾒﾝﾄ",
                                               "変更ｿｰｽ",   "変更ｺﾒﾝﾄ", "削除ｿｰｽ", "削除ｺﾒﾝﾄ"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(list.model()->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]);
    }
}

TEST_F(CompareDlgTest, AHeadingSortsTheFilesAgainReversesAndSaveAndPrintFollow)
{
    CCompareDlg* window = Open();
    const QTableView& list = ListOf(*window);
    const std::vector<std::string> extensions = {"拡張子別 .c (2ファイル)", "拡張子別 .h (1ファイル)",
                                                 "拡張子別 .java (1ファイル)"};
    // Cuts the column down to the six file rows, leaving out the three extension rows below them.
    const auto files = [&list] {
        std::vector<std::string> names = Column(list, 0);
        names.resize(6);
        return names;
    };
    struct Step {
        int column;
        std::vector<std::string> files;
    };
    // The steps build on each other: a second click on the same heading reverses the order, while
    // a click on another heading starts afresh. Names start ascending, counts start with the
    // largest.
    const Step steps[] = {
        // Names in byte order, and back.
        {0, {"added.c", "deleted.h", "gone.c", "notes.txt", "same.java", "sub/changed.c"}},
        {0, {"sub/changed.c", "same.java", "notes.txt", "gone.c", "deleted.h", "added.c"}},
        // Changed source, largest first, ties in pairing order; reversed, ties still in pairing order.
        {4, {"sub/changed.c", "added.c", "deleted.h", "same.java", "notes.txt", "gone.c"}},
        {4, {"added.c", "deleted.h", "same.java", "notes.txt", "gone.c", "sub/changed.c"}},
        // Deleted comment.
        {7, {"deleted.h", "sub/changed.c", "added.c", "same.java", "notes.txt", "gone.c"}},
    };
    for (const Step& step : steps) {
        test::ClickHeading(list, step.column);
        EXPECT_EQ(files(), step.files) << step.column;
        const std::vector<std::string> all = Column(list, 0);
        // Whatever the files are sorted by, the extension rows stay below them in their own order.
        EXPECT_EQ(std::vector<std::string>(all.begin() + 6, all.end()), extensions);
        EXPECT_TRUE(list.horizontalHeader()->isSortIndicatorShown());
    }
    EXPECT_EQ(test::CellOf(TotalOf(*window), 0, 0).toStdString(), "合計 (4ファイル)");

    dialogs_.AnswerSaveFile(temp_.Path() + "/sorted.csv");
    window->Dispatch(res::kSave);
    const std::string saved = test::ReadWholeFile(temp_.Path() + "/sorted.csv");
    // The last step sorted by deleted comment, so the file must follow with deleted.h (2),
    // sub/changed.c (1), added.c (0).
    EXPECT_LT(saved.find("deleted.h"), saved.find("sub/changed.c"));
    EXPECT_LT(saved.find("sub/changed.c"), saved.find("added.c"));

    std::vector<std::string> calls;
    dialogs_.AnswerPrinter(std::make_unique<KeptSurface>(calls));
    window->Dispatch(res::kPrint);
    // Finds the first call that ends in the text. The space in front keeps a text from matching
    // the tail of a longer word. A text that was not drawn gives end().
    const auto at = [&calls](const std::string& text) {
        return std::find_if(calls.begin(), calls.end(), [&text](const std::string& call) { return call.ends_with(" " + text); });
    };
    EXPECT_LT(at("deleted.h"), at("added.c"));
    EXPECT_LT(at("拡張子別 .java (1ファイル)"), at("合計 (4ファイル)"));
    // Since end() compares greater than a found call, the order check before this one would also
    // hold with no total drawn; this one shows that it was.
    EXPECT_NE(at("合計 (4ファイル)"), calls.end());
}

TEST_F(CompareDlgTest, CtrlCCopiesTheChosenRowsAsNumbersForASpreadsheet)
{
    CCompareDlg* window = Open();
    QTableView& list = ListOf(*window);
    list.selectRow(2);
    // Adds to the selection instead of replacing it. Row 6 is the first row after the six files,
    // the one for .c.
    list.selectionModel()->select(list.model()->index(6, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&list, &copy);
    // The copied headings are longer than those on screen, and the numbers come without the 行 the
    // total row shows, so that a spreadsheet can calculate with them.
    const std::string header = "ファイル名\t状態\t追加ソース行\t追加コメント行\t変更ソース行\t変更コメント行\t削除ソース行\t削除コメント行\n";
    // The extension row has no status, hence two tabs in a row. Its 4 added source lines are 3
    // from added.c and 1 from sub/changed.c.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              header + "sub/changed.c\t変更\t1\t0\t4\t1\t0\t1\n拡張子別 .c (2ファイル)\t\t4\t1\t4\t1\t0\t1\n");
    // Emptied so that the check on the menu command cannot pass on text left by the key press.
    QGuiApplication::clipboard()->clear();
    window->Dispatch(res::kCopyRows);  // the menu's コピー
    EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find("sub/changed.c"), std::string::npos);
}

// Long counts widen their columns, never elided; long names give up their
// middle instead.
TEST_F(CompareDlgTest, CountsAndStatusesShowWholeAtEveryFontSize)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const test::ScaledApplicationFont font(scale);
        comparison_ = EveryStatus(1234567);
        // Only the path changes; the extension was taken from "added.c" before and is still .c.
        comparison_->entries[0].path = "/" + std::string(300, 'n') + "/end.c";
        CCompareDlg* window = Open();
        const QTableView& list = ListOf(*window);
        const QTableView& total = TotalOf(*window);
        // The room a cell needs beside its text: the style's margin plus one pixel on both sides,
        // and one pixel more. A style margin of 3 makes 2 * (3 + 1) + 1 = 9.
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
        // Starts at 1 because names in column 0 may be shortened.
        for (int c = 1; c < 8; ++c) {
            for (int r = 0; r < test::RowsOf(list); ++r) {
                EXPECT_LE(list.fontMetrics().horizontalAdvance(test::CellOf(list, r, c)) + margins, list.columnWidth(c))
                    << r << "," << c;
            }
            EXPECT_LE(total.fontMetrics().horizontalAdvance(test::CellOf(total, 0, c)) + margins, total.columnWidth(c));
            EXPECT_LE(list.horizontalHeader()->fontMetrics().horizontalAdvance(
                          list.model()->headerData(c, Qt::Horizontal).toString()),
                      list.columnWidth(c));
        }
        EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
        window->close();
    }
}

TEST_F(CompareDlgTest, AtItsSmallestSizeNoControlOverlapsOrLeaves)
{
    CCompareDlg* window = Open();
    const auto faults = [window] {
        // Gathers faults as text, so a failure prints what is wrong; an empty string means none
        // were found. The toolbar is measured separately, against the width its size hint asks
        // for.
        QString found = test::LayoutFaults(*test::ClientOf(*window));
        if (test::ToolBarOf(*window)->width() < test::ToolBarOf(*window)->sizeHint().width()) found += "toolbar cut; ";
        return found;
    };
    EXPECT_EQ(faults(), QString());
    // Qt holds a resize to the minimum size, so asking for 1 by 1 gives the smallest window a user
    // can reach.
    window->resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(faults(), QString());
    const QSize smallest = test::ClientOf(*window)->size();
    // Resizes the client itself, past the window's minimum. One pixel less in either direction has
    // to show a fault, which proves both that the minimum is no larger than needed and that the
    // check can fail. Both sizes start from the smallest one, so the second is again at full
    // width.
    for (const QSize smaller : {smallest - QSize(1, 0), smallest - QSize(0, 1)}) {
        test::ClientOf(*window)->resize(smaller);
        EXPECT_NE(faults(), QString()) << smaller.width() << "x" << smaller.height();
    }
}

TEST_F(CompareDlgTest, EnterOpensTheChosenRowsDetailsTabVisitsEveryControlAndEscCloses)
{
    CCompareDlg* window = Open();
    QTableView& list = ListOf(*window);
    list.selectRow(2);
    list.setFocus();
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; each has
    // to open a details window.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
    }
    // Neither reached Save, which would have asked for a file.
    ASSERT_EQ(windows_.Details().size(), 2u);
    const QWidget& details = *windows_.Details()[0];
    // The boxes follow the list's columns: name, status, then source and comment lines added,
    // changed and deleted.
    const std::vector<std::string> shown = {"sub/changed.c", "変更", "1行", "0行", "4行", "1行", "0行", "1行"};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(test::ControlOf<QLineEdit>(details, kCompareDetailBoxes[k])->text().toStdString(), shown[k]) << k;
    }
    windows_.Details()[1]->close();
    windows_.Details()[0]->close();

    // What Tab goes through, from the list round to it again.
    std::set<QWidget*> reached;
    QWidget* next = &list;
    // The focus chain is a ring, so the walk ends when it is back at the list. It also holds
    // widgets Tab skips, which the test for policy, visibility and enabled state leaves out.
    do {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisible() && next->isEnabled()) reached.insert(next);
        next = next->nextInFocusChain();
    } while (next != &list);
    for (const int id : {res::kCompareList, res::kSave, res::kPrint, res::kIdOk}) {
        EXPECT_EQ(reached.count(test::ControlOf(*window, id)), 1u) << id;
    }

    // Shows the window was still open, so that it is Esc that closes it below.
    EXPECT_TRUE(window->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
    EXPECT_FALSE(window->isVisible());
}

// A file's row shows the new version's lines and the old one's deleted
// lines where they stood, each with its class and what changed: the marks
// add up to the row's counts, by either rule set.
TEST_F(CompareDlgTest, DetailsOfAFileShowItsChangedLinesMarkedAsCounted)
{
    const FilePair pair{temp_.Write("old.c", "int a;\nint b; // b\n/* c */\nint d;\n"),
                        temp_.Write("new.c", "int a;\n\nint B;\nint d;\n// e\n")};
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
        comparison_ = std::make_shared<Comparison>();
        comparison_->rules = rules;
        DiffEntry entry = Entry("x.c", DiffStatus::Changed, {});
        entry.pair = pair;
        // Puts real counts in place of the empty ones given to Entry, so the marks are checked
        // against what the differ finds for these files.
        entry.diff = FileDiffer(rules).Compare(pair);
        comparison_->entries = {entry};
        CCompareDlg* window = Open();
        ListOf(*window).selectRow(0);
        window->OnDblclkCompareList();
        ASSERT_EQ(windows_.Details().size(), 1u);
        // The table of lines does not exist until the comparison has come in, so looking it up
        // earlier would give null.
        test::WaitForTheComparisonIn(*windows_.Details()[0]);
        const auto* lines = windows_.Details()[0]->findChild<QTableView*>(QStringLiteral("lines"));
        ASSERT_NE(lines, nullptr);
        const QAbstractItemModel& model = *lines->model();
        ASSERT_EQ(model.columnCount(), 4);
        LineChanges marked;
        std::vector<std::string> changes;
        for (int r = 0; r < model.rowCount(); ++r) {
            const std::string letter = model.index(r, 1).data().toString().toStdString();
            const std::string change = model.index(r, 2).data().toString().toStdString();
            changes.push_back(change);
            // Picks the tally the row belongs to; an unchanged row has an empty mark and goes into
            // none.
            ClassedLines* counted = change == "追加" ? &marked.added
                                    : change == "変更" ? &marked.changed
                                    : change == "削除" ? &marked.deleted
                                                       : nullptr;
            if (counted == nullptr) continue;
            // A line lettered SC holds both and adds one to source and one to comment.
            counted->source += letter == "S" || letter == "SC";
            counted->comment += letter == "C" || letter == "SC";
        }
        EXPECT_EQ(marked, entry.diff.changes);
        // Without this, the equality above would also hold for two empty counts.
        EXPECT_FALSE(entry.diff.changes.IsEmpty());
        // The new file's five lines in order, the old one's deleted line after
        // the changed one of its stretch.
        std::vector<std::string> numbers;
        for (int r = 0; r < model.rowCount(); ++r) numbers.push_back(model.index(r, 0).data().toString().toStdString());
        const auto deleted = std::find(changes.begin(), changes.end(), "削除");
        ASSERT_NE(deleted, changes.end());
        const int row = static_cast<int>(deleted - changes.begin());
        EXPECT_EQ(model.index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), "変更前のファイルの行");
        const std::string text = model.index(row, 3).data().toString().toStdString();
        EXPECT_EQ(text, "/* c */");
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "3", "4", "5"}));
        EXPECT_EQ(changes, (std::vector<std::string>{"", "", "変更", "削除", "", "追加"}));
        EXPECT_EQ(lines->currentIndex().row(), 2);  // opened at the first change
        // The next round expects exactly one details window, so this round's windows have to go
        // first.
        windows_.CloseAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The pair is compared on a thread of its own, the window saying so
// meanwhile; closed before the lines come, the window goes cleanly.
TEST_F(CompareDlgTest, DetailsCompareAwayFromTheWindowsThreadAndCloseWhileComparing)
{
    const FilePair pair{temp_.Write("old.c", "a;\n"), temp_.Write("new.c", "b;\n")};
    comparison_ = std::make_shared<Comparison>();
    DiffEntry entry = Entry("x.c", DiffStatus::Changed, {});
    entry.pair = pair;
    comparison_->entries = {entry};
    CCompareDlg* window = Open();
    ListOf(*window).selectRow(0);
    // The first round waits for the lines; the second closes the window while it still says it is
    // comparing.
    for (const bool waits : {true, false}) {
        window->OnDblclkCompareList();
        QWidget& details = *windows_.Details().back();
        const auto* note = details.findChild<QLabel*>(QStringLiteral("lines-note"));
        ASSERT_NE(note, nullptr);
        // No events have been processed since the window opened, so it cannot have taken the
        // result yet, however quickly the thread finished.
        EXPECT_EQ(note->text().toStdString(), "比較しています…");
        EXPECT_EQ(details.findChild<QTableView*>(QStringLiteral("lines")), nullptr);
        if (waits) {
            test::WaitForTheComparisonIn(details);
            EXPECT_NE(details.findChild<QTableView*>(QStringLiteral("lines")), nullptr);
        }
        details.close();
        // Destroys the closed window at once; in the second round that is before it has taken any
        // lines.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::processEvents();
    EXPECT_TRUE(windows_.Details().empty());
}

TEST_F(CompareDlgTest, SaveWritesEachKindTheExtensionPicks)
{
    CCompareDlg* window = Open();
    // The expected files are made from the same entries by calling ComparisonReport directly, so
    // this test checks which kind is chosen and not the report's own wording.
    const ComparisonTotals totals(comparison_->entries);
    for (const auto& [name, kind] : {std::pair<const char*, ReportKind>{"c.csv", ReportKind::Comma},
                                     {"c.xls", ReportKind::Tab},
                                     {"c.txt", ReportKind::Text}}) {
        SCOPED_TRACE(name);
        dialogs_.AnswerSaveFile(temp_.Path() + "/" + name);
        window->Dispatch(res::kSave);
        EXPECT_EQ(test::ReadWholeFile(temp_.Path() + "/" + name),
                  ComparisonReport(comparison_->entries, totals, kind, comparison_->roots, ReportEncoding::Cp932, false));
    }
    dialogs_.AnswerSaveFile(temp_.Path() + "/c.json");
    window->Dispatch(res::kSave);
    const nlohmann::json json = nlohmann::json::parse(test::ReadWholeFile(temp_.Path() + "/c.json"));
    EXPECT_EQ(json["old"], "/v1");
    EXPECT_EQ(json["files"].size(), 6u);
    // Index 5 is gone.c, the entry given an ENOENT error, from which the reason has to come.
    EXPECT_EQ(json["files"][5]["status"], "unreadable");
    EXPECT_NE(json["files"][5]["reason"].get<std::string>(), "");
    EXPECT_TRUE(dialogs_.Messages().empty());
    ASSERT_FALSE(dialogs_.SaveQuestions().empty());
    const auto& filters = dialogs_.SaveQuestions()[0];
    ASSERT_EQ(filters.size(), 4u);
    // JSON is the last of the four kinds offered.
    EXPECT_EQ(filters[3].patterns, std::vector<std::string>{"*.json"});
}

TEST_F(CompareDlgTest, SaveRefusesOtherExtensionsAndKeepsOldFilesOnFailure)
{
    CCompareDlg* window = Open();
    dialogs_.AnswerSaveFile(temp_.Path() + "/report");
    // The name has no extension to pick a kind by, so nothing is written and a message says so.
    window->OnSave();
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() + "/report"));
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kSaveRefusedMessage);

    const std::string kept = temp_.Write("kept/c.csv", "old");
    // A folder already stands at the path to be saved, so the write fails whatever the
    // permissions. The name ends in .json, so it passes the check on extensions and gets as far as
    // writing.
    std::filesystem::create_directory(temp_.Path() + "/folder.json");
    dialogs_.AnswerSaveFile(temp_.Path() + "/folder.json");
    window->OnSave();
    // Messages add up over the test: the refusal is at index 0 and this failure at index 1.
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_NE(dialogs_.Messages()[1].text.find(temp_.Path() + "/folder.json"), std::string::npos);
    EXPECT_EQ(dialogs_.Messages()[1].caption, kSaveFailedCaption);
    EXPECT_EQ(test::ReadWholeFile(kept), "old");
}

TEST_F(CompareDlgTest, PrintSendsTheListedRowsOrSaysWhyNot)
{
    CCompareDlg* window = Open();
    std::vector<std::string> calls;
    dialogs_.AnswerPrinter(std::make_unique<KeptSurface>(calls));
    window->Dispatch(res::kPrint);
    const auto drew = [&calls](const std::string& text) {
        return std::any_of(calls.begin(), calls.end(), [&text](const std::string& call) { return call.ends_with(" " + text); });
    };
    EXPECT_TRUE(drew("sub/changed.c"));
    EXPECT_TRUE(drew("読込不可"));
    EXPECT_TRUE(drew("合計 (4ファイル)"));
    EXPECT_TRUE(dialogs_.Messages().empty());

    auto refusing = std::make_unique<test::RecordingSurface>(6000, PrintTextMetrics{50, 0, 25});
    // Set before the surface is moved into the script, which owns it from then on.
    refusing->acceptDoc = false;
    dialogs_.AnswerPrinter(std::move(refusing));
    window->Dispatch(res::kPrint);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kAttachErrorMessage);
}

// --- From the main window -------------------------------------------------

class CompareCommandTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        // One file of each kind: a.c is in both trees and differs, gone.c is only in the old one
        // and new.h only in the new one.
        temp_.Write("v1/a.c", "a;\n// c\n");
        temp_.Write("v1/gone.c", "g;\n");
        temp_.Write("v2/a.c", "a;\n// d\nb;\n");
        temp_.Write("v2/new.h", "n;\n");
    }
    std::vector<CCompareDlg*> CompareWindows() const { return test::OwnedWindows<CCompareDlg>(*window_); }
};

TEST_F(CompareCommandTest, AsksForTheOldThenTheNewFolderRefusesCommandsWhileItRunsThenShowsTheComparison)
{
    Open();
    // Answers are used in the order queued, so v1 goes to the question about the old folder and v2
    // to the one about the new.
    dialogs_.AnswerFolder(temp_.Path() + "/v1");
    dialogs_.AnswerFolder(temp_.Path() + "/v2");
    window_->Dispatch(res::kCompare);
    EXPECT_EQ(dialogs_.FolderQuestions(),
              (std::vector<std::string>{"比較する旧フォルダーを選択して下さい。", "比較する新フォルダーを選択して下さい。"}));
    // Until the window's thread has taken the end of the run, it runs.
    for (const int command : {res::kBrowse, res::kCalculate, res::kClear, res::kOptions, res::kCompare}) {
        EXPECT_TRUE(window_->Refuses(command)) << command;
        for (const QAction* action : test::ActionsOf(*window_, command)) EXPECT_FALSE(action->isEnabled()) << command;
    }
    EXPECT_FALSE(test::ControlOf(*window_, res::kCalculate)->isEnabled());
    EXPECT_TRUE(CompareWindows().empty());
    WaitForTheCount();

    EXPECT_FALSE(window_->Refuses(res::kCompare));
    for (const QAction* action : test::ActionsOf(*window_, res::kCompare)) EXPECT_TRUE(action->isEnabled());
    ASSERT_EQ(CompareWindows().size(), 1u);
    const auto* list = test::ControlOf<QTableView>(*CompareWindows()[0], res::kCompareList);
    // The names of both trees are merged into one list. The three files give two .c and one .h,
    // with 3 in the total.
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"a.c", "gone.c", "new.h", "拡張子別 .c (2ファイル)",
                                                          "拡張子別 .h (1ファイル)"}));
    EXPECT_EQ(test::CellOf(test::TotalsRowOf(*CompareWindows()[0], res::kCompareList), 0, 0).toStdString(),
              "合計 (3ファイル)");
    EXPECT_EQ(Column(*list, 1)[0], "変更");
    EXPECT_TRUE(CompareWindows()[0]->isVisible());
}

// Both trees are searched as the options say a folder is: the default
// folders and the patterns given are in neither.
TEST_F(CompareCommandTest, TheOptionsExclusionsApplyToBothTrees)
{
    temp_.Write("v1/.git/h.c", "h;\n");
    temp_.Write("v2/gen/g.c", "g;\n");
    temp_.Write("v2/a_test.c", "t;\n");
    Open("[JOGAI]\r\npatan=gen/* *_test.c\r\n");
    window_->Compare({temp_.Path() + "/v1", temp_.Path() + "/v2"});
    WaitForTheCount();
    ASSERT_EQ(CompareWindows().size(), 1u);
    const auto* list = test::ControlOf<QTableView>(*CompareWindows()[0], res::kCompareList);
    const std::vector<std::string> names = Column(*list, 0);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"a.c", "gone.c", "new.h"}));
}

TEST_F(CompareCommandTest, CancellingEitherChooserComparesNothing)
{
    Open();
    // The first command gets a single answer, so cancelling the old folder must end it without a
    // second question. The second command gets a folder and is cancelled at the new one.
    dialogs_.AnswerCancel();
    window_->Dispatch(res::kCompare);
    dialogs_.AnswerFolder(temp_.Path() + "/v1");
    dialogs_.AnswerCancel();
    window_->Dispatch(res::kCompare);
    // Calculate is refused while a comparison runs, so its being accepted shows that none was
    // started.
    EXPECT_FALSE(window_->Refuses(res::kCalculate));
    QApplication::processEvents();
    EXPECT_TRUE(CompareWindows().empty());
}

TEST_F(CompareCommandTest, ARootThatIsNotThereIsNamedAndNothingOpens)
{
    Open();
    // SetUp makes no v3, so the run ends with a message naming that path instead of a window.
    window_->Compare({temp_.Path() + "/v1", temp_.Path() + "/v3"});
    WaitForTheCount();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find(temp_.Path() + "/v3"), std::string::npos);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kCompareErrorCaption);
    EXPECT_TRUE(CompareWindows().empty());
}

TEST_F(CompareCommandTest, ClosingTheMainWindowWhileItComparesEndsTheRunCleanly)
{
    // Three hundred files give the comparison some work to be interrupted in.
    for (int k = 0; k < 300; ++k) temp_.Write("v2/many/f" + std::to_string(k) + ".c", "x;\n// y\n");
    Open();
    window_->Compare({temp_.Path() + "/v1", temp_.Path() + "/v2"});
    // Confirms the run is still on, without which the exit below would test nothing.
    ASSERT_TRUE(window_->Refuses(res::kCalculate));
    window_->Dispatch(res::kAppExit);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->Refuses(res::kCalculate));
    // Takes events the run may have left behind; they must not open a window after the exit.
    QApplication::processEvents();
    EXPECT_TRUE(CompareWindows().empty());
}

TEST_F(CompareCommandTest, AHandOverWithAComparisonComparesBesideWhatItAdds)
{
    Open();
    const std::string listed = temp_.Write("x.c", "x;\n");
    window_->OnHandOver(EncodeHandOver({listed}, ComparedRoots{temp_.Path() + "/v1", temp_.Path() + "/v2"}));
    // The path handed over is listed at once, before the comparison has ended.
    EXPECT_EQ(test::ListedTexts(*window_, res::kFileList), std::vector<std::string>{listed});
    WaitForTheCount();
    EXPECT_EQ(CompareWindows().size(), 1u);

    // While it runs, another comparison is refused with a message.
    window_->Compare({temp_.Path() + "/v1", temp_.Path() + "/v2"});
    window_->Compare({temp_.Path() + "/v1", temp_.Path() + "/v2"});
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_NE(dialogs_.Messages()[0].text.find("比較"), std::string::npos);
    WaitForTheCount();
    // The first comparison adds one window and the first of the two calls adds another; the
    // refused call adds none.
    EXPECT_EQ(CompareWindows().size(), 2u);
}

}  // namespace
}  // namespace ruvo
