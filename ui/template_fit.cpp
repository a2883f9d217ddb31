/*
 * Finds the one factor by which a dialog template must grow for the texts of its controls to fit,
 * and turns template entries into pixel rectangles. WideningToFit first takes the largest ratio of
 * needed to given size over the controls, then checks it against the rounded, clipped rectangles
 * of PlaceOf, which the final layout uses too. Text sizes are measured in each widget's own font
 * and style, so the widgets need their font before this runs.
 */
#include "ui/template_fit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "ui/window_builder.h"

namespace ruvo {

namespace {

constexpr double kWideningStep = 0.002;
// Bounds the search: 500 steps of 0.002 add at most 1.0 to the first estimate, after which the
// factor is returned whether or not every text fits.
constexpr int kMostWideningSteps = 500;

// Nothing for a control without a text of its own.
QSize NeededForText(const res::ControlTemplate& control, const QWidget& widget)
{
    using K = res::ControlKind;
    const QFontMetrics metrics(widget.font());
    const QString text = FromUtf8(control.text);
    const QStyle& style = *widget.style();
    switch (control.kind) {
    case K::DefaultButton:
    case K::Button: {
        const int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
        return {metrics.horizontalAdvance(text) + style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget) + frame,
                metrics.height() + frame};
    }
    case K::TextLeft:
    case K::TextCentred: return {metrics.horizontalAdvance(text), metrics.height()};
    case K::RadioFirst:
    case K::Radio:
    case K::CheckBox: return {widget.sizeHint().width(), metrics.height()};
    case K::GroupBox: return {widget.minimumSizeHint().width(), metrics.height()};
    // A default QSize is empty, which both callers read as "no demand"; a label with a blank text
    // has zero width and is passed over likewise.
    default: return {};
    }
}

bool EveryTextFits(const PlacedControls& made, const res::DialogTemplate& dialog, const DialogUnits& units)
{
    return std::all_of(made.begin(), made.end(), [&](const auto& entry) {
        const auto& [control, widget] = entry;
        const QSize need = NeededForText(*control, *widget);
        const QRect place = PlaceOf(*control, dialog, units);
        return need.isEmpty() || (place.width() >= need.width() && place.height() >= need.height());
    });
}

}  // namespace

QRect PlaceOf(const res::ControlTemplate& control, const res::DialogTemplate& dialog, const DialogUnits& units)
{
    const QRect inside(0, 0, units.X(dialog.width), units.Y(dialog.height));
    return units.ToPixels(control.x, control.y, control.width, control.height).intersected(inside);
}

// The exact ratio can fall short by the rounding of an edge, so it is
// nudged up until the pixels agree.
double WideningToFit(const PlacedControls& made, const res::DialogTemplate& dialog, const QFont& font)
{
    const DialogUnits units(font);
    double widening = 1.0;
    for (const auto& [control, widget] : made) {
        const QSize need = NeededForText(*control, *widget);
        if (need.isEmpty()) continue;
        // Unrounded pixels at a factor of 1: 40 units at a base of 6 make 60 pixels, so a text
        // needing 66 asks for 1.1.
        const double width = control->width * units.BaseX() / 4.0;
        const double height = control->height * units.BaseY() / 8.0;
        widening = std::max({widening, need.width() / width, need.height() / height});
    }
    for (int step = 0; step < kMostWideningSteps && !EveryTextFits(made, dialog, DialogUnits(font, widening)); ++step) {
        widening += kWideningStep;
    }
    return widening;
}

}  // namespace ruvo
