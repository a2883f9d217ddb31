/*
 * Drives the window that lists line counts per file the way a user would, by selecting, clicking,
 * pressing keys and dispatching commands, and checks what is then shown, copied, saved or printed.
 * The fixture owns a table of invented rows that a test adjusts before Open() builds a window from
 * it; expected reports are built from that same table, so its row numbers are the common key
 * between screen and file. File, printer and message dialogs are scripted: an answer is queued
 * before the command that will ask for it, and TearDown fails when one is left unused. Windows are
 * registered in a shared registry, through which the tests also reach the details windows that a
 * results window opens. Two free helpers walk one details window step by step, and printing goes
 * to surfaces that keep their calls in a vector owned by the test.
 */
#include "app/result_dlg.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QStyleOptionHeader>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <numeric>
#include <memory>
#include <string>
#include <vector>

#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "commands/save_texts.h"
#include "ui/file_lines_model.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_writer.h"
#include "results/json_writer.h"
#include "results/result_list.h"
#include "engine/file_counter.h"
#include "engine/file_family.h"
#include "tests/support/layout_faults.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scaled_font.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

namespace ruvo {
namespace {

// Of ten lines, two blank: `comment` lines make the share `comment` × 10 %.
ResultRow Row(const std::string& name, std::int64_t source, std::int64_t comment)
{
    // The counts need not describe a possible file: 9 source and 2 blank lines already exceed the
    // total of 10. The tests need known numbers, not consistent ones. The language stays at its
    // default, so a test that groups by language has to set it itself.
    ResultRow row;
    row.fullPath = "/src/" + name;
    row.resultName = name;
    row.sourceLines = source;
    row.commentLines = comment;
    row.blankLines = 2;
    row.totalLines = 10;
    return row;
}

const QTableView& TotalsRowOf(const QWidget& window) { return test::TotalsRowOf(window, res::kResultList); }

std::vector<std::string> Headings(const QTableView& list)
{
    std::vector<std::string> texts;
    for (int c = 0; c < list.model()->columnCount(); ++c) {
        texts.push_back(list.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    }
    return texts;
}

// Keeps the texts printed, so a test can see what reached the printer.
struct TextLog : PrintSurface {
    // Points at a vector of the test, because the surface itself is handed over as a unique_ptr
    // and can't be asked afterwards. The vector must outlive the window's use of the surface.
    std::vector<std::string>* texts;
    // Set to false before the surface is handed over, this makes StartDoc report failure, which is
    // how a printer that can't begin a job is played.
    bool canStart = true;
    explicit TextLog(std::vector<std::string>* log) : texts(log) {}
    bool StartDoc(std::string_view) override { return canStart; }
    // Page height and text sizes are fixed numbers, so the page layout does not depend on a real
    // device or on the fonts installed.
    int ClipBoxHeight() override { return 6000; }
    PrintTextMetrics TextMetrics() override { return {50, 0, 25}; }
    int TextWidth(std::string_view) override { return 300; }
    void SelectPen(int, Rgb) override {}
    void SetTextColour(Rgb) override {}
    void SetTransparentBackground() override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view text) override { texts->emplace_back(text); }
    void StartPage() override {}
    void EndPage() override {}
    void EndDoc() override {}
};

// Every drawing call, kept after the window has let go of its surface.
struct KeptRecording : test::RecordingSurface {
    // A reference to the test's vector, which is filled only when the surface is destroyed. Until
    // then the vector shows nothing of the drawing in progress.
    std::vector<std::string>& kept;
    explicit KeptRecording(std::vector<std::string>& into) : RecordingSurface(6000, {50, 0, 25}), kept(into) {}
    // The body of this destructor runs before the base class is torn down, so calls still exists
    // and can be copied. The copy replaces what the vector held and does not append to it.
    ~KeptRecording() override { kept = calls; }
};

class ResultDlgTest : public ::testing::Test {
protected:
    // The shares that follow are 30, 20 and 10 %. Only the first resultCount entries of rows are
    // in use, so a test that adds a row has to raise the count as well.
    void SetUp() override
    {
        table_->rows[0] = Row("a.c", 7, 3);
        table_->rows[1] = Row("b.h", 5, 2);
        table_->rows[2] = Row("c.java", 9, 1);
        table_->resultCount = 3;
    }
    void TearDown() override
    {
        // An answer queued but never asked for means that a command did not open the dialog the
        // test expected, so it fails here even if the test's own checks passed.
        EXPECT_TRUE(dialogs_.AllAnswered());
        windows_.CloseAll();
        // Objects given to deleteLater wait for an event loop, which these tests don't run, and
        // processEvents leaves them alone. Sending the deferred deletions here destroys the
        // windows while the table, dialogs and registry they were given still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives back a plain pointer that the test must not delete: the window is closed through the
    // registry in TearDown or by the test itself. Tests fill table_ before the call. The events
    // are processed after show() so that sizes and positions read afterwards are those of a window
    // laid out.
    CResultDlg* Open()
    {
        auto* window = new CResultDlg(*table_, dialogs_, windows_, nullptr);
        windows_.AddResults(window);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // What the window's Save writes for `kind`.
    std::string Saved(CResultDlg& window, ReportKind kind)
    {
        // Indexed by the value of the kind, so the names must stay in the order of the
        // enumerators: Comma takes .csv, Tab .xls, Text .txt. The extension matters, since it is
        // what the window picks the format by. A kind beyond these three would read past the end.
        static constexpr const char* kNames[] = {"saved.csv", "saved.xls", "saved.txt"};
        const std::string path = temp_.Path() + "/" + kNames[static_cast<int>(kind)];
        // The answer has to be queued first, because the command asks for the file name while it
        // runs. A second save of the same kind within a test goes to the same path, so what is
        // read back is the latest one.
        dialogs_.AnswerSaveFile(path);
        window.Dispatch(res::kSave);
        return test::ReadWholeFile(path);
    }

    static std::vector<std::string> Column(const QTableView& list, int column)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < test::RowsOf(list); ++r) texts.push_back(test::CellOf(list, r, column).toStdString());
        return texts;
    }

    static QTableView& ListOf(const CResultDlg& window) { return *test::ControlOf<QTableView>(window, res::kResultList); }

    // The report of the fixture's rows in the order of `rows`.
    std::string ReportOf(const std::vector<int>& rows, ReportKind kind) const
    {
        // The numbers in rows index the table and not the lines on the screen. After a sort that
        // shows c.java, a.c, b.h, B.c the caller passes {2, 0, 1, 3}. Comparing with this pins
        // which rows are written and in what order.
        ReportTexts expected;
        for (const int r : rows) AppendReportRow(expected, table_->rows[r]);
        return EncodeReport(expected, kind);
    }

    // Members are destroyed in reverse order of declaration, so the table goes last, after the
    // dialogs, the registry of windows and the folder.
    std::unique_ptr<ResultTable> table_ = std::make_unique<ResultTable>();
    // What the scripted dialogs report through this callback becomes a test failure with their
    // text. ADD_FAILURE does not stop the test, so the lines after it still run.
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    OpenWindows windows_;
    test::TempFolder temp_;
};

TEST_F(ResultDlgTest, ListsTheCountedRowsWithTheirUnits)
{
    table_->rows[1].fullPath.clear();  // holds no result
    CResultDlg* window = Open();
    const QTableView& list = *test::ControlOf<QTableView>(*window, res::kResultList);
    ASSERT_EQ(list.model()->columnCount(), 6);
    const std::vector<std::string> headings = {"ファイル名", "ｿｰｽ", "ｺﾒﾝﾄ", "空白", "全体", "割合"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list.model()->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]);
    // The cleared row is passed over although resultCount is still 3, so the second line of the
    // list stands for the third row of the table. Whatever maps a line back to a row has to allow
    // for such gaps.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a.c", "c.java"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"7行", "9行"}));
    EXPECT_EQ(Column(list, 5), (std::vector<std::string>{"30%", "10%"}));
    // Names read from the left, numbers line up on the right.
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 6; ++c) {
        EXPECT_EQ(list.model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignRight | Qt::AlignVCenter)
            << c;
    }
    EXPECT_TRUE(list.horizontalHeader()->sectionsClickable());

    // The saved report must leave out the same row as the list does; an empty line in its place
    // would fail the comparison.
    ReportTexts expected;
    AppendReportRow(expected, table_->rows[0]);
    AppendReportRow(expected, table_->rows[2]);
    EXPECT_EQ(Saved(*window, ReportKind::Comma), EncodeReport(expected, ReportKind::Comma));
    EXPECT_EQ(Saved(*window, ReportKind::Text), EncodeReport(expected, ReportKind::Text));
}

TEST_F(ResultDlgTest, NoResultsGiveColumnsWithoutRows)
{
    // The three rows of SetUp are still filled in; the count alone decides that there is nothing
    // to list.
    table_->resultCount = 0;
    CResultDlg* window = Open();
    EXPECT_EQ(test::ControlOf<QTableView>(*window, res::kResultList)->model()->columnCount(), 6);
    EXPECT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*window, res::kResultList)), 0);
    EXPECT_EQ(Saved(*window, ReportKind::Comma), EncodeReport(ReportTexts{}, ReportKind::Comma));
}

// With base units 6 x 12, a client of 430 x 310 after a minimise puts Print,
// Save and Close at x 249, 312 and 374 and the list at (0, 30) 430 x 254;
// other fonts scale these distances.
TEST_F(ResultDlgTest, ResizeLaysOutAndRefillsOnce)
{
    CResultDlg* window = Open();
    // The expected places are computed from the font in use, so the test holds for fonts other
    // than the one the template's numbers were taken with.
    const DialogUnits u(test::ClientOf(*window)->font());
    // The distances below assume buttons of the template's width. If a wider text had stretched
    // them, those checks would fail for the wrong reason, so the test stops here.
    ASSERT_EQ(test::ControlOf(*window, res::kSave)->width(), u.X(32)) << "the template was widened";
    test::ControlOf<QTableView>(*window, res::kResultList)->selectRow(1);
    window->OnSize(0, 0);  // minimised: no height to keep the buttons' place by
    // Scales the width with the font: base units 6 wide give 430, units 8 wide give 430 * 8 / 6 =
    // 573, rounded down.
    const int width = 430 * u.BaseX() / 6;
    const int height = 310 * u.BaseY() / 12;
    window->OnSize(width, height);
    const int buttonsTop = test::ControlOf(*window, res::kSave)->y();
    // Each pair holds the distance from the right edge to the button's left side, 181, 118 and 56
    // at the base units. Stated that way, the same numbers serve whatever the width comes to.
    for (const auto& [id, x] : {std::pair{res::kPrint, 430 - 249}, {res::kSave, 430 - 312}, {res::kIdOk, 430 - 374}}) {
        SCOPED_TRACE(id);
        const QRect button = test::ControlOf(*window, id)->geometry();
        EXPECT_EQ(button.topLeft(), QPoint(width - u.LayoutX(x), buttonsTop));
        // By the bottom, 20 pixels above it or more where the button is taller.
        EXPECT_LE(button.top(), height - u.LayoutY(20));
        EXPECT_LT(button.bottom(), height);
        EXPECT_LT(button.right(), width);
    }
    // The list and its totals row below it share the list's old room.
    const QRect list = test::ControlOf<QTableView>(*window, res::kResultList)->geometry();
    const QRect totals = TotalsRowOf(*window).geometry();
    // united() gives the smallest rectangle around both, so this checks their outer edges only.
    // The next check closes the gap between them: QRect::bottom() is the last row of pixels
    // inside, and the totals must begin one below it.
    EXPECT_EQ(list.united(totals), QRect(0, u.LayoutY(30), width, height - u.LayoutY(310 - 254)));
    EXPECT_EQ(totals.top(), list.bottom() + 1);
    EXPECT_GE(totals.height(), TotalsRowOf(*window).verticalHeader()->defaultSectionSize());
    EXPECT_GT(buttonsTop, totals.bottom());
    window->OnSize(width, height + 40);  // 40 pixels taller: the buttons follow the bottom
    EXPECT_EQ(test::ControlOf(*window, res::kSave)->y(), buttonsTop + 40);

    // Three rows and not six or nine: a resize that fills the list again must empty it first. The
    // row selected before the resize is no longer selected, which shows that the list was in fact
    // refilled.
    EXPECT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*window, res::kResultList)), 3);
    EXPECT_TRUE(test::ControlOf<QTableView>(*window, res::kResultList)->selectionModel()->selectedRows().isEmpty());
    ReportTexts expected;
    for (int r = 0; r < 3; ++r) AppendReportRow(expected, table_->rows[r]);
    EXPECT_EQ(Saved(*window, ReportKind::Tab), EncodeReport(expected, ReportKind::Tab));
}

TEST_F(ResultDlgTest, AtItsSmallestSizeNoControlOverlapsOrLeaves)
{
    CResultDlg* window = Open();
    // Collects the faults as text, so an empty string means none and a failed check prints what is
    // wrong. The toolbar is measured separately, by comparing its width with the width it asks
    // for.
    const auto faults = [window] {
        QString found = test::LayoutFaults(*test::ClientOf(*window));
        if (test::ToolBarOf(*window)->width() < test::ToolBarOf(*window)->sizeHint().width()) found += "toolbar cut; ";
        return found;
    };
    EXPECT_EQ(faults(), QString());
    // Qt holds a resize to the widget's minimum size, so asking for one pixel is a way to arrive
    // at the smallest size the window allows.
    window->resize(1, 1);
    QApplication::processEvents();
    const QSize smallest = test::ClientOf(*window)->size();
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(faults(), QString());
    // Shows that the minimum is no larger than it needs to be: one pixel less in either direction
    // must already cause a fault. The client is resized directly, because the window itself would
    // refuse to go below its minimum.
    for (const QSize smaller : {smallest - QSize(1, 0), smallest - QSize(0, 1)}) {
        test::ClientOf(*window)->resize(smaller);
        EXPECT_NE(faults(), QString()) << smaller.width() << "x" << smaller.height();
    }
}

TEST_F(ResultDlgTest, ColumnWidthsFollowTheListWidth)
{
    CResultDlg* window = Open();
    QTableView& list = *test::ControlOf<QTableView>(*window, res::kResultList);
    // The columns are measured against the viewport, which is narrower than the list by its frame
    // and any scroll bar. Adding that difference, say 4 pixels for a list of 432, makes the
    // viewport come out at exactly 428.
    list.resize(428 + list.width() - list.viewport()->width(), 200);
    ASSERT_EQ(list.viewport()->width(), 428);
    window->SetUpColumns();
    // The name takes half of 428, which is 214, and each of the five counts a tenth, 42.8 rounded
    // down to 42. Together that is 424, so the rounding leaves 4 pixels over and can't make the
    // columns overflow.
    const std::vector<int> widths = {214, 42, 42, 42, 42, 42};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list.columnWidth(c), widths[c]) << c;
}

// At its default size, four-digit counts fit the tenths and the rows scroll
// only downwards; longer counts widen their columns, never elided.
TEST_F(ResultDlgTest, CountsShowWholeAndManyRowsScrollOnlyDownwards)
{
    for (const std::int64_t count : {9999, 12345, 1234567}) {
        SCOPED_TRACE(count);
        for (int r = 0; r < 50; ++r) {
            table_->rows[r] = Row("f" + std::to_string(r) + ".c", count, count);
            // With comments equal to the total the share becomes 100%, the longest text the last
            // column gets here, so that column is tested at its widest too.
            table_->rows[r].blankLines = table_->rows[r].totalLines = count;
        }
        table_->resultCount = 50;
        CResultDlg* window = Open();
        const QTableView& list = *test::ControlOf<QTableView>(*window, res::kResultList);
        const QFontMetrics metrics(list.font());
        // The room a cell needs beside its text: the style's focus margin plus one pixel on both
        // sides, and one pixel more. A focus margin of 2 gives 2 * 3 + 1 = 7. Without it a text
        // could pass the check and still be elided on the screen.
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(c);
            EXPECT_LE(metrics.horizontalAdvance(test::CellOf(list, 0, c)) + margins, list.columnWidth(c));
        }
        // The row must hold a line of text but waste no more than 8 pixels on it, so that a row
        // height far too large for the font is caught as well.
        EXPECT_GE(list.rowHeight(0), metrics.height());
        EXPECT_LE(list.rowHeight(0), metrics.height() + 8);
        EXPECT_TRUE(list.verticalScrollBar()->isVisible());
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
        window->close();
    }
}

TEST_F(ResultDlgTest, NamesTooLongForTheListGiveUpTheirMiddleNotTheCounts)
{
    // No list is wide enough for 300 letters, so the name must be the one to give way. The
    // five-digit count is there to show that its column keeps the width it needs.
    table_->rows[0] = Row("/" + std::string(300, 'n') + "/end.c", 12345, 3);
    table_->resultCount = 1;
    CResultDlg* window = Open();
    const QTableView& list = *test::ControlOf<QTableView>(*window, res::kResultList);
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
    EXPECT_LE(list.fontMetrics().horizontalAdvance(test::CellOf(list, 0, 1)) + margins, list.columnWidth(1));
    // Eliding in the middle keeps both the start of the path and the file name at its end
    // readable.
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

TEST_F(ResultDlgTest, EnterOnAChosenRowOpensItsDetails)
{
    CResultDlg* window = Open();
    test::ControlOf<QTableView>(*window, res::kResultList)->selectRow(1);
    test::ControlOf<QTableView>(*window, res::kResultList)->setFocus();
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so code
    // that handles only one of them would miss the other.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(test::ControlOf<QTableView>(*window, res::kResultList), &press);
    }
    // Both keys opened details; neither reached Save, which would have asked
    // the scripted dialogs for a file.
    ASSERT_EQ(windows_.Details().size(), 2u);
    EXPECT_EQ(test::ControlOf<QLineEdit>(*windows_.Details()[0], 1015)->text(), QStringLiteral("b.h"));
}

TEST(CascadeBelow, StepsDownFromTheNewestOrStartsAgainAtTheTopLeft)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(400, 300);
    struct Case {
        QRect newest;
        QPoint expected;
    };
    // The step of 24 is added to both coordinates: (21, 60) becomes (45, 84). At x 590 the window
    // would end at 614 + 400 = 1014, past 1000, and at y 480 at 504 + 300 = 804, past 800. The
    // last case ends at exactly 1000 and 800, which still counts as fitting.
    for (const Case& c : {Case{QRect(21, 60, 400, 300), QPoint(45, 84)},
                          {QRect(590, 60, 400, 300), QPoint(0, 0)},   // would leave on the right
                          {QRect(100, 480, 400, 300), QPoint(0, 0)},  // would leave at the bottom
                          {QRect(576, 476, 400, 300), QPoint(600, 500)}}) {
        EXPECT_EQ(CascadeBelow(c.newest, size, screen, 24), c.expected) << c.newest.x() << "," << c.newest.y();
    }
    // The newest window lies on another screen, and a step from it to (34, 34) would miss this
    // one. The start is then the corner of the screen given, (1000, 0), and not the origin.
    EXPECT_EQ(CascadeBelow(QRect(10, 10, 400, 300), size, QRect(1000, 0, 1000, 800), 24), QPoint(1000, 0));
}

TEST_F(ResultDlgTest, SaveWritesTheReportItsExtensionPicks)
{
    CResultDlg* window = Open();
    // The type is spelled out in the first pair so that the others can be plain braces; all three
    // go into one initializer list and must have the same type.
    for (const auto& [name, kind] : {std::pair<const char*, ReportKind>{"r.csv", ReportKind::Comma},
                                     {"r.xls", ReportKind::Tab},
                                     {"r.txt", ReportKind::Text}}) {
        SCOPED_TRACE(name);
        const std::string path = temp_.Path() + "/" + name;
        dialogs_.AnswerSaveFile(path);
        window->Dispatch(res::kSave);
        ReportTexts expected;
        for (int r = 0; r < 3; ++r) AppendReportRow(expected, table_->rows[r]);
        EXPECT_EQ(test::ReadWholeFile(path), EncodeReport(expected, kind));
    }
    ASSERT_FALSE(dialogs_.SaveQuestions().empty());
    const auto& filters = dialogs_.SaveQuestions()[0];
    ASSERT_EQ(filters.size(), 4u);
    // Written as the open dialog's types are; a name that saves at once.
    EXPECT_EQ(filters[0].description, "CSVファイル(*.csv)");
    EXPECT_EQ(filters[2].description, "テキストファイル(*.txt)");
    EXPECT_EQ(filters[3].description, "JSONファイル(*.json)");
    ASSERT_FALSE(dialogs_.SuggestedSaveNames().empty());
    // The folder part comes from the rows, whose paths all lie below /src.
    EXPECT_EQ(dialogs_.SuggestedSaveNames()[0], "src-" + TodaysDate() + ".csv");
    // A save that works says nothing; a message appears only for a refusal or a failure.
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ResultDlgTest, SaveRefusesOtherExtensionsAndKeepsOldFilesOnFailure)
{
    CResultDlg* window = Open();
    // The extension is compared with its case, so r.CSV is refused just like a name without one.
    // Nothing may be created in either case.
    for (const char* name : {"r.CSV", "report"}) {
        dialogs_.AnswerSaveFile(temp_.Path() + "/" + name);
        window->OnSave();
        EXPECT_FALSE(std::filesystem::exists(temp_.Path() + "/" + name)) << name;
    }
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kSaveRefusedMessage);

    const std::string kept = temp_.Write("kept.csv", "old");
    // A folder that already has the chosen name can't be opened as a file, so this write fails on
    // any account, whatever its permissions.
    std::filesystem::create_directory(temp_.Path() + "/folder.csv");
    dialogs_.AnswerSaveFile(temp_.Path() + "/folder.csv");
    window->OnSave();
    ASSERT_EQ(dialogs_.Messages().size(), 3u);
    // The third message is the one for the failed write, after the two refusals, and it has to
    // name the path so that the user knows which file was not saved.
    EXPECT_NE(dialogs_.Messages()[2].text.find(temp_.Path() + "/folder.csv"), std::string::npos);
    // A refusal warns; a failed write is an error.
    EXPECT_EQ(dialogs_.Messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs_.Messages()[2].kind, MessageKind::Error);
    EXPECT_EQ(test::ReadWholeFile(kept), "old");
}

TEST_F(ResultDlgTest, DetailsShowTheFirstSelectedRowWithUnits)
{
    CResultDlg* window = Open();
    window->OnDblclkResultList();  // nothing selected: six empty boxes
    // In this mode selectRow adds to the selection, where a single-selection list would replace
    // it. Row 2 is chosen before row 1 on purpose: the details must be of the upper row in the
    // list, not of the one selected first.
    test::ControlOf<QTableView>(*window, res::kResultList)->setSelectionMode(QAbstractItemView::MultiSelection);
    test::ControlOf<QTableView>(*window, res::kResultList)->selectRow(2);
    test::ControlOf<QTableView>(*window, res::kResultList)->selectRow(1);
    window->OnDblclkResultList();
    const std::vector<QWidget*> details = windows_.Details();
    ASSERT_EQ(details.size(), 2u);
    // The boxes in the order of the list's columns: name, source, comment, blank, total and share.
    const int boxes[] = {1015, 1016, 1017, 1018, 1019, 1020};
    const std::vector<std::string> shown = {"b.h", "5行", "2行", "2行", "10行", "20%"};
    for (int i = 0; i < 6; ++i) {
        const auto* empty = test::ControlOf<QLineEdit>(*details[0], boxes[i]);
        const auto* filled = test::ControlOf<QLineEdit>(*details[1], boxes[i]);
        EXPECT_EQ(empty->text(), QString());
        EXPECT_EQ(filled->text().toStdString(), shown[i]);
        EXPECT_TRUE(filled->isReadOnly());
    }
    // A frame on its own beside the results window, without boxes to
    // minimise or maximise it; without a row, of one size.
    EXPECT_FALSE(details[1]->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(details[0]->minimumSize(), details[0]->maximumSize());
    EXPECT_EQ(details[1]->parentWidget(), nullptr);
    // The file of the row is gone: the window says so where its lines would be.
    const auto* note = details[1]->findChild<QLabel*>(QStringLiteral("lines-note"));
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->text().toStdString().find("/src/b.h"), std::string::npos) << note->text().toStdString();
}

// Ctrl+F and Enter find the next line holding a text, F3 the next again,
// Shift+F3 the one before; C and S the next comment and source line. The
// file: "int a;", "/* don't */", "int b; // c", "", "  ", "x = 1;".
void ExpectFindAndKindKeys(QWidget& details)
{
    // The steps build on each other: every key starts from the line the previous one left current,
    // so adding, removing or moving a step changes what the later ones must expect. Rows are
    // counted from 0, the line numbers shown from 1.
    auto* lines = details.findChild<QTableView*>(QStringLiteral("lines"));
    auto* find = details.findChild<QLineEdit*>(QStringLiteral("find"));
    ASSERT_NE(find, nullptr);
    // Qt keeps the modifiers of the last key pressed as those held: a key
    // that nothing takes, pressed alone after each, lets them go again, so
    // that what follows is not selected as with Shift or Ctrl held.
    const auto press = [](QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &down);
        QKeyEvent alone(QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier);
        QApplication::sendEvent(widget, &alone);
    };
    const auto row = [lines] { return lines->currentIndex().row(); };
    press(lines, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find->hasFocus() || QApplication::focusWidget() == find || find->selectedText().isEmpty());
    // In capitals, while the file has int in small letters, so the search has to ignore case. Only
    // rows 0 and 2 hold it, which is why the keys below move between those two.
    find->setText(QStringLiteral("INT"));
    press(find, Qt::Key_Return);
    EXPECT_EQ(row(), 2);  // after the first line: "int b;"
    EXPECT_TRUE(details.isVisible());  // Enter found, and closed nothing
    press(lines, Qt::Key_F3);
    EXPECT_EQ(row(), 0);  // round past the end
    // Going backwards from row 0 passes the start and comes round to the last match, row 2.
    press(lines, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(row(), 2);
    find->setText(QStringLiteral("nowhere"));
    press(find, Qt::Key_Return);
    EXPECT_EQ(row(), 2);  // stays
    press(lines, Qt::Key_C);
    EXPECT_EQ(row(), 1);  // round: /* don't */
    press(lines, Qt::Key_C);
    EXPECT_EQ(row(), 2);  // code and comment both
    // Rows 3 and 4 are blank, so the next source line after row 2 is row 5. With Shift the same
    // key goes back over them to row 2, which counts as source although it ends in a comment.
    press(lines, Qt::Key_S);
    EXPECT_EQ(row(), 5);
    press(lines, Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(row(), 2);
}

// A line's comment stands on the comment colour and only it, in every
// line that has one: "int b; // c" is code up to its "//".
void ExpectCommentsPainted(const QTableView& lines)
{
    const QAbstractItemModel& model = *lines.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        // The letters are S for source, C for comment, SC for a line that is both and B for blank.
        // A line must have comment ranges exactly when its letter contains a C.
        const std::string letter = model.index(r, 1).data().toString().toStdString();
        const QVariantList comments = model.index(r, 2).data(FileLinesModel::kCommentsRole).toList();
        EXPECT_EQ(!comments.isEmpty(), letter == "C" || letter == "SC") << r;
    }
    const QModelIndex mixed = model.index(2, 2);
    const QVariantList comments = mixed.data(FileLinesModel::kCommentsRole).toList();
    ASSERT_FALSE(comments.isEmpty());
    // A range is kept as a point: x is the first character of the comment and y the one after its
    // last. In the text of row 2 the comment begins after the seven characters of the code and its
    // space and ends at 11, the length of the line.
    const QPoint comment = comments.back().toPoint();
    EXPECT_EQ(comment.y(), 11);
    // The cell is painted into an image by the list's own delegate, so the colours can be read
    // pixel by pixel without a screen.
    QImage image(400, lines.fontMetrics().height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    // initFrom fills in the rectangle, state and font metrics of the widget as a whole, so the
    // cell's own values have to be set after it; set earlier, they would be overwritten.
    option.initFrom(&lines);
    option.rect = image.rect();
    option.font = lines.font();
    option.fontMetrics = lines.fontMetrics();
    // A selected cell is painted in the selection's colours, which would hide the comment colour
    // looked for below.
    option.state &= ~QStyle::State_Selected;
    QPainter painter(&image);
    lines.itemDelegateForColumn(2)->paint(&painter, option, mixed);
    // The painter must be finished before the pixels are read.
    painter.end();
    const QRgb colour = FileLinesModel::ColourOf(LineKind::Comment).rgb();
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        // Looks along the middle of the cell for the exact colour. Pixels of the letters differ
        // and are skipped, so first and last mark the outer ends of the coloured stretch even
        // where the text interrupts it.
        if (image.pixel(x, image.height() / 2) != colour) continue;
        if (first < 0) first = x;
        last = x;
    }
    // Turns the character positions into pixels by the width of the text before them. These widths
    // leave out the cell's margin, which moves the painted text to the right, hence the few pixels
    // of tolerance at the end. The start is checked strictly: no colour may reach into the code.
    const int before = lines.fontMetrics().horizontalAdvance(mixed.data().toString().left(comment.x()));
    const int through = lines.fontMetrics().horizontalAdvance(mixed.data().toString().left(comment.y()));
    ASSERT_GE(first, 0) << "no comment colour";
    EXPECT_GE(first, before);
    EXPECT_LE(last, through + 8);
    EXPECT_GE(last, through - 4);
}

// The row's file below its values: every line with its number and what it
// counted as, which add up to the row's counts, by the rules of the count.
TEST_F(ResultDlgTest, DetailsShowTheFilesLinesWithWhatEachCountedAs)
{
    // Six lines, the last without a line break. Under the standard rules the third counts as
    // source and as comment, so 3 source, 2 comment and 2 blank lines make 7 for a total of 6. The
    // apostrophe in the second must not be taken for the start of a character constant.
    const std::string content = "int a;\n/* don't */\nint b; // c\n\n  \nx = 1;";
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
        const std::string path = temp_.Write("f.c", content);
        FileCounter counter(rules);
        FileCounts counts;
        FileError error;
        ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted);
        // The path reaches the row through the counts, since the second argument of FillResultRow
        // is the name to show. It has to be set before that call.
        counts.currentPath = path;
        // The table must carry the rules the file was counted by; otherwise the letters beside the
        // lines could disagree with the counts of the row.
        table_->rules = rules;
        table_->resultCount = 1;
        FillResultRow(counts, "f.c", table_->rows[0]);
        CResultDlg* window = Open();
        test::ControlOf<QTableView>(*window, res::kResultList)->selectRow(0);
        window->OnDblclkResultList();
        const std::vector<QWidget*> details = windows_.Details();
        ASSERT_FALSE(details.empty());
        const auto* lines = details.back()->findChild<QTableView*>(QStringLiteral("lines"));
        ASSERT_NE(lines, nullptr);
        const QAbstractItemModel& model = *lines->model();
        ASSERT_EQ(model.rowCount(), counts.totalLines);
        std::int64_t source = 0;
        std::int64_t comment = 0;
        std::int64_t blank = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            const std::string letter = model.index(r, 1).data().toString().toStdString();
            // Each comparison adds 1 or 0. A line marked SC goes into both sums, as it did in the
            // count.
            source += letter == "S" || letter == "SC";
            comment += letter == "C" || letter == "SC";
            blank += letter == "B";
            EXPECT_EQ(model.index(r, 0).data().toString(), QString::number(r + 1));
        }
        EXPECT_EQ(source, counts.sourceLines);
        EXPECT_EQ(comment, counts.commentLines);
        EXPECT_EQ(blank, counts.blankLines);
        EXPECT_EQ(model.index(1, 2).data().toString().toStdString(), "/* don't */");
        EXPECT_EQ(model.index(1, 1).data(Qt::ToolTipRole).toString().toStdString(), "コメント");
        // With lines to show, the window can change its height, unlike the one without a row,
        // whose smallest and largest sizes are equal.
        EXPECT_GT(details.back()->maximumHeight(), details.back()->minimumHeight());
        ExpectCommentsPainted(*lines);
        if (rules == CountingRules::Standard) ExpectFindAndKindKeys(*details.back());
        // Removes this round's windows before the next round writes the file and the table again,
        // and makes sure that the last details window found is of the current round.
        windows_.CloseAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A path longer than the template's box shows whole, and the box grows
// with the window.
TEST_F(ResultDlgTest, DetailsShowALongPathWholeAndItsBoxGrowsWithTheWindow)
{
    const std::string folder = temp_.Path() + "/this_is_a_very_long_folder_name_for_testing";
    std::filesystem::create_directory(folder);
    const std::string path = temp_.Write("this_is_a_very_long_folder_name_for_testing/this_is_a_very_long_file_name.c", "int a;\n");
    FileCounter counter(CountingRules::Standard);
    FileCounts counts;
    FileError error;
    ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted);
    counts.currentPath = path;
    table_->resultCount = 1;
    // The full path is passed as the name too, as in a list that shows whole paths, so the name
    // box has the long text to hold.
    FillResultRow(counts, path, table_->rows[0]);
    CResultDlg* window = Open();
    ListOf(*window).selectRow(0);
    window->OnDblclkResultList();
    ASSERT_FALSE(windows_.Details().empty());
    QWidget& details = *windows_.Details().back();
    details.show();
    QApplication::processEvents();
    const auto* name = test::ControlOf<QLineEdit>(details, 1015);
    ASSERT_EQ(name->text().toStdString(), path);
    // Compares the text's width in pixels with the room inside the box, less 4. Reading text()
    // alone would prove nothing, since a line edit returns its whole text even when part of it is
    // out of sight.
    const int needed = name->fontMetrics().horizontalAdvance(name->text());
    EXPECT_LE(needed, name->contentsRect().width() - 4) << "cut at " << name->width();
    EXPECT_LE(name->geometry().right(), name->parentWidget()->width());
    const int before = name->width();
    details.resize(details.width() + 80, details.height());
    QApplication::processEvents();
    // The box takes the whole 80 pixels the window gained, so none of the new width is left as
    // empty space beside it.
    EXPECT_EQ(name->width(), before + 80);
}

TEST_F(ResultDlgTest, ClosingOneWindowForgetsOnlyThatOne)
{
    CResultDlg* first = Open();
    CResultDlg* second = Open();
    first->Dispatch(res::kIdOk);
    // After this the first window may no longer be touched, so the checks below compare with the
    // second one only.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows_.Results(), (std::vector<QWidget*>{second}));
    EXPECT_EQ(windows_.NewestResults(), second);
}

TEST_F(ResultDlgTest, PrintSendsTheListedRowsOrSaysWhyNot)
{
    CResultDlg* window = Open();
    dialogs_.AnswerCancel();
    window->Dispatch(res::kPrint);  // cancelled: nothing printed

    std::vector<std::string> printed;
    auto failing = std::make_unique<TextLog>(&printed);
    // Must be set before the surface is handed over: the move leaves the pointer here empty.
    failing->canStart = false;
    dialogs_.AnswerPrinter(std::move(failing));
    window->OnPrint();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kAttachErrorMessage);
    EXPECT_TRUE(printed.empty());

    dialogs_.AnswerPrinter(std::make_unique<TextLog>(&printed));
    window->OnPrint();
    // The last row of the table and one of its counts with the unit. Finding them shows that
    // printing got to the end of the list and used the texts as listed.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "c.java"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "9行"), printed.end());
}

TEST_F(ResultDlgTest, TheTotalsRowSumsTheListAndStaysInViewBelowIt)
{
    // Adds 57 rows to the three of SetUp, more than the window has room for, so that the list has
    // to scroll.
    for (int r = 3; r < 60; ++r) table_->rows[r] = Row("f" + std::to_string(r) + ".c", 1, 0);
    table_->resultCount = 60;
    CResultDlg* window = Open();
    const QTableView& totals = TotalsRowOf(*window);
    // 3 + 57 rows: 7 + 5 + 9 + 57 source lines, 6 + 0 comments of 600 lines.
    EXPECT_EQ(test::RowTexts(totals, 0), (std::vector<std::string>{"合計", "78行", "6行", "120行", "600行", "1%"}));
    EXPECT_TRUE(ListOf(*window).verticalScrollBar()->isVisible());
    ListOf(*window).scrollToBottom();
    // Checked again after scrolling to the end: the totals are a table of their own below the list
    // and must not move with its rows.
    EXPECT_EQ(totals.geometry().top(), ListOf(*window).geometry().bottom() + 1);
    EXPECT_TRUE(totals.isVisible());
    // The totals can't take the focus, so Tab and the arrow keys don't stop in a row that offers
    // nothing to choose.
    EXPECT_EQ(totals.focusPolicy(), Qt::NoFocus);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(totals.columnWidth(c), ListOf(*window).columnWidth(c)) << c;
    EXPECT_EQ(totals.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(ResultDlgTest, ByExtensionListsOneRowPerExtensionAndBackAgain)
{
    // The compatible rules' rows by extension, as the original listed them.
    table_->rules = CountingRules::Compatible;
    // A second .c file, so that one extension has something to add up: 7 + 1 source, 3 + 5 comment
    // and 2 + 2 blank lines of 20, and 8 of 20 make 40%.
    table_->rows[3] = Row("d.c", 1, 5);
    table_->resultCount = 4;
    CResultDlg* window = Open();
    auto* button = test::ControlOf<QPushButton>(*window, res::kByExtension);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("拡張子別"));
    button->click();
    EXPECT_TRUE(button->isChecked());
    const QTableView& list = ListOf(*window);
    EXPECT_EQ(Headings(list), (std::vector<std::string>{"拡張子", "ﾌｧｲﾙ数", "ｿｰｽ", "ｺﾒﾝﾄ", "空白", "全体", "割合"}));
    ASSERT_EQ(test::RowsOf(list), 3);
    EXPECT_EQ(test::RowTexts(list, 0), (std::vector<std::string>{".c", "2", "8行", "8行", "4行", "20行", "40%"}));
    EXPECT_EQ(test::RowTexts(list, 1), (std::vector<std::string>{".h", "1", "5行", "2行", "2行", "10行", "20%"}));
    EXPECT_EQ(test::RowTexts(list, 2), (std::vector<std::string>{".java", "1", "9行", "1行", "2行", "10行", "10%"}));
    // The share is taken from the summed lines and rounded down: 11 of 40 is 27.5, shown as 27%.
    EXPECT_EQ(test::RowTexts(TotalsRowOf(*window), 0),
              (std::vector<std::string>{"合計", "4", "22行", "11行", "8行", "40行", "27%"}));
    // A row by extension has no details; Save still writes the files.
    ListOf(*window).selectRow(0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&ListOf(*window), &enter);
    EXPECT_TRUE(windows_.Details().empty());
    // Looks for all four files in the order of the table, although the list now shows three rows
    // that stand for extensions.
    EXPECT_EQ(Saved(*window, ReportKind::Comma), ReportOf({0, 1, 2, 3}, ReportKind::Comma));

    // The command is dispatched this time and not clicked, and the button must come up again all
    // the same. Both ways have to lead to the same state.
    window->Dispatch(res::kByExtension);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a.c", "b.h", "c.java", "d.c"}));
    EXPECT_EQ(test::RowTexts(TotalsRowOf(*window), 0).size(), 6u);
}

// Under the standard rules 拡張子別 lists each language with its extensions
// below it, and a sort keeps them there.
TEST_F(ResultDlgTest, ByExtensionGroupsByLanguageUnderTheStandardRules)
{
    table_->rules = CountingRules::Standard;
    table_->rows[3] = Row("d.py", 4, 0);
    table_->resultCount = 4;
    // The languages are set by hand because Row leaves them out. The third pair's .java and the
    // others' extensions still come from the file names.
    for (const auto& [row, language] : {std::pair{0, "C"}, {1, "C++"}, {2, "Java"}, {3, "Python"}}) {
        table_->rows[row].language = language;
    }
    CResultDlg* window = Open();
    window->Dispatch(res::kByExtension);
    const QTableView& list = ListOf(*window);
    EXPECT_EQ(Headings(list), (std::vector<std::string>{"言語・拡張子", "ﾌｧｲﾙ数", "ｿｰｽ", "ｺﾒﾝﾄ", "空白", "全体", "割合"}));
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"C", "└ .c", "C++", "└ .h", "Java", "└ .java",
                                                         "Python", "└ .py"}));
    EXPECT_EQ(test::RowTexts(list, 6), (std::vector<std::string>{"Python", "1", "4行", "0行", "2行", "10行", "0%"}));
    EXPECT_EQ(test::RowTexts(TotalsRowOf(*window), 0),
              (std::vector<std::string>{"合計", "4", "25行", "6行", "8行", "40行", "15%"}));
    // The file count stands in column 1 in this view, which moves the source lines from column 1
    // to 2.
    window->OnSortBy(2);  // source lines, largest first: Java 9, C 7, C++ 5, Python 4
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Java", "└ .java", "C", "└ .c", "C++", "└ .h",
                                                         "Python", "└ .py"}));
}

// Counts largest first, then reversed; the arrow shows the way, and Save
// and Print follow what is shown. The totals stay as they are.
TEST_F(ResultDlgTest, ClickingAHeadingSortsItAndAgainReversesAndSaveAndPrintFollow)
{
    // Ties with b.h at 5 source lines and starts with a capital, so one row tests both the order
    // of equal counts and the comparison of names.
    table_->rows[3] = Row("B.c", 5, 0);
    table_->resultCount = 4;
    CResultDlg* window = Open();
    const QTableView& list = ListOf(*window);
    const QHeaderView& header = *list.horizontalHeader();
    // Kept from before the first sort, to show at the end that sorting and printing left the sums
    // alone.
    const std::vector<std::string> totals = test::RowTexts(TotalsRowOf(*window), 0);
    EXPECT_FALSE(header.isSortIndicatorShown());

    test::ClickHeading(list, 1);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"c.java", "a.c", "b.h", "B.c"}));
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorSection(), 1);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Saved(*window, ReportKind::Tab), ReportOf({2, 0, 1, 3}, ReportKind::Tab));

    // Not simply the previous list turned round: b.h still comes before B.c, because equal counts
    // keep the order of the table in both directions. Reversing the finished list would swap them.
    test::ClickHeading(list, 1);  // b.h and B.c tie at 5: search order still
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"b.h", "B.c", "a.c", "c.java"}));
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(Saved(*window, ReportKind::Text), ReportOf({1, 3, 0, 2}, ReportKind::Text));

    // Names begin with the smallest first, where counts begin with the largest. Case is not
    // ignored: B.c comes before a.c, as a capital has the lower character code.
    test::ClickHeading(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"B.c", "a.c", "b.h", "c.java"}));
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    std::vector<std::string> printed;
    dialogs_.AnswerPrinter(std::make_unique<TextLog>(&printed));
    window->OnPrint();
    std::vector<std::string> names;
    // The log also holds the headings, counts and totals, so the names are picked out before their
    // order is compared.
    for (const std::string& text : printed) {
        if (text == "a.c" || text == "b.h" || text == "B.c" || text == "c.java") names.push_back(text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B.c", "a.c", "b.h", "c.java"}));
    EXPECT_EQ(test::RowTexts(TotalsRowOf(*window), 0), totals);

    // Details and copies are of the row shown, not of the row at that place before.
    ListOf(*window).selectRow(0);
    window->OnDblclkResultList();
    ASSERT_EQ(windows_.Details().size(), 1u);
    EXPECT_EQ(test::ControlOf<QLineEdit>(*windows_.Details()[0], 1015)->text(), QStringLiteral("B.c"));
}

TEST_F(ResultDlgTest, TabGoesFromTheListAlongTheButtonsAndEscCloses)
{
    CResultDlg* window = Open();
    QWidget* focus = &ListOf(*window);
    for (const int id : {res::kShowChart, res::kByExtension, res::kPrint, res::kSave, res::kIdOk}) {
        focus = focus->nextInFocusChain();
        while (focus->focusPolicy() == Qt::NoFocus || !focus->isVisible()) focus = focus->nextInFocusChain();
        EXPECT_EQ(focus, test::ControlOf(*window, id)) << id;
    }
    ListOf(*window).setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&ListOf(*window), &escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ResultDlgTest, CtrlCCopiesTheChosenRowsAsNumbersForASpreadsheet)
{
    table_->rules = CountingRules::Compatible;
    // A name that is awkward twice over: the leading = would make a spreadsheet read it as a
    // formula, and the tab would split it over two cells. The copy below answers the first with an
    // apostrophe in front and the second with quotes around the whole.
    table_->rows[1].resultName = "=b\th";
    CResultDlg* window = Open();
    QTableView& list = ListOf(*window);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    // Selected from the bottom up, yet the copy must list a.c before c.java, in the order shown.
    // The numbers come without their units, so that a spreadsheet can calculate with them.
    list.selectRow(2);
    list.selectRow(0);
    list.setFocus();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&list, &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "ファイル名\tソース行\tコメント行\t空白行\t全体行\tコメントの割合\n"
              "a.c\t7\t3\t2\t10\t30\n"
              "c.java\t9\t1\t2\t10\t10\n");
    list.clearSelection();
    list.selectRow(1);
    window->Dispatch(res::kCopyRows);  // the menu's コピー
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "ファイル名\tソース行\tコメント行\t空白行\t全体行\tコメントの割合\n"
              "\"'=b\th\"\t5\t2\t2\t10\t20\n");
    // The same command copies extensions in this view, under a heading of its own and with the
    // number of files after the name.
    window->Dispatch(res::kByExtension);
    list.selectRow(1);
    window->Dispatch(res::kCopyRows);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), std::string(kExtensionCopyHeader) + ".h\t1\t5\t2\t2\t10\t20\n");
}

// What scripts and spreadsheets read stays as it was, byte for byte: the
// same bytes the reports of the rows have always been, CP932 or UTF-8.
TEST_F(ResultDlgTest, SavedReportsInSearchOrderAreTheBytesTheyAlwaysWere)
{
    // Names with a character that means something to a report: the start of a formula, the
    // separator, the quote, text outside ASCII and a line break within a name.
    const std::vector<std::vector<std::string>> tables = {
        {"=x.c", "a,b.c", "q\"uote.c", "日本語.c", "line\nfeed.h"},
        {"a.c", "\xF0\x9F\x98\x80.c"},  // CP932 has no emoji: UTF-8 after a byte order mark
    };
    for (const std::vector<std::string>& names : tables) {
        table_->resultCount = static_cast<int>(names.size());
        // The row's number doubles as its comment count, so the rows differ in more than their
        // names and a mix-up of two would show.
        for (std::size_t r = 0; r < names.size(); ++r) table_->rows[r] = Row(names[r], 7, static_cast<std::int64_t>(r));
        CResultDlg* window = Open();
        std::vector<int> order(names.size());
        // Gives 0, 1, 2 and so on, the order of the table, since no heading has been clicked.
        std::iota(order.begin(), order.end(), 0);
        for (const ReportKind kind : {ReportKind::Comma, ReportKind::Tab, ReportKind::Text}) {
            EXPECT_EQ(Saved(*window, kind), ReportOf(order, kind)) << static_cast<int>(kind);
        }
        window->close();
    }
}

TEST_F(ResultDlgTest, SaveAsJsonWritesTheRunAsRuvoCountDoesWithItsRules)
{
    table_->rules = CountingRules::Compatible;
    // The number in front says how many counted rows come before the file: 1 puts notes.txt after
    // a.c, and 3 puts gone.c after c.java. The flag separates a file that was passed over from one
    // that could not be read, shown below as rejected and unreadable.
    table_->uncounted = {{1, "/src/notes.txt", "notes.txt", false, {}},
                         {3, "/src/gone.c", "gone.c", true, FileErrorFor("/src/gone.c", ENOENT)}};
    CResultDlg* window = Open();
    const std::string path = temp_.Path() + "/run.json";
    dialogs_.AnswerSaveFile(path);
    window->Dispatch(res::kSave);
    const std::string bytes = test::ReadWholeFile(path);
    // Compares the whole output first; the parsed values after it pin single fields, so that a
    // mistake shared by both sides of this comparison would still be noticed.
    EXPECT_EQ(bytes, RunJson(FilesOfTable(*table_),
                             {std::string(kNotCountedMessage), [](const FileError& e) { return JapaneseReason(e); }},
                             CountingRules::Compatible));
    const nlohmann::json json = nlohmann::json::parse(bytes);
    EXPECT_EQ(json["rules"], "compatible");
    std::vector<std::string> names;
    for (const auto& file : json["files"]) names.push_back(file["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"a.c", "notes.txt", "b.h", "c.java", "gone.c"}));
    EXPECT_EQ(json["files"][1]["outcome"], "rejected");
    EXPECT_EQ(json["files"][1]["reason"], std::string(kNotCountedMessage));
    EXPECT_EQ(json["files"][4]["outcome"], "unreadable");
    EXPECT_EQ(json["files"][4]["reason"], JapaneseReason(FileErrorFor("/src/gone.c", ENOENT)));
    // The totals take in the counted files alone: three of the five, with 7 + 5 + 9 source lines,
    // and 6 comment lines of 30 for the 20 %.
    EXPECT_EQ(json["totals"]["files"], 3);
    EXPECT_EQ(json["totals"]["source"], 21);
    EXPECT_EQ(json["totals"]["ratio"], 20);
    EXPECT_EQ(json["byExtension"][".java"]["comment"], 1);

    // Sorted, the files come in the list's order, as ruvo-count --sort puts them.
    test::ClickHeading(ListOf(*window), 2);
    dialogs_.AnswerSaveFile(path);
    window->Dispatch(res::kSave);
    names.clear();
    const nlohmann::json sorted = nlohmann::json::parse(test::ReadWholeFile(path));
    for (const auto& file : sorted["files"]) names.push_back(file["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"a.c", "b.h", "c.java", "notes.txt", "gone.c"}));
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// The label of a heading, the room its sort arrow leaves it.
int HeadingLabelWidth(const QHeaderView& header, int column, bool arrow)
{
    // Describes the heading to the style as the header would when painting it, and asks how much
    // is left for the text. The arrow has to be stated, because the style takes its room off only
    // when the option says there is one.
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, header.sectionSize(column), header.height());
    option.section = column;
    option.text = header.model()->headerData(column, Qt::Horizontal).toString();
    option.sortIndicator = arrow ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

// A column dragged wider keeps its width when the window is resized, and
// the totals row follows it; new texts fit the columns again.
TEST_F(ResultDlgTest, ColumnsCanBeResizedByHandAndKeepTheirWidth)
{
    CResultDlg* window = Open();
    QTableView& list = ListOf(*window);
    QHeaderView& header = *list.horizontalHeader();
    for (int c = 0; c < 6; ++c) EXPECT_EQ(header.sectionResizeMode(c), QHeaderView::Interactive) << c;
    const int fitted = list.columnWidth(2);
    const QSize opened = window->size();
    header.resizeSection(2, fitted + 40);  // as a drag of its edge does
    EXPECT_EQ(TotalsRowOf(*window).columnWidth(2), fitted + 40);
    window->resize(opened.width() + 60, opened.height());
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(2), fitted + 40);
    // Back to the first size, since the fitted widths depend on the width of the list; at any
    // other size the last comparison would not hold.
    window->resize(opened);
    QApplication::processEvents();
    // Switching the view and back brings new texts twice and ends with the ones it began with, so
    // the width set by hand must be gone and the fitted one back.
    window->Dispatch(res::kByExtension);
    window->Dispatch(res::kByExtension);
    EXPECT_EQ(list.columnWidth(2), fitted) << "the same texts, fitted afresh";
}

TEST_F(ResultDlgTest, TitleNamesTheFolderCountedAndTheTime)
{
    // The folder comes from the paths of the rows. The time is matched by its form of two digits,
    // colon and two digits, because its value depends on when the test runs.
    const QString title = Open()->windowTitle();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^結果 — /src \\(\\d\\d:\\d\\d\\)$")).match(title).hasMatch())
        << title.toStdString();
}

// The keys work wherever the focus is in the window: on a button too.
TEST_F(ResultDlgTest, CtrlSPAndACommandTheWindowFromAnyControl)
{
    CResultDlg* window = Open();
    window->activateWindow();
    // A widget has the focus, and a window's shortcuts work, only while the window is the active
    // one. A test run doesn't get that from a user's click, so it is set here.
    QApplication::setActiveWindow(window);
    QWidget* button = test::ControlOf(*window, res::kIdOk);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    const std::string path = temp_.Path() + "/keys.csv";
    dialogs_.AnswerSaveFile(path);
    QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(path));

    std::vector<std::string> printed;
    dialogs_.AnswerPrinter(std::make_unique<TextLog>(&printed));
    QTest::keyClick(button, Qt::Key_P, Qt::ControlModifier);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "c.java"), printed.end());

    // The focus is still on the button, yet the rows of the list must be selected and then copied.
    QTest::keyClick(button, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ListOf(*window).selectionModel()->selectedRows().size(), 3);
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 4) << "the heading and three rows";
}

// Each file by its path below the folder counted, so that two of one name
// differ; a list of full paths prints them whole. The last sheet ends with
// the totals, and the preview draws the same sheets.
TEST_F(ResultDlgTest, PrintNamesFilesBelowTheFolderAndEndsWithTheTotals)
{
    for (const bool fullPaths : {false, true}) {
        SCOPED_TRACE(fullPaths);
        table_->rows[0] = Row("GL/gl.h", 7, 3);
        table_->rows[1] = Row("EGL/egl.h", 5, 2);
        // Replaces the name set by Row, which holds the path below the folder. In the first round
        // the list shows only the bare file name, so the printed GL/gl.h has to come from the full
        // path.
        table_->rows[0].resultName = fullPaths ? "/src/GL/gl.h" : "gl.h";
        table_->rows[1].resultName = fullPaths ? "/src/EGL/egl.h" : "egl.h";
        table_->resultCount = 2;
        CResultDlg* window = Open();
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(preview);
            std::vector<std::string> calls;
            // The recording reaches the vector when the surface is destroyed, so the vector is
            // declared before it and read only after the command has returned.
            dialogs_.AnswerPrinter(std::make_unique<KeptRecording>(calls));
            window->Dispatch(preview ? res::kPrintPreview : res::kPrint);
            const auto drew = [&calls](const std::string& call) {
                return std::find(calls.begin(), calls.end(), call) != calls.end();
            };
            // The lines are 100 apart: 326, 426 and then 526 for the totals, where 7 + 5 source
            // lines make 12. The date and the page number stand at 5950, which is 50 above the
            // page height of 6000.
            EXPECT_TRUE(drew(fullPaths ? "TextOut 50 326 /src/GL/gl.h" : "TextOut 50 326 GL/gl.h"));
            EXPECT_TRUE(drew(fullPaths ? "TextOut 50 426 /src/EGL/egl.h" : "TextOut 50 426 EGL/egl.h"));
            EXPECT_TRUE(drew("TextOut 50 526 合計"));
            EXPECT_TRUE(drew("TextOut 700 526 12行"));
            EXPECT_TRUE(drew("TextOut 50 5950 " + TodaysDate()));
            EXPECT_TRUE(drew("TextOut 2400 5950 1 / 1"));
        }
        window->close();
    }
}

// The size it was left at is the next one's; without one it opens as
// large as its rows need, as far as the screen lets it.
TEST_F(ResultDlgTest, OpensAtTheSizeLastLeftOrOneThatShowsItsRows)
{
    for (int r = 0; r < 40; ++r) table_->rows[r] = Row("f" + std::to_string(r) + ".c", 1, 0);
    table_->resultCount = 40;
    const std::string ini = temp_.Path() + "/ruvo.ini";
    // Made without Open(), which gives no settings file. Both windows here get the same one, and
    // that file is the way the size passes from the first to the second.
    auto* first = new CResultDlg(*table_, dialogs_, windows_, nullptr, ini);
    windows_.AddResults(first);
    first->show();
    QApplication::processEvents();
    QTableView& list = ListOf(*first);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(first->height(), room.height());
    // Either the rows fit without a scroll bar, or the window has grown to at least nine tenths of
    // the screen's free height. The 1 allows for rounding.
    EXPECT_TRUE(list.verticalScrollBar()->isHidden() || first->height() >= room.height() * 9 / 10 - 1)
        << "rows hidden though the screen had room";
    // A little more than the minimum in both directions: a size the window accepts as it is, and
    // one it would be unlikely to choose by itself.
    first->resize(first->minimumWidth() + 30, first->minimumHeight() + 20);
    QApplication::processEvents();
    const QSize left = first->size();
    first->close();

    auto* second = new CResultDlg(*table_, dialogs_, windows_, nullptr, ini);
    windows_.AddResults(second);
    // Checked before the window is shown, so the remembered size must already be applied when it
    // is built.
    EXPECT_EQ(second->size(), left);
    second->close();
}

// No text cut at font scales 1 and 2: the 拡張子別 button, the headings
// beside their sort arrow (the widest texts of short counts), the totals
// and the rows by extension.
TEST_F(ResultDlgTest, TheNewPartsShowWholeAtFontScalesOneAndTwo)
{
    for (const auto& [scale, lines] : {std::pair{1.0, 10}, {2.0, 10}, {1.0, 123456789}, {2.0, 123456789}}) {
        SCOPED_TRACE(scale);
        SCOPED_TRACE(lines);
        // The larger font has to be in force before the window is built, since widths are fitted
        // to it. The object lives for one round of the loop, so it is declared before the window.
        const test::ScaledApplicationFont scaled(scale);
        for (int r = 0; r < 3; ++r) {
            // A third of the total for comments and blanks: 10 gives 3 and a share of 30%,
            // 123456789 gives 41152263 and 33%. Long and short counts test opposite cases, as with
            // short ones the heading is the widest text of its column.
            table_->rows[r].commentLines = table_->rows[r].blankLines = lines / 3;
            table_->rows[r].totalLines = lines;
        }
        CResultDlg* window = Open();
        EXPECT_EQ(test::CutTexts(*test::ClientOf(*window)), QString());
        EXPECT_EQ(test::LayoutFaults(*test::ClientOf(*window)), QString());
        for (const bool byExtension : {false, true}) {
            SCOPED_TRACE(byExtension);
            // Switches the same window over for the second pass, so the pass by file has to come
            // first.
            if (byExtension) window->Dispatch(res::kByExtension);
            const QTableView& list = ListOf(*window);
            const QTableView& totals = TotalsRowOf(*window);
            const QFontMetrics metrics(list.font());
            const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
            // Begins after the first column, whose names may be shortened when the list is narrow;
            // the headings and counts may not.
            for (int c = 1; c < list.model()->columnCount(); ++c) {
                SCOPED_TRACE(c);
                // Moves the sort arrow to this column. The inner loop then measures every count
                // column again, with the room for the arrow taken off only where it now stands,
                // because a width that gives way to one arrow could cut its neighbours.
                test::ClickHeading(list, c);
                const QString heading = list.model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_LE(metrics.horizontalAdvance(heading), HeadingLabelWidth(*list.horizontalHeader(), c, true));
                for (int other = 1; other < list.model()->columnCount(); ++other) {
                    const QString otherHeading = list.model()->headerData(other, Qt::Horizontal).toString();
                    EXPECT_LE(metrics.horizontalAdvance(otherHeading),
                              HeadingLabelWidth(*list.horizontalHeader(), other, other == c));
                    EXPECT_LE(metrics.horizontalAdvance(test::CellOf(totals, 0, other)) + margins, totals.columnWidth(other));
                    for (int r = 0; r < test::RowsOf(list); ++r) {
                        EXPECT_LE(metrics.horizontalAdvance(test::CellOf(list, r, other)) + margins, list.columnWidth(other));
                    }
                }
            }
            EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
            EXPECT_GE(totals.height(), QFontMetrics(totals.font()).height());
        }
        window->close();
    }
}

}  // namespace
}  // namespace ruvo
