#pragma once

#include <QIcon>

namespace ruvo {

// Icon 128 in both its sizes.
QIcon AppIcon();

}  // namespace ruvo
