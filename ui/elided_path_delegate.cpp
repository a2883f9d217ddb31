/*
 * Shortens paths to a pixel width and hands the result to the style as the entry's finished text.
 */
#include "ui/elided_path_delegate.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace ruvo {

QString ElidedPath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width) return path;
    // Just past the last slash, so the folder part keeps it: "src/a.cpp" is cut at 4. Without a
    // slash the search gives -1 and the cut is 0, so all of it is the name.
    const qsizetype cut = path.lastIndexOf('/') + 1;
    const QString name = path.mid(cut);
    const int left = width - metrics.horizontalAdvance(name);
    // Where not even an ellipsis fits beside the name, the folder is dropped altogether.
    if (cut == 0 || left < metrics.horizontalAdvance(QChar(0x2026))) {
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    }
    return metrics.elidedText(path.left(cut), Qt::ElideMiddle, left) + name;
}

QString ElidedPathDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    // The style keeps this much free on either side of an entry's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return ElidedPath(index.data(Qt::DisplayRole).toString(), option.fontMetrics, option.rect.width() - 2 * margin);
}

void ElidedPathDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText(*option, index);
    // The text is already cut to fit; a second cut by the style could spoil the file name.
    option->textElideMode = Qt::ElideNone;
}

}  // namespace ruvo
