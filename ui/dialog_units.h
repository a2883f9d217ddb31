#pragma once

#include <QFont>
#include <QRect>

namespace ruvo {

// Pixels of a template laid out in a font. The base units are Windows'
// own: the width is the average of "A".."Z" and "a".."z", rounded as
// Windows rounds it, the height that of the font. `widening` enlarges the
// whole template where its texts would not fit otherwise.
class DialogUnits {
public:
    DialogUnits() = default;
    explicit DialogUnits(const QFont& font, double widening = 1.0);

    int X(int units) const;
    int Y(int units) const;
    // Position and size each on its own, so that controls of one size in
    // units are of one size in pixels.
    QRect ToPixels(int x, int y, int width, int height) const;

    // The window rules' pixel distances were measured at base units 6 x 12;
    // these give the same distance in this layout.
    int LayoutX(int designPixels) const;
    int LayoutY(int designPixels) const;

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    double Widening() const { return widening_; }

private:
    int baseX_ = kDesignBaseX;
    int baseY_ = kDesignBaseY;
    double widening_ = 1.0;

    static constexpr int kDesignBaseX = 6;
    static constexpr int kDesignBaseY = 12;
};

}  // namespace ruvo
