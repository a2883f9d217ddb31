#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <memory>

#include "results/print_surface.h"

class QPrinter;

namespace ruvo {

// Prints through Qt at 600 dots per inch, in the template font. Page size
// and metrics may be asked before the document starts; drawing calls made
// while no document is open are ignored.
class QtPrintSurface : public PrintSurface {
public:
    static constexpr int kDotsPerInch = 600;

    explicit QtPrintSurface(std::unique_ptr<QPrinter> printer);
    // On a printer someone else keeps, such as a print preview's.
    explicit QtPrintSurface(QPrinter& printer);
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    bool StartDoc(std::string_view documentName) override;
    int ClipBoxHeight() override;
    int ClipBoxWidth() override;
    PrintJob Job() override;
    PrintTextMetrics TextMetrics() override;
    int TextWidth(std::string_view text) override;
    void SelectPen(int width, Rgb colour) override;
    void SetTextColour(Rgb colour) override;
    void SetTransparentBackground() override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    void FillRect(int x, int y, int width, int height, Rgb colour) override;
    void StartPage() override;
    void EndPage() override;
    void EndDoc() override;

private:
    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_;
    // Declared after the printer so that it ends before the printer goes.
    QPainter painter_;
    QPen linePen_;
    QColor textColour_{Qt::black};
    QPoint current_;
    // QPainter::begin opens the first sheet itself.
    bool pageOpenedByBegin_ = false;
};

}  // namespace ruvo
