#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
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

// The room a control's text needs, from the style: a push button's text
// with its margin inside the button's contents, a radio button's size hint
// or a check box's size hint (indicator and spacing), a group box's title, a
// label's text, the height of a line edit's text and frame.
inline QSize RoomNeeded(const QWidget& widget)
{
    const QFontMetrics metrics(widget.font());
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(), button->size());
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        return {metrics.horizontalAdvance(button->text()) + margin + button->width() - contents.width(),
                metrics.height() + button->height() - contents.height()};
    }
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr || qobject_cast<const QCheckBox*>(&widget) != nullptr) {
        return {widget.sizeHint().width(), metrics.height()};
    }
    // A line of text edited or shown: its text whole in height, however long.
    if (qobject_cast<const QLineEdit*>(&widget) != nullptr) return {0, widget.minimumSizeHint().height()};
    if (qobject_cast<const QGroupBox*>(&widget) != nullptr) {
        return {widget.minimumSizeHint().width(), metrics.height()};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr && !label->text().isEmpty()) {
        return {metrics.horizontalAdvance(label->text()), metrics.height()};
    }
    return {};
}

// The controls of `client` whose text is cut: narrower or lower than it
// needs. Empty when none is.
inline QString CutTexts(const QWidget& client)
{
    QString cut;
    for (const QWidget* control : client.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QSize need = RoomNeeded(*control);
        if (control->width() < need.width() || control->height() < need.height()) {
            cut += control->objectName() + QStringLiteral(" is cut; ");
        }
    }
    return cut;
}

}  // namespace ruvo::test
