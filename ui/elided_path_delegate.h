#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

namespace ruvo {

// `path` as it fits `width` pixels: whole when it fits, else with the
// middle of its folder left out so that the file name stays whole; a name
// too wide on its own loses its own middle.
QString ElidedPath(const QString& path, const QFontMetrics& metrics, int width);

// Shows each entry of a list of paths by ElidedPath, at whatever width the
// list has.
class ElidedPathDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the entry at `index` shows in `option`'s rectangle.
    QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace ruvo
