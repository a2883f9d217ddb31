#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ruvo {

// Icon 128 in both its sizes, each also for screens scaled by two.
QIcon AppIcon();

// The image of resource `path` drawn at twice its size ("name@2x.png", as
// Qt names them), marked for screens scaled by two.
QPixmap TwiceAsLarge(const QString& path);

}  // namespace ruvo
