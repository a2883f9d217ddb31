#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "resources/templates.h"
#include "ui/utf8_text.h"

namespace ruvo {

QIcon AppIcon() { return SharpIcon(FromUtf8(res::AppIconPath()), {QSize(16, 16), QSize(32, 32)}); }

QIcon SharpIcon(const QString& svg, std::initializer_list<QSize> sizes)
{
    QSvgRenderer drawing(svg);
    QIcon icon;
    // Added by hand: an icon engine of its own would be asked for sizes
    // only when the whole program is scaled, not for one screen of several.
    for (const QSize size : sizes) {
        for (const int scale : {1, 2}) {
            QPixmap image(size * scale);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawing.render(&painter);
            painter.end();
            image.setDevicePixelRatio(scale);
            icon.addPixmap(image);
        }
    }
    return icon;
}

}  // namespace ruvo
