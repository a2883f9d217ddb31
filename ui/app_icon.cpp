#include "ui/app_icon.h"

#include <QSize>
#include <QString>

#include "resources/templates.h"

namespace ruvo {

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {32, 16}) icon.addFile(QString::fromUtf8(res::AppIconPath(size).data()), QSize(size, size));
    return icon;
}

}  // namespace ruvo
