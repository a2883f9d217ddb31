/*
 * Stands in for a printer so that layout code can be checked by the text of its drawing calls. The
 * drawing methods turn their arguments into a line and append it through Record to one list, so
 * the list keeps the order of the calls. Questions about size, metrics and the job leave no line
 * and return what was set up, so a test sets those values before the code under test asks.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results/print_surface.h"

namespace ruvo::test {

// Keeps every drawing call as one readable line; the questions are
// answered from the set-up values.
class RecordingSurface : public PrintSurface {
public:
    RecordingSurface(int pageHeight, PrintTextMetrics metrics) : pageHeight_(pageHeight), metrics_(metrics) {}

    bool StartDoc(std::string_view name) override
    {
        // Recorded even when acceptDoc makes the call return false, so a refused document still
        // shows its StartDoc line.
        Record("StartDoc " + std::string(name));
        return acceptDoc;
    }
    int ClipBoxHeight() override { return pageHeight_; }
    int ClipBoxWidth() override { return pageWidth; }
    PrintJob Job() override { return job; }
    PrintTextMetrics TextMetrics() override { return metrics_; }
    int TextWidth(std::string_view text) override { return textWidth(text); }
    void SelectPen(int width, Rgb colour) override { Record("SelectPen " + std::to_string(width) + " " + Colour(colour)); }
    void SetTextColour(Rgb colour) override { Record("TextColour " + Colour(colour)); }
    void SetTransparentBackground() override { Record("Transparent"); }
    void MoveTo(int x, int y) override { Record("MoveTo " + Point(x, y)); }
    void LineTo(int x, int y) override { Record("LineTo " + Point(x, y)); }
    void TextOut(int x, int y, std::string_view text) override { Record("TextOut " + Point(x, y) + " " + std::string(text)); }
    void FillRect(int x, int y, int width, int height, Rgb colour) override
    {
        // The numbers run x, y, width, height, red, green, blue: a black fill of 30 by 4 at 10, 20
        // reads "FillRect 10 20 30 4 0 0 0".
        Record("FillRect " + Point(x, y) + " " + Point(width, height) + " " + Colour(colour));
    }
    void StartPage() override { Record("StartPage"); }
    void EndPage() override { Record("EndPage"); }
    void EndDoc() override { Record("EndDoc"); }

    bool acceptDoc = true;
    int pageWidth = 0;  // unknown: the columns where the layout puts them
    PrintJob job;
    // Narrow enough for any text to fit the fixed title frame.
    std::function<int(std::string_view)> textWidth = [](std::string_view) { return 300; };
    std::vector<std::string> calls;

private:
    static std::string Colour(Rgb c)
    {
        return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
    }
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    void Record(std::string call) { calls.push_back(std::move(call)); }

    int pageHeight_;
    PrintTextMetrics metrics_;
};

}  // namespace ruvo::test
