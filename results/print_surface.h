#pragma once

#include <cstdint>
#include <string_view>

namespace ruvo {

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

struct PrintTextMetrics {
    int height;            // of a line of text
    int externalLeading;   // extra space between lines
    int averageCharWidth;
};

// What the print dialog chose: sheets numbered from 1, `lastPage` 0 to the
// end of the document, and the copies the program has to make itself (1
// when the printer makes them).
struct PrintJob {
    int firstPage = 1;
    int lastPage = 0;
    int copies = 1;
};

// What printing draws on, in printer dots with y growing downwards. Texts
// are UTF-8 and placed by their top-left corner.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Starts the document; false when the printer cannot be drawn on.
    virtual bool StartDoc(std::string_view documentName) = 0;
    virtual int ClipBoxHeight() = 0;
    // 0 when unknown: the columns keep their places.
    virtual int ClipBoxWidth() { return 0; }
    virtual PrintJob Job() { return {}; }
    virtual PrintTextMetrics TextMetrics() = 0;
    // How far `text` reaches to the right of where TextOut starts it.
    virtual int TextWidth(std::string_view text) = 0;
    virtual void SelectPen(int width, Rgb colour) = 0;
    virtual void SetTextColour(Rgb colour) = 0;
    virtual void SetTransparentBackground() = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // A box filled with `colour`, edge to edge. A surface that cannot fill
    // gets it as lines one dot apart in the pen it leaves selected.
    virtual void FillRect(int x, int y, int width, int height, Rgb colour)
    {
        SelectPen(1, colour);
        for (int row = y; row < y + height; ++row) {
            MoveTo(x, row);
            LineTo(x + width - 1, row);
        }
    }
    virtual void StartPage() = 0;
    virtual void EndPage() = 0;
    virtual void EndDoc() = 0;
};

}  // namespace ruvo
