#include "ui/qt_print_surface.h"

#include <QPrinter>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "results/print_results.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/recording_surface.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    return printer;
}

// The x of a recorded "MoveTo x y" or "LineTo x y".
int XOf(const std::string& call)
{
    std::istringstream words(call);
    std::string verb;
    int x = 0;
    words >> verb >> x;
    return x;
}

TEST(QtPrintSurface, PrintsToPdfOnAsManySheetsAsTheRowsNeed)
{
    test::TempFolder folder;
    const std::string path = folder.Path() + "/rows.pdf";
    QtPrintSurface surface(PdfPrinter(path));

    // Nine points of type and a whole sheet, both in 600 dpi dots.
    const int pageHeight = surface.ClipBoxHeight();
    const PrintTextMetrics metrics = surface.TextMetrics();
    EXPECT_GE(metrics.height, 75);
    EXPECT_LE(metrics.height, 113);
    EXPECT_GT(metrics.averageCharWidth, 0);
    EXPECT_GT(pageHeight, 5000);
    EXPECT_LT(pageHeight, 7100);

    const int pitch = metrics.height + metrics.externalLeading;
    int rowsPerSheet = 0;
    // Each row's top with a blank line and the foot below it.
    while ((2 * (rowsPerSheet + 1) + 3) * pitch + 76 + 3 * pitch <= pageHeight) ++rowsPerSheet;
    ASSERT_GT(rowsPerSheet, 0);

    std::vector<PrintedRow> rows(static_cast<std::size_t>(2 * rowsPerSheet + 1),
                                 PrintedRow{"/home/user/src/main.c", "120行", "30行", "10行", "160行", "18%"});
    ASSERT_TRUE(PrintResultRows({rows, {}, ""}, surface));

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

// The range chosen in the print dialog reaches the printing as its job.
TEST(QtPrintSurface, PrintsOnlyTheSheetsOfTheChosenRange)
{
    test::TempFolder folder;
    const std::string path = folder.Path() + "/range.pdf";
    std::unique_ptr<QPrinter> printer = PdfPrinter(path);
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(2, 3);
    QtPrintSurface surface(std::move(printer));
    EXPECT_EQ(surface.Job().firstPage, 2);
    EXPECT_EQ(surface.Job().lastPage, 3);

    std::vector<PrintedRow> rows(400, PrintedRow{"main.c", "120行", "30行", "10行", "160行", "18%"});
    ASSERT_TRUE(PrintResultRows({rows, {}, ""}, surface));
    EXPECT_EQ(test::CountPdfPages(test::ReadWholeFile(path)), 2);
}

TEST(QtPrintSurface, TitleEndsInsideItsFrameInThePrintersFont)
{
    test::TempFolder folder;
    QtPrintSurface printer(PdfPrinter(folder.Path() + "/title.pdf"));
    // Laid out with the printer's answers, drawn nowhere.
    test::RecordingSurface layout(printer.ClipBoxHeight(), printer.TextMetrics());
    std::string title;
    int titleWidth = 0;
    layout.textWidth = [&](std::string_view text) {
        if (!text.starts_with("Ｒｕｖｏ")) return printer.TextWidth(text);
        title = text;
        titleWidth = printer.TextWidth(text);
        return titleWidth;
    };
    ASSERT_TRUE(PrintResultRows({{PrintedRow{"main.c", "1行", "0行", "0行", "1行", "0%"}}, {}, ""}, layout));
    ASSERT_FALSE(title.empty());

    std::vector<std::string> strokes;
    int titleX = -1;
    for (const std::string& call : layout.calls) {
        if (call.starts_with("MoveTo ") || call.starts_with("LineTo ")) strokes.push_back(call);
        if (call.starts_with("TextOut ") && call.ends_with(" " + title)) titleX = XOf(call);
    }
    // Four strokes of two calls for each frame; the inner right edge comes last.
    ASSERT_EQ(strokes.size(), 16u);
    const int innerRight = XOf(strokes[14]);
    ASSERT_GE(titleX, 0);
    EXPECT_GT(titleWidth, 0);
    // Clear of the inner frame's line, which is 10 dots wide.
    EXPECT_LE(titleX + titleWidth + 5, innerRight - 5);
}

}  // namespace
}  // namespace ruvo
