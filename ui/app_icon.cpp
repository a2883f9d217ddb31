#include "ui/app_icon.h"

#include <QSize>

#include "resources/templates.h"
#include "ui/utf8_text.h"

namespace ruvo {

QIcon AppIcon()
{
    QIcon icon;
    // Added by hand: QIcon::addFile looks for "@2x" only when the whole
    // program is scaled, not for one screen of several.
    for (const int size : {32, 16}) {
        const QString path = FromUtf8(res::AppIconPath(size));
        icon.addPixmap(QPixmap(path));
        icon.addPixmap(TwiceAsLarge(path));
    }
    return icon;
}

QPixmap TwiceAsLarge(const QString& path)
{
    QPixmap image(QString(path).insert(path.lastIndexOf(u'.'), QStringLiteral("@2x")));
    image.setDevicePixelRatio(2);
    return image;
}

}  // namespace ruvo
