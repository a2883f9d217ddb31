/*
 * Turns drawing calls with a current position and a chosen pen into QPainter calls on a printer.
 * StartDoc opens the painter and EndDoc closes it; in between, StartPage begins the sheets that
 * lines, text and rectangles are drawn on. Pen, text colour and position are kept here and given
 * to the painter as something is drawn, while sizes and metrics come from the printer and need no
 * open document.
 */
#include "ui/qt_print_surface.h"

#include <QFontMetrics>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include "ui/window_builder.h"

namespace ruvo {
namespace {

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// The template font as it comes out on this printer.
QFontMetrics PrintedMetrics(QPrinter& printer) { return QFontMetrics(TemplateFont(), &printer); }

}  // namespace

// The other constructor runs first, while `printer` still holds the object; moving it afterwards
// leaves its address, and so printer_, unchanged.
QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer) : QtPrintSurface(*printer)
{
    owned_ = std::move(printer);
}

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(&printer), linePen_(Qt::black, 0, Qt::SolidLine)
{
    // Every position the caller gives is in 600 dpi dots, whatever the
    // printer would choose by itself.
    printer_->setResolution(kDotsPerInch);
}

// Defined here, where QPrinter is a complete type, which the unique_ptr needs to delete it.
QtPrintSurface::~QtPrintSurface() = default;

bool QtPrintSurface::StartDoc(std::string_view documentName)
{
    printer_->setDocName(FromUtf8(documentName));
    if (!painter_.begin(printer_)) return false;
    // Set after begin, which resets the painter's settings.
    painter_.setFont(TemplateFont());
    painter_.setBackgroundMode(Qt::TransparentMode);
    current_ = QPoint();
    pageOpenedByBegin_ = true;
    return true;
}

int QtPrintSurface::ClipBoxHeight()
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

int QtPrintSurface::ClipBoxWidth()
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

// Without a page range the job keeps its default pages. The copies are passed on only when the
// printer can't make them: if it made 3 itself and the caller printed 3 as well, 9 would come out.
PrintJob QtPrintSurface::Job()
{
    PrintJob job;
    if (printer_->printRange() == QPrinter::PageRange) {
        job.firstPage = printer_->fromPage();
        job.lastPage = printer_->toPage();
    }
    // Most print systems make the copies themselves; a file gets them from us.
    if (!printer_->supportsMultipleCopies()) job.copies = printer_->copyCount();
    return job;
}

PrintTextMetrics QtPrintSurface::TextMetrics()
{
    const QFontMetrics metrics = PrintedMetrics(*printer_);
    // A font may give a negative leading, which counts as 0 here.
    return {metrics.height(), std::max(0, metrics.leading()), metrics.averageCharWidth()};
}

int QtPrintSurface::TextWidth(std::string_view text) { return PrintedMetrics(*printer_).horizontalAdvance(FromUtf8(text)); }

// Only kept until LineTo: the painter has a single pen, which TextOut sets to the text's colour.
void QtPrintSurface::SelectPen(int width, Rgb colour) { linePen_ = QPen(ToQColor(colour), width, Qt::SolidLine); }

void QtPrintSurface::SetTextColour(Rgb colour) { textColour_ = ToQColor(colour); }

void QtPrintSurface::SetTransparentBackground()
{
    if (painter_.isActive()) painter_.setBackgroundMode(Qt::TransparentMode);
}

void QtPrintSurface::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtPrintSurface::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (painter_.isActive()) {
        painter_.setPen(linePen_);
        painter_.drawLine(current_, to);
    }
    current_ = to;
}

void QtPrintSurface::TextOut(int x, int y, std::string_view text)
{
    if (!painter_.isActive()) return;
    painter_.setPen(QPen(textColour_));
    // `y` is the top of the text, but Qt draws from the baseline: y 1000 with an ascent of 90
    // draws at 1090.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), FromUtf8(text));
}

void QtPrintSurface::FillRect(int x, int y, int width, int height, Rgb colour)
{
    if (painter_.isActive()) painter_.fillRect(x, y, width, height, ToQColor(colour));
}

// Three pages call newPage twice, as the first call after StartDoc only clears the flag.
void QtPrintSurface::StartPage()
{
    if (!painter_.isActive()) return;
    if (pageOpenedByBegin_) {
        pageOpenedByBegin_ = false;
        return;
    }
    printer_->newPage();
}

void QtPrintSurface::EndPage() {}

void QtPrintSurface::EndDoc()
{
    pageOpenedByBegin_ = false;
    if (painter_.isActive()) painter_.end();
}

}  // namespace ruvo
