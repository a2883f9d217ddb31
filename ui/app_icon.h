#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include <initializer_list>

namespace ruvo {

// Icon 128 at 16 and 32 pixels, each also for screens scaled by two.
QIcon AppIcon();

// The vector drawing of resource `svg` at each of `sizes`, drawn afresh at
// twice each size for screens scaled by two, so that no edge is doubled.
QIcon SharpIcon(const QString& svg, std::initializer_list<QSize> sizes);

}  // namespace ruvo
