#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QWidget>

namespace ruvo::test {

// What is wrong with the places of `client`'s controls: one that leaves the
// client or two that overlap without one being a group box round the other.
// Empty when nothing is.
inline QString LayoutFaults(const QWidget& client)
{
    QString faults;
    const QList<QWidget*> controls = client.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        if (control->isHidden()) continue;
        const QRect place = control->geometry();
        if (!client.rect().contains(place) || place.isEmpty()) faults += control->objectName() + QStringLiteral(" leaves the window; ");
        for (const QWidget* other : controls) {
            if (other <= control || other->isHidden() || !place.intersects(other->geometry())) continue;
            const auto holds = [](const QWidget* box, const QWidget* held) {
                return qobject_cast<const QGroupBox*>(box) != nullptr && box->geometry().contains(held->geometry());
            };
            if (!holds(control, other) && !holds(other, control)) {
                faults += control->objectName() + QStringLiteral(" overlaps ") + other->objectName() + "; ";
            }
        }
    }
    return faults;
}

}  // namespace ruvo::test
