#include "ui/app_icon.h"

#include <QSize>

#include "resources/templates.h"
#include "ui/utf8_text.h"

namespace ruvo {

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {32, 16}) icon.addFile(FromUtf8(res::AppIconPath(size)), QSize(size, size));
    return icon;
}

}  // namespace ruvo
