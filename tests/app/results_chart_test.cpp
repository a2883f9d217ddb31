/*
 * Runs one set of chart checks against both the count window and the comparison window, at two
 * font scales and with or without data. The fixture fills a table and a comparison, opens the
 * window the case asks for and hides the difference between the two behind a dispatch function
 * that takes command ids. Tests switch the chart on with the same command that switches it off,
 * then read the drawn picture, the tips, the saved files or the print calls. Answers to dialogs
 * are queued before the command that opens them, since the command runs to its end inside the
 * dispatch call.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/compare_dlg.h"
#include "app/open_windows.h"
#include "app/result_dlg.h"
#include "commands/save_texts.h"
#include "resources/resource_ids.h"
#include "results/print_results.h"
#include "results/report_texts.h"
#include "tests/support/diff_entries.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/layout_faults.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scaled_font.h"
#include "tests/support/scoped_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"
#include "ui/chart_view.h"
#include "ui/utf8_text.h"

namespace ruvo {
namespace {

using test::PrintTo;

// The total is derived from the three parts, so a row can't contradict itself: 7, 3 and 2 give 12.
ResultRow Row(const std::string& name, std::string_view language, std::int64_t source, std::int64_t comment,
              std::int64_t blank)
{
    ResultRow row;
    row.language = language;
    row.fullPath = "/src/" + name;
    row.resultName = name;
    row.sourceLines = source;
    row.commentLines = comment;
    row.blankLines = blank;
    row.totalLines = source + comment + blank;
    return row;
}

using test::DiffEntryOf;

// Keeps what was drawn once the window has dropped the surface.
struct KeptSurface : test::RecordingSurface {
    explicit KeptSurface(std::vector<std::string>& kept) : RecordingSurface(6000, {50, 0, 25}), kept_(kept) {}
    // The derived destructor runs before the base is torn down, so the recorded calls can still be
    // copied. The vector passed in must outlive the surface, and whatever it held before is
    // replaced.
    ~KeptSurface() override { kept_ = calls; }
    std::vector<std::string>& kept_;
};

struct WindowCase {
    const char* label;
    bool comparison;
    double scale;
    bool empty = false;  // nothing counted, or nothing compared
};

class ResultsChartTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        // Over the four rows the parts sum to 41 source, 13 comment and 7 blank lines, in two
        // languages.
        table_->rows[0] = Row("a.c", "C", 7, 3, 2);
        table_->rows[1] = Row("b.h", "C", 5, 0, 1);
        table_->rows[2] = Row("c.java", "Java", 9, 9, 0);
        table_->rows[3] = Row("d.c", "C", 20, 1, 4);
        // The empty case leaves the rows filled in and only sets the count to 0, so the count
        // alone says how many rows are valid.
        table_->resultCount = GetParam().empty ? 0 : 4;
        comparison_->roots = {"/v1", "/v2"};
        // Two extensions over three entries. Summed by kind of change, the pairs give 9 lines
        // added, 5 changed and 7 deleted.
        comparison_->entries = {
            DiffEntryOf("a.c", ".c", DiffStatus::Changed, {{1, 0}, {4, 1}, {0, 1}}),
            DiffEntryOf("b.h", ".h", DiffStatus::Added, {{6, 2}, {}, {}}),
            DiffEntryOf("c.c", ".c", DiffStatus::Deleted, {{}, {}, {3, 3}}),
        };
        if (GetParam().empty) comparison_->entries.clear();
        // The font is scaled before the window is built, so the window is measured and laid out
        // with it from the start.
        font_ = std::make_unique<test::ScaledApplicationFont>(GetParam().scale);
        if (GetParam().comparison) {
            auto* window = new CCompareDlg(comparison_, dialogs_, windows_, nullptr);
            // Captures the concrete type, because window_ is a plain QWidget without Dispatch. The
            // pointer is valid only as long as the window is.
            dispatch_ = [window](int id) { window->Dispatch(id); };
            window_ = window;
        } else {
            auto* window = new CResultDlg(*table_, dialogs_, windows_, nullptr);
            dispatch_ = [window](int id) { window->Dispatch(id); };
            window_ = window;
        }
        windows_.AddResults(window_);
        window_->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs_.AllAnswered());
        windows_.CloseAll();
        // processEvents doesn't run deferred deletions here, so they are sent by hand. That
        // destroys such windows while the table, dialogs and window list they were given still
        // exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int ListId() const { return GetParam().comparison ? res::kCompareList : res::kResultList; }
    QTableView& List() const { return *test::ControlOf<QTableView>(*window_, ListId()); }
    ChartView& Chart() const { return *test::ClientOf(*window_)->findChild<ChartView*>(QStringLiteral("chart")); }
    // A toggle: a second call brings the list back. Events are processed so that visibility and
    // layout have settled before a test looks at them.
    void ShowChart()
    {
        dispatch_(res::kShowChart);
        QApplication::processEvents();
    }
    // The count, or the lines added, changed and deleted, of the totals row.
    std::array<long long, 3> TotalsOfTheWindow() const
    {
        const QTableView& totals = test::TotalsRowOf(*window_, ListId());
        // Drops the one character after the digits, so a cell must not be empty. Text that still
        // isn't a plain number would read as 0.
        const auto number = [&](int column) { return test::CellOf(totals, 0, column).chopped(1).toLongLong(); };
        // A comparison spreads each kind of change over two neighbouring columns, which are added
        // up; a count has one column for each part.
        if (GetParam().comparison) return {number(2) + number(3), number(4) + number(5), number(6) + number(7)};
        return {number(1), number(2), number(3)};
    }

    std::unique_ptr<ResultTable> table_ = std::make_unique<ResultTable>();
    std::shared_ptr<Comparison> comparison_ = std::make_shared<Comparison>();
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    OpenWindows windows_;
    test::TempFolder temp_;
    // Built in SetUp because the scale comes from the test parameter, and kept until after
    // TearDown has closed the window.
    std::unique_ptr<test::ScaledApplicationFont> font_;
    // Not owned by the fixture; it is handed to windows_ and must not be deleted here.
    QWidget* window_ = nullptr;
    std::function<void(int)> dispatch_;
};

TEST_P(ResultsChartTest, TheChartTakesTheListsPlaceAndGivesItBack)
{
    auto* button = test::ControlOf<QPushButton>(*window_, res::kShowChart);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Chart().isVisible());
    ShowChart();
    EXPECT_TRUE(Chart().isVisible());
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(List().isVisible());
    EXPECT_FALSE(test::TotalsRowOf(*window_, ListId()).isVisible());
    // A hidden widget keeps its last geometry, so the list still tells where it stood.
    EXPECT_EQ(Chart().geometry().top(), List().geometry().top());
    ShowChart();
    EXPECT_FALSE(Chart().isVisible());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(List().isVisible());
}

// Each part of the bars, summed, is what the totals row says.
TEST_P(ResultsChartTest, TheBarsAddUpToTheTotalsRow)
{
    ShowChart();
    std::array<long long, 3> drawn{};
    for (const ChartFill& fill : Chart().Picture().fills) {
        for (std::size_t p = 0; p < kChartParts; ++p) {
            // Fills with a negative value stand for no line count and are skipped. The colour
            // decides which part a fill belongs to, so the part colours have to follow the order
            // of the totals: the count case should reach 41, 13 and 7.
            if (fill.value >= 0 && fill.colour == kChartPartColours[p]) drawn[p] += fill.value;
        }
    }
    EXPECT_EQ(drawn, TotalsOfTheWindow());
    // C and Java (the kinds of 拡張子別 under the standard rules), or .c .h
    const std::size_t kinds = GetParam().empty ? 0u : 2u;
    EXPECT_EQ(Chart().Chart().bars.size(), kinds);
}

// At the window's first size and at its smallest, with the chart shown.
TEST_P(ResultsChartTest, EveryTextOfTheChartIsWholeAndAlone)
{
    ShowChart();
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "smallest" : "first size");
        if (smallest) {
            // Qt holds a shown window to its minimum size, so asking for 1 by 1 yields the
            // smallest size it allows.
            window_->resize(1, 1);
            QApplication::processEvents();
        }
        const ChartView& chart = Chart();
        EXPECT_GE(chart.width(), chart.minimumSizeHint().width());
        EXPECT_GE(chart.height(), chart.minimumSizeHint().height());
        EXPECT_EQ(test::LayoutFaults(*test::ClientOf(*window_)), QString());
        EXPECT_EQ(test::CutTexts(*test::ClientOf(*window_)), QString());
        // Measured with the chart's own font and device, so the widths match what is painted at
        // either scale.
        const QFontMetrics metrics(chart.font(), &chart);
        const ChartBox whole{0, 0, chart.width(), chart.height()};
        const std::vector<ChartText>& texts = chart.Picture().texts;
        // Without any text the loop below would pass without checking anything.
        ASSERT_FALSE(texts.empty());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_GE(texts[i].box.width, metrics.horizontalAdvance(FromUtf8(texts[i].text))) << texts[i].text;
            EXPECT_GE(texts[i].box.height, metrics.height()) << texts[i].text;
            EXPECT_TRUE(whole.Holds(texts[i].box)) << texts[i].text;
            // Starting at i + 1 compares each pair once and never a text with itself.
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(texts[i].box.Overlaps(texts[j].box)) << texts[i].text << " / " << texts[j].text;
            }
        }
    }
}

TEST_P(ResultsChartTest, HoveringABarTellsItsValues)
{
    ShowChart();
    const ChartTip& first = Chart().Picture().tips.front();
    // Aims at the middle of the bottom pixel row: a box at y 10 with height 5 covers 10 to 14, and
    // the -1 gives 14.
    const std::string tip = Chart().Picture().TipAt(first.box.x + first.box.width / 2, first.box.y + first.box.height - 1);
    if (GetParam().empty) {
        // With no data there are no bars, so the first tip is that of a percentage band holding
        // zero files.
        EXPECT_EQ(tip, "0-10% 0ファイル");
        return;
    }
    // The tip opens with the bar's label, up to the first space; the parts follow on lines of
    // their own.
    EXPECT_EQ(tip.substr(0, tip.find(' ')), Chart().Chart().bars.front().label);
    EXPECT_NE(tip.find(GetParam().comparison ? "\n追加 " : "\nソース "), std::string::npos) << tip;
}

// The control Tab goes to from `from`.
QWidget* NextByTab(QWidget* from)
{
    // Qt's focus chain is a ring of all the window's widgets, including hidden ones and those Tab
    // skips. The loop ends only if some visible widget accepts Tab, so the window must be showing.
    QWidget* next = from->nextInFocusChain();
    while ((next->focusPolicy() & Qt::TabFocus) == 0 || !next->isVisible()) next = next->nextInFocusChain();
    return next;
}

// Tab reaches グラフ right after the list; Space on it shows the chart,
// which takes no focus, so that Tab goes on along the buttons; Esc closes.
TEST_P(ResultsChartTest, TheChartIsShownFromTheKeyboard)
{
    auto* button = test::ControlOf<QPushButton>(*window_, res::kShowChart);
    ASSERT_EQ(NextByTab(&List()), button);
    // A button clicks when Space is released, so the press alone would not show the chart.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &space);
    }
    QApplication::processEvents();
    EXPECT_TRUE(Chart().isVisible());
    EXPECT_EQ(NextByTab(button), test::ControlOf(*window_, GetParam().comparison ? res::kPrint : res::kByExtension));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The button ignores Esc, so the event climbs to its parents until the window handles it.
    // sendEvent returns after that, so the result can be checked at once.
    QApplication::sendEvent(button, &escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_P(ResultsChartTest, SavesThePictureAsPngOrSvg)
{
    ShowChart();
    const std::string png = temp_.Path() + "/chart.png";
    const std::string svg = temp_.Path() + "/chart.svg";
    for (const std::string& path : {png, svg}) {
        dialogs_.AnswerSaveFile(path);
        dispatch_(res::kSave);
    }
    // The asserts on the sizes guard the indexing below. Both formats must be offered in this
    // order, PNG first.
    ASSERT_EQ(dialogs_.SaveQuestions().size(), 2u);
    ASSERT_EQ(dialogs_.SaveQuestions()[0].size(), 2u);
    EXPECT_EQ(dialogs_.SaveQuestions()[0][0].patterns, (std::vector<std::string>{"*.png"}));
    EXPECT_EQ(dialogs_.SaveQuestions()[0][1].patterns, (std::vector<std::string>{"*.svg"}));
    // The fixed eight bytes that open a PNG file.
    EXPECT_TRUE(test::ReadWholeFile(png).starts_with("\x89PNG\r\n\x1a\n"));
    const std::string drawn = test::ReadWholeFile(svg);
    EXPECT_NE(drawn.find("<svg"), std::string::npos);
    EXPECT_NE(drawn.find(GetParam().comparison ? "拡張子別の変更行数" : "言語別の行数"), std::string::npos);
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_P(ResultsChartTest, AFailedSaveNamesTheFileAndKeepsTheOldOne)
{
    ShowChart();
    // An extension outside the two offered patterns must be refused before any file is created.
    dialogs_.AnswerSaveFile(temp_.Path() + "/chart.bmp");
    dispatch_(res::kSave);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kSaveRefusedMessage);
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() + "/chart.bmp"));

    const std::string kept = temp_.Write("kept.png", "old");
    {
        // The name ends in .png, so this failure comes from writing, not from the format. The
        // block lifts the limit again after the save. For "old" to survive, the target must not be
        // truncated before the new picture is complete.
        const test::FileSizeLimit limit(64);
        dialogs_.AnswerSaveFile(kept);
        dispatch_(res::kSave);
    }
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[1].caption, kSaveFailedCaption);
    EXPECT_NE(dialogs_.Messages()[1].text.find(kept), std::string::npos) << dialogs_.Messages()[1].text;
    EXPECT_EQ(test::ReadWholeFile(kept), "old");
}

TEST_P(ResultsChartTest, PrintsTheChartWhileItShows)
{
    std::vector<std::string> calls;
    ShowChart();
    dialogs_.AnswerPrinter(std::make_unique<KeptSurface>(calls));
    dispatch_(res::kPrint);
    // The vector is filled only when the surface is destroyed, so this also shows that the window
    // let go of it.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "StartDoc Ｒｕｖｏ《 グラフ 》");
    EXPECT_EQ(calls.back(), "EndDoc");
    const auto fills =
        std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("FillRect "); });
    EXPECT_GT(fills, 3);

    auto refusing = std::make_unique<KeptSurface>(calls);
    // Must be set before the surface is moved into the dialogs. Exactly one message below means
    // the first print reported none.
    refusing->acceptDoc = false;
    dialogs_.AnswerPrinter(std::move(refusing));
    dispatch_(res::kPrint);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kAttachErrorMessage);
}

// Labels become part of the test names, so they must be unique and use only letters, digits and
// underscores. A case that leaves out the last value has data.
INSTANTIATE_TEST_SUITE_P(Windows, ResultsChartTest,
                         ::testing::Values(WindowCase{"count", false, 1.0}, WindowCase{"count_scale2", false, 2.0},
                                           WindowCase{"comparison", true, 1.0},
                                           WindowCase{"comparison_scale2", true, 2.0},
                                           WindowCase{"count_empty", false, 1.0, true},
                                           WindowCase{"comparison_empty_scale2", true, 2.0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ruvo
