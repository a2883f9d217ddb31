#pragma once

#include <QFont>
#include <QRect>

#include <utility>
#include <vector>

#include "resources/templates.h"
#include "ui/dialog_units.h"

class QWidget;

namespace ruvo {

// The controls made from a template, each beside its template entry.
using PlacedControls = std::vector<std::pair<const res::ControlTemplate*, QWidget*>>;

// Where a control goes in pixels; one that ends on the template's edge may
// round past it and is cut back.
QRect PlaceOf(const res::ControlTemplate& control, const res::DialogTemplate& dialog, const DialogUnits& units);

// The smallest factor, never below 1, by which the whole template grows so
// that every text fits its control: the text itself and what the style
// draws round it (a button's frame and margins, a radio button's or a check
// box's indicator, a group box's title indent).
double WideningToFit(const PlacedControls& made, const res::DialogTemplate& dialog, const QFont& font);

}  // namespace ruvo
