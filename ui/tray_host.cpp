/*
 * Puts the program's icon in the notification area through Qt and reduces its activation reasons
 * to three kinds of click. The icon exists only between Add and Remove.
 */
#include "ui/tray_host.h"

#include <QCursor>
#include <QMenu>

#include "ui/app_icon.h"

namespace ruvo {

bool QtTrayHost::IsAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayHost::Add(std::function<void(TrayClick)> onClick)
{
    icon_ = std::make_unique<QSystemTrayIcon>(AppIcon());
    icon_->setToolTip(QStringLiteral("Ｒｕｖｏ"));
    // A double click reaches us as a click first; that press is the toggle.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [onClick](QSystemTrayIcon::ActivationReason reason) {
        onClick(reason == QSystemTrayIcon::Trigger   ? TrayClick::Left
                : reason == QSystemTrayIcon::Context ? TrayClick::Right
                                                     : TrayClick::Other);
    });
    icon_->show();
}

// Destroying the icon takes it off the desktop and drops its click connection; without an icon
// this does nothing.
void QtTrayHost::Remove() { icon_.reset(); }

// popup() returns at once, so the menu must outlive this call.
void QtTrayHost::PopUp(QMenu& menu) { menu.popup(QCursor::pos()); }

}  // namespace ruvo
