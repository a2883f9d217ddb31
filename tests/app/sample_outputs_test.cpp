// Every window of the program pictured after counting a tree through the
// windows, and the results printed to a PDF. With RUVO_SAMPLE_DIR set the
// pictures and the PDF are kept there for people to look at, and
// RUVO_SAMPLE_TREE chooses the tree (scripts/sample-outputs).

#include <QPrinter>
#include <QScrollArea>
#include <QTableView>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/compare_dlg.h"
#include "app/info_dlgs.h"
#include "app/option_dlg.h"
#include "app/detail_dlg.h"
#include "app/result_dlg.h"
#include "resources/resource_ids.h"
#include "tests/app/compared_details.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/support/pdf_pages.h"
#include "ui/app_icon.h"
#include "ui/qt_print_surface.h"

namespace ruvo {
namespace {

using test::MainWindowTest;

// Only an unset variable gives the fallback; one that is set but empty comes back as an empty
// string.
std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

class SampleOutputs : public MainWindowTest {
protected:
    // Shows the window without blocking and saves what it paints as name.png in folder_. The name
    // must differ from one call to the next, or the later picture replaces the earlier one.
    void Keep(QWidget& window, const std::string& name)
    {
        window.show();
        // Layout and resizing are finished by posted events, so these run before the picture is
        // taken.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QString::fromStdString(folder_ + "/" + name + ".png"))) << name;
        // A window that scrolls is also pictured whole, to be read to its end.
        if (window.findChild<QScrollArea*>(QStringLiteral("scroll")) != nullptr) {
            // Grabbing the inner page instead of the window paints it at its full height, with the
            // parts scrolled out of view. The lookup goes by object name, so a window with a
            // "scroll" area must also have a "client" widget.
            QWidget* page = window.findChild<QWidget*>(QStringLiteral("client"));
            EXPECT_TRUE(page->grab().save(QString::fromStdString(folder_ + "/" + name + "-page.png"))) << name;
        }
    }

    // The chart in the window, at its size and at the smallest, saved as
    // PNG and SVG and printed to a PDF; then the list again.
    template <class Window>
    void KeepChart(Window& window, const std::string& name)
    {
        // Kept because the window is shrunk further down, and the callers go on using it at its
        // old size.
        const QSize size = window.size();
        // This command switches between list and chart, so the same call near the end leads back
        // to the list.
        window.Dispatch(res::kShowChart);
        Keep(window, name + "-chart");
        for (const char* extension : {".png", ".svg"}) {
            // The file name is put in place before the command, because the command asks for it
            // while it is being dispatched.
            dialogs_.AnswerSaveFile(folder_ + "/" + name + "-chart-saved" + extension);
            window.Dispatch(res::kSave);
        }
        // A printer set to PDF stands in for a real one. Ownership passes from here to the print
        // surface and on to the scripted dialogs, so the printer must be set up completely before
        // it is moved.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(folder_ + "/" + name + "-chart.pdf"));
        dialogs_.AnswerPrinter(std::make_unique<QtPrintSurface>(std::move(printer)));
        window.Dispatch(res::kPrint);
        // Qt holds a resize to the window's minimum size, so asking for 1 by 1 gives the smallest
        // window a user could drag it to.
        window.resize(1, 1);
        Keep(window, name + "-chart-smallest");
        window.Dispatch(res::kShowChart);
        window.resize(size);
        // The saved files are not opened here; what is checked is that neither saving nor printing
        // put up a message.
        EXPECT_TRUE(dialogs_.Messages().empty());
    }

    // The base class, and with it temp_, is constructed before this member, so its path can serve
    // as the default.
    std::string folder_ = EnvironmentOr("RUVO_SAMPLE_DIR", temp_.Path());
};

TEST_F(SampleOutputs, EveryWindowIsShownAndTheResultsPrinted)
{
    // The folder named in the environment may not exist yet; one that is already there is no
    // error.
    std::filesystem::create_directories(folder_);
    Open("[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n");
    // The answer has to be waiting before kBrowse asks for a folder. Without RUVO_SAMPLE_TREE the
    // examples are counted.
    dialogs_.AnswerFolder(EnvironmentOr("RUVO_SAMPLE_TREE", RUVO_EXAMPLES_DIR));
    window_->Dispatch(res::kBrowse);
    Calculate();
    Keep(*window_, "main-window");
    // What the notification area shows, at this screen's scale.
    EXPECT_TRUE(AppIcon().pixmap(QSize(16, 16), window_->devicePixelRatioF()).save(
        QString::fromStdString(folder_ + "/tray-icon.png")));

    window_->Dispatch(res::kIdOk);
    // An assertion that ends the test, since the next line takes the first element.
    ASSERT_EQ(test::OwnedWindows<CResultDlg>(*window_).size(), 1u);
    auto* results = static_cast<CResultDlg*>(test::OwnedWindows<CResultDlg>(*window_)[0]);
    // One row for each entry of the main window's file list, so no file was lost on the way to the
    // results.
    ASSERT_EQ(test::RowsOf(*test::ControlOf<QTableView>(*results, res::kResultList)), test::ControlOf<QListWidget>(*window_, res::kFileList)->count());
    Keep(*results, "results-window");
    results->OnSortBy(1);
    Keep(*results, "results-sorted");
    results->Dispatch(res::kByExtension);
    Keep(*results, "results-by-extension");
    // The same command a second time leaves the view by extension, so that the chart and the
    // double-click below work on the list of files.
    results->Dispatch(res::kByExtension);
    KeepChart(*results, "results");
    // The double-click handler is called directly, without a mouse position, so the row is chosen
    // by selecting it first.
    test::ControlOf<QTableView>(*results, res::kResultList)->selectRow(0);
    results->OnDblclkResultList();
    ASSERT_EQ(test::OwnedWindows<CDetailDlg>(*window_).size(), 1u);
    Keep(*test::OwnedWindows<CDetailDlg>(*window_)[0], "details-window");

    // These dialogs live on the stack although the main window is their parent. That works because
    // they are destroyed at the end of the test, before the fixture's window, and so leave its
    // list of children in time. Keep uses show(), so none of them waits for an answer.
    COptionDlg options(app_, dialogs_, window_.get());
    Keep(options, "options-dialog");
    CAboutDlg about(opener_, dialogs_, window_.get());
    Keep(about, "about-dialog");
    CManualDlg manual(window_.get());
    Keep(manual, "manual-dialog");

    const std::string pdf = folder_ + "/results.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    dialogs_.AnswerPrinter(std::make_unique<QtPrintSurface>(std::move(printer)));
    results->Dispatch(res::kPrint);
    EXPECT_TRUE(dialogs_.Messages().empty());
    // The PDF is read straight after the command, so printing must be finished when Dispatch
    // returns. Only a lower bound is checked because the number of pages depends on the tree
    // chosen.
    EXPECT_GE(test::CountPdfPages(test::ReadWholeFile(pdf)), 1);
}

// The examples against a copy with every kind of change.
TEST_F(SampleOutputs, TheComparisonWindowsAreShownAndTheComparisonPrinted)
{
    std::filesystem::create_directories(folder_);
    // The changed copy is made in the temporary folder even when the pictures are kept elsewhere,
    // so it never lands among the samples.
    const std::string copy = temp_.Path() + "/new";
    std::filesystem::copy(RUVO_EXAMPLES_DIR, copy, std::filesystem::copy_options::recursive);
    // Files that are only in the examples have to show up as deleted, so those ending in .c are
    // taken out of the copy.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy)) {
        if (entry.path().extension() == ".c") std::filesystem::remove(entry.path());
    }
    // Written after the loop above, which would otherwise remove it again for its .c ending.
    temp_.Write("new/c/added.c", "int added(void)\n{\n    return 1; /* new */\n}\n");
    // Appending leaves the earlier lines alone, so the file counts as changed and not as new. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // comparison reads it.
    std::ofstream(copy + "/java/Greeter.java", std::ios::app) << "// edited\nclass Extra {}\n";
    Open();
    // Two answers wait in the order they are asked for: the examples first, then the changed copy.
    dialogs_.AnswerFolder(RUVO_EXAMPLES_DIR);
    dialogs_.AnswerFolder(copy);
    window_->Dispatch(res::kCompare);
    WaitForTheCount();
    ASSERT_EQ(test::OwnedWindows<CCompareDlg>(*window_).size(), 1u);
    CCompareDlg& comparison = *test::OwnedWindows<CCompareDlg>(*window_)[0];
    Keep(comparison, "compare-window");
    KeepChart(comparison, "compare");
    test::ControlOf<QTableView>(comparison, res::kCompareList)->selectRow(0);
    comparison.OnDblclkCompareList();
    ASSERT_EQ(test::OwnedWindows<CDetailDlg>(*window_).size(), 1u);
    // The window opens before its comparison is ready, so a picture taken at once could show it
    // unfinished.
    test::WaitForTheComparisonIn(*test::OwnedWindows<CDetailDlg>(*window_)[0]);
    Keep(*test::OwnedWindows<CDetailDlg>(*window_)[0], "compare-details-window");
    // A changed file's lines: kept, changed, added and deleted ones together.
    QTableView& list = *test::ControlOf<QTableView>(comparison, res::kCompareList);
    // The row is found by file name because its place depends on the order of the list. Row 0 is
    // still selected from before, so a list without this file would open that row again.
    for (int r = 0; r < test::RowsOf(list); ++r) {
        if (test::CellOf(list, r, 0).contains(QStringLiteral("Greeter.java"))) list.selectRow(r);
    }
    comparison.OnDblclkCompareList();
    ASSERT_EQ(test::OwnedWindows<CDetailDlg>(*window_).size(), 2u);
    // The first details window is still open, so the new one is the second in the list.
    test::WaitForTheComparisonIn(*test::OwnedWindows<CDetailDlg>(*window_)[1]);
    Keep(*test::OwnedWindows<CDetailDlg>(*window_)[1], "compare-details-changed");

    const std::string pdf = folder_ + "/comparison.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    dialogs_.AnswerPrinter(std::make_unique<QtPrintSurface>(std::move(printer)));
    comparison.Dispatch(res::kPrint);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_GE(test::CountPdfPages(test::ReadWholeFile(pdf)), 1);
}

}  // namespace
}  // namespace ruvo
