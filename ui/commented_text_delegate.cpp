/*
 * Paints a cell in two layers: the style draws it without its text, then a single line laid out
 * here goes on top with the comment stretches coloured. A cell whose index gives no stretches is
 * left to the base class.
 */
#include "ui/commented_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QTextLayout>

#include "ui/file_lines_model.h"

namespace ruvo {

void CommentedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariantList comments = index.data(FileLinesModel::kCommentsRole).toList();
    if (comments.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    // Narrowed by the margin the style keeps around text, so that these lines start level with
    // those the base class paints.
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(margin, 0, -margin, 0);
    const QString text = item.text;
    item.text.clear();
    // The cell as the style paints it (selection, focus), without its text.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    QList<QTextLayout::FormatRange> formats;
    for (const QVariant& comment : comments) {
        const QPoint span = comment.toPoint();
        QTextLayout::FormatRange range;
        range.start = span.x();
        // The point holds begin and end, not a length: (4, 10) becomes start 4, length 6.
        range.length = span.y() - span.x();
        range.format.setBackground(FileLinesModel::ColourOf(LineKind::Comment));
        // The comment's background also covers the selection's, so its text keeps the plain colour
        // even in a selected row.
        range.format.setForeground(item.palette.color(QPalette::Text));
        formats.append(range);
    }
    QTextLayout layout(text, item.font);
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(noWrap);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than a cell, so that the line takes the whole text and naturalTextWidth tells its
    // full width.
    line.setLineWidth(1e9);
    layout.endLayout();

    painter->save();
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QPointF at(room.left(), room.top() + (room.height() - line.height()) / 2);
    QRect shown = room;
    const bool wider = line.naturalTextWidth() > room.width();
    const QString mark = QStringLiteral("…");
    const int markWidth = item.fontMetrics.horizontalAdvance(mark);
    // In a room from 0 to 199 with a mark 12 wide, the text is clipped after 187 and the mark
    // fills 188 to 199.
    if (wider) shown.setRight(room.right() - markWidth);
    painter->setClipRect(shown);
    layout.draw(painter, at, formats);
    // The mark lies outside the text's clip, so clipping ends before it is drawn.
    painter->setClipping(false);
    if (wider) painter->drawText(QRect(shown.right() + 1, room.top(), markWidth, room.height()), Qt::AlignVCenter, mark);
    painter->restore();
}

}  // namespace ruvo
