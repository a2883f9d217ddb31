#include "app/result_dlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/detail_dlg.h"
#include "app/open_windows.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/print_surface.h"
#include "results/report_writer.h"
#include "tests/support/layout_faults.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

namespace ruvo {
namespace {

// Of ten lines, two blank: `comment` lines make the share `comment` × 10 %.
ResultRow Row(const std::string& name, std::int64_t source, std::int64_t comment)
{
    ResultRow row;
    row.fullPath = "/src/" + name;
    row.resultName = name;
    row.sourceLines = source;
    row.commentLines = comment;
    row.blankLines = 2;
    row.totalLines = 10;
    return row;
}

// Keeps the texts printed, so a test can see what reached the printer.
struct TextLog : PrintSurface {
    std::vector<std::string>* texts;
    bool canStart = true;
    explicit TextLog(std::vector<std::string>* log) : texts(log) {}
    bool StartDoc(std::string_view) override { return canStart; }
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

class ResultDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table_->rows[0] = Row("a.c", 7, 3);
        table_->rows[1] = Row("b.h", 5, 2);
        table_->rows[2] = Row("c.java", 9, 1);
        table_->resultCount = 3;
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs_.AllAnswered());
        windows_.CloseAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
        static constexpr const char* kNames[] = {"saved.csv", "saved.xls", "saved.txt"};
        const std::string path = temp_.Path() + "/" + kNames[static_cast<int>(kind)];
        dialogs_.AnswerSaveFile(path);
        window.Dispatch(res::kSave);
        return test::ReadWholeFile(path);
    }

    static std::vector<std::string> Column(const QTableWidget& list, int column)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < list.rowCount(); ++r) texts.push_back(list.item(r, column)->text().toStdString());
        return texts;
    }

    std::unique_ptr<ResultTable> table_ = std::make_unique<ResultTable>();
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    OpenWindows windows_;
    test::TempFolder temp_;
};

TEST_F(ResultDlgTest, ListsTheCountedRowsWithTheirUnits)
{
    table_->rows[1].fullPath.clear();  // holds no result
    CResultDlg* window = Open();
    const QTableWidget& list = *test::ControlOf<QTableWidget>(*window, res::kResultList);
    ASSERT_EQ(list.columnCount(), 6);
    const std::vector<std::string> headings = {"ファイル名", "ｿｰｽ", "ｺﾒﾝﾄ", "空白", "全体", "割合"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list.horizontalHeaderItem(c)->text().toStdString(), headings[c]);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a.c", "c.java"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"7行", "9行"}));
    EXPECT_EQ(Column(list, 5), (std::vector<std::string>{"30%", "10%"}));
    EXPECT_EQ(list.item(0, 3)->textAlignment(), Qt::AlignCenter);
    EXPECT_FALSE(list.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    ReportTexts expected;
    AppendReportRow(expected, table_->rows[0]);
    AppendReportRow(expected, table_->rows[2]);
    EXPECT_EQ(Saved(*window, ReportKind::Comma), EncodeReport(expected, ReportKind::Comma));
    EXPECT_EQ(Saved(*window, ReportKind::Text), EncodeReport(expected, ReportKind::Text));
}

TEST_F(ResultDlgTest, NoResultsGiveColumnsWithoutRows)
{
    table_->resultCount = 0;
    CResultDlg* window = Open();
    EXPECT_EQ(test::ControlOf<QTableWidget>(*window, res::kResultList)->columnCount(), 6);
    EXPECT_EQ(test::ControlOf<QTableWidget>(*window, res::kResultList)->rowCount(), 0);
    EXPECT_EQ(Saved(*window, ReportKind::Comma), EncodeReport(ReportTexts{}, ReportKind::Comma));
}

// With base units 6 x 12, a client of 430 x 310 after a minimise puts Print,
// Save and Close at x 249, 312 and 374 and the list at (0, 30) 430 x 254;
// other fonts scale these distances.
TEST_F(ResultDlgTest, ResizeLaysOutAndRefillsOnce)
{
    CResultDlg* window = Open();
    const DialogUnits u(test::ClientOf(*window)->font());
    ASSERT_EQ(test::ControlOf(*window, res::kSave)->width(), u.X(32)) << "the template was widened";
    test::ControlOf<QTableWidget>(*window, res::kResultList)->selectRow(1);
    window->OnSize(0, 0);  // minimised: no height to keep the buttons' place by
    const int width = 430 * u.BaseX() / 6;
    const int height = 310 * u.BaseY() / 12;
    window->OnSize(width, height);
    const int buttonsTop = test::ControlOf(*window, res::kSave)->y();
    for (const auto& [id, x] : {std::pair{res::kPrint, 430 - 249}, {res::kSave, 430 - 312}, {res::kIdOk, 430 - 374}}) {
        SCOPED_TRACE(id);
        const QRect button = test::ControlOf(*window, id)->geometry();
        EXPECT_EQ(button.topLeft(), QPoint(width - u.LayoutX(x), buttonsTop));
        // By the bottom, 20 pixels above it or more where the button is taller.
        EXPECT_LE(button.top(), height - u.LayoutY(20));
        EXPECT_LT(button.bottom(), height);
        EXPECT_LT(button.right(), width);
    }
    EXPECT_EQ(test::ControlOf<QTableWidget>(*window, res::kResultList)->geometry(), QRect(0, u.LayoutY(30), width, height - u.LayoutY(310 - 254)));
    EXPECT_GT(buttonsTop, test::ControlOf<QTableWidget>(*window, res::kResultList)->geometry().bottom());
    window->OnSize(width, height + 40);  // 40 pixels taller: the buttons follow the bottom
    EXPECT_EQ(test::ControlOf(*window, res::kSave)->y(), buttonsTop + 40);

    EXPECT_EQ(test::ControlOf<QTableWidget>(*window, res::kResultList)->rowCount(), 3);
    EXPECT_TRUE(test::ControlOf<QTableWidget>(*window, res::kResultList)->selectionModel()->selectedRows().isEmpty());
    ReportTexts expected;
    for (int r = 0; r < 3; ++r) AppendReportRow(expected, table_->rows[r]);
    EXPECT_EQ(Saved(*window, ReportKind::Tab), EncodeReport(expected, ReportKind::Tab));
}

TEST_F(ResultDlgTest, AtItsSmallestSizeNoControlOverlapsOrLeaves)
{
    CResultDlg* window = Open();
    const auto faults = [window] {
        QString found = test::LayoutFaults(*test::ClientOf(*window));
        if (test::ToolBarOf(*window)->width() < test::ToolBarOf(*window)->sizeHint().width()) found += "toolbar cut; ";
        return found;
    };
    EXPECT_EQ(faults(), QString());
    window->resize(1, 1);
    QApplication::processEvents();
    const QSize smallest = test::ClientOf(*window)->size();
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(faults(), QString());
    for (const QSize smaller : {smallest - QSize(1, 0), smallest - QSize(0, 1)}) {
        test::ClientOf(*window)->resize(smaller);
        EXPECT_NE(faults(), QString()) << smaller.width() << "x" << smaller.height();
    }
}

TEST_F(ResultDlgTest, ColumnWidthsFollowTheListWidth)
{
    CResultDlg* window = Open();
    QTableWidget& list = *test::ControlOf<QTableWidget>(*window, res::kResultList);
    list.resize(428 + list.width() - list.viewport()->width(), 200);
    ASSERT_EQ(list.viewport()->width(), 428);
    window->SetUpColumns();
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
            table_->rows[r].blankLines = table_->rows[r].totalLines = count;
        }
        table_->resultCount = 50;
        CResultDlg* window = Open();
        const QTableWidget& list = *test::ControlOf<QTableWidget>(*window, res::kResultList);
        const QFontMetrics metrics(list.font());
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(c);
            EXPECT_LE(metrics.horizontalAdvance(list.item(0, c)->text()) + margins, list.columnWidth(c));
        }
        EXPECT_GE(list.rowHeight(0), metrics.height());
        EXPECT_LE(list.rowHeight(0), metrics.height() + 8);
        EXPECT_TRUE(list.verticalScrollBar()->isVisible());
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
        window->close();
    }
}

TEST_F(ResultDlgTest, NamesTooLongForTheListGiveUpTheirMiddleNotTheCounts)
{
    table_->rows[0] = Row("/" + std::string(300, 'n') + "/end.c", 12345, 3);
    table_->resultCount = 1;
    CResultDlg* window = Open();
    const QTableWidget& list = *test::ControlOf<QTableWidget>(*window, res::kResultList);
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 1;
    EXPECT_LE(list.fontMetrics().horizontalAdvance(list.item(0, 1)->text()) + margins, list.columnWidth(1));
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

TEST_F(ResultDlgTest, EnterOnAChosenRowOpensItsDetails)
{
    CResultDlg* window = Open();
    test::ControlOf<QTableWidget>(*window, res::kResultList)->selectRow(1);
    test::ControlOf<QTableWidget>(*window, res::kResultList)->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(test::ControlOf<QTableWidget>(*window, res::kResultList), &press);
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
    for (const Case& c : {Case{QRect(21, 60, 400, 300), QPoint(45, 84)},
                          {QRect(590, 60, 400, 300), QPoint(0, 0)},   // would leave on the right
                          {QRect(100, 480, 400, 300), QPoint(0, 0)},  // would leave at the bottom
                          {QRect(576, 476, 400, 300), QPoint(600, 500)}}) {
        EXPECT_EQ(CascadeBelow(c.newest, size, screen, 24), c.expected) << c.newest.x() << "," << c.newest.y();
    }
    EXPECT_EQ(CascadeBelow(QRect(10, 10, 400, 300), size, QRect(1000, 0, 1000, 800), 24), QPoint(1000, 0));
}

TEST_F(ResultDlgTest, SaveWritesTheReportItsExtensionPicks)
{
    CResultDlg* window = Open();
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
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "csvﾌｧｲﾙ(*.csv)");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ResultDlgTest, SaveRefusesOtherExtensionsAndKeepsOldFilesOnFailure)
{
    CResultDlg* window = Open();
    for (const char* name : {"r.CSV", "report"}) {
        dialogs_.AnswerSaveFile(temp_.Path() + "/" + name);
        window->OnSave();
        EXPECT_FALSE(std::filesystem::exists(temp_.Path() + "/" + name)) << name;
    }
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kSaveRefusedMessage);

    const std::string kept = temp_.Write("kept.csv", "old");
    std::filesystem::create_directory(temp_.Path() + "/folder.csv");
    dialogs_.AnswerSaveFile(temp_.Path() + "/folder.csv");
    window->OnSave();
    ASSERT_EQ(dialogs_.Messages().size(), 3u);
    EXPECT_NE(dialogs_.Messages()[2].text.find(temp_.Path() + "/folder.csv"), std::string::npos);
    EXPECT_EQ(test::ReadWholeFile(kept), "old");
}

TEST_F(ResultDlgTest, DetailsShowTheFirstSelectedRowWithUnits)
{
    CResultDlg* window = Open();
    window->OnDblclkResultList();  // nothing selected: six empty boxes
    test::ControlOf<QTableWidget>(*window, res::kResultList)->setSelectionMode(QAbstractItemView::MultiSelection);
    test::ControlOf<QTableWidget>(*window, res::kResultList)->selectRow(2);
    test::ControlOf<QTableWidget>(*window, res::kResultList)->selectRow(1);
    window->OnDblclkResultList();
    const std::vector<QWidget*> details = windows_.Details();
    ASSERT_EQ(details.size(), 2u);
    const int boxes[] = {1015, 1016, 1017, 1018, 1019, 1020};
    const std::vector<std::string> shown = {"b.h", "5行", "2行", "2行", "10行", "20%"};
    for (int i = 0; i < 6; ++i) {
        const auto* empty = test::ControlOf<QLineEdit>(*details[0], boxes[i]);
        const auto* filled = test::ControlOf<QLineEdit>(*details[1], boxes[i]);
        EXPECT_EQ(empty->text(), QString());
        EXPECT_EQ(filled->text().toStdString(), shown[i]);
        EXPECT_TRUE(filled->isReadOnly());
    }
    // A fixed frame, on its own beside the results window.
    EXPECT_FALSE(details[1]->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(details[1]->minimumSize(), details[1]->maximumSize());
    EXPECT_EQ(details[1]->parentWidget(), nullptr);
}

TEST_F(ResultDlgTest, ClosingOneWindowForgetsOnlyThatOne)
{
    CResultDlg* first = Open();
    CResultDlg* second = Open();
    first->Dispatch(res::kIdOk);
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
    failing->canStart = false;
    dialogs_.AnswerPrinter(std::move(failing));
    window->OnPrint();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kAttachErrorMessage);
    EXPECT_TRUE(printed.empty());

    dialogs_.AnswerPrinter(std::make_unique<TextLog>(&printed));
    window->OnPrint();
    EXPECT_NE(std::find(printed.begin(), printed.end(), "c.java"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "9行"), printed.end());
}

}  // namespace
}  // namespace ruvo
