// The sample tree counted through the windows, its results window pictured
// and printed to a PDF. With RUVO_SAMPLE_DIR set the picture and the PDF are
// kept there for people to look at (scripts/sample-outputs).

#include <QPrinter>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_print_surface.h"
#include "resources/resource_ids.h"
#include "results/result_dlg.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/pdf_pages.h"

namespace ruvo {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, SampleTreeIsShownAndPrinted)
{
    const char* keep = std::getenv("RUVO_SAMPLE_DIR");
    const std::string folder = keep != nullptr ? keep : temp_.Path();
    std::filesystem::create_directories(folder);

    Open("[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n");
    dialogs_.AnswerFolder(RUVO_EXAMPLES_DIR);
    window_->Dispatch(res::kBrowse);
    window_->Dispatch(res::kCalculate);
    window_->Dispatch(res::kIdOk);
    ASSERT_EQ(window_->Windows().Results().size(), 1u);
    auto* results = static_cast<CResultDlg*>(window_->Windows().Results()[0]);
    results->resize(720, 360);
    QApplication::processEvents();
    ASSERT_EQ(results->List()->rowCount(), window_->Files().fileCount);
    EXPECT_TRUE(window_->grab().save(QString::fromStdString(folder + "/main-window.png")));
    EXPECT_TRUE(results->grab().save(QString::fromStdString(folder + "/results-window.png")));

    const std::string pdf = folder + "/results.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    dialogs_.AnswerPrinter(std::make_unique<QtPrintSurface>(std::move(printer)));
    results->Dispatch(res::kPrint);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(test::CountPdfPages(test::ReadWholeFile(pdf)), 1);
}

}  // namespace
}  // namespace ruvo
