/*
 * Converts template units and design distances to pixels from two base measures, taken from the
 * font once at construction. Each conversion rounds once, at its end.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <QString>

#include <cmath>

namespace ruvo {

namespace {

// Nearest pixel, halves away from zero, as MulDiv rounds.
int Scaled(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

}  // namespace

DialogUnits::DialogUnits(const QFont& font, double widening) : widening_(widening)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average of the 52 letters; adding one before halving rounds
    // it: 338 gives 13, then 7 for an average of 6.5.
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
}

// Four units make one base width: 50 units at base 6 give 75 pixels.
int DialogUnits::X(int units) const { return Scaled(units, baseX_ * widening_ / 4.0); }

int DialogUnits::Y(int units) const { return Scaled(units, baseY_ * widening_ / 8.0); }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(X(x), Y(y), X(width), Y(height));
}

int DialogUnits::LayoutX(int designPixels) const
{
    return Scaled(designPixels, baseX_ * widening_ / kDesignBaseX);
}

int DialogUnits::LayoutY(int designPixels) const
{
    return Scaled(designPixels, baseY_ * widening_ / kDesignBaseY);
}

}  // namespace ruvo
