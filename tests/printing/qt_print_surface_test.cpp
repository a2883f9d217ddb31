/*
 * Prints a table of rows through a real QPrinter into a PDF file and checks the result from the
 * file's bytes. The surface's own metrics decide how many rows fill a sheet, so the expected page
 * count follows the font and page size at hand.
 */
#include "platform/qt/qt_print_surface.h"

#include <QPrinter>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "results/print_results.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

TEST(QtPrintSurface, PrintsToPdfOnAsManySheetsAsTheRowsNeed)
{
    test::TempFolder folder;
    const std::string path = folder.Path() + "/rows.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    // The printer is moved away here, so its format and file name must be set before.
    QtPrintSurface surface(std::move(printer));

    // Nine points of type and a whole sheet, both in 600 dpi dots.
    const int pageHeight = surface.ClipBoxHeight();
    const PrintTextMetrics metrics = surface.TextMetrics();
    // Nine points at 600 dpi are 9 * 600 / 72 = 75 dots; the upper bound allows half as much
    // again.
    EXPECT_GE(metrics.height, 75);
    EXPECT_LE(metrics.height, 113);
    EXPECT_GT(metrics.averageCharWidth, 0);
    EXPECT_GT(pageHeight, 5000);
    EXPECT_LT(pageHeight, 7100);

    const int pitch = metrics.height + metrics.externalLeading;
    // Finds the largest n with (2n + 3) * pitch + 76 below the page height. A pitch of 100 and a
    // height of 6800 give 32.
    int rowsPerSheet = 0;
    while ((2 * (rowsPerSheet + 1) + 3) * pitch + 76 < pageHeight) ++rowsPerSheet;
    ASSERT_GT(rowsPerSheet, 0);

    // Two full sheets and one row over, hence three pages.
    std::vector<PrintedRow> rows(static_cast<std::size_t>(2 * rowsPerSheet + 1),
                                 PrintedRow{"/home/user/src/main.c", "120行", "30行", "10行", "160行", "18%"});
    ASSERT_TRUE(PrintResultRows(rows, surface));

    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string pdf = test::ReadWholeFile(path);
    EXPECT_EQ(test::CountPdfPages(pdf), 3);
    // The document name reaches the file as its title, in UTF-16 with a
    // byte order mark.
    const QString title = QString::fromUtf8(kPrintDocumentName.data(), static_cast<qsizetype>(kPrintDocumentName.size()));
    std::string utf16 = "\xFE\xFF";
    for (const QChar c : title) {
        utf16 += static_cast<char>(c.unicode() >> 8);
        utf16 += static_cast<char>(c.unicode() & 0xFF);
    }
    EXPECT_NE(pdf.find("/Title (" + utf16 + ")"), std::string::npos);
}

}  // namespace
}  // namespace ruvo
