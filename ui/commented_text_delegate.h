#pragma once

#include <QStyledItemDelegate>

namespace ruvo {

// Paints a line of a file with its comment on the comment colour, from the
// stretches the model gives in FileLinesModel::kCommentsRole; a line
// wider than its cell ends in a mark, never wraps. Only the lines painted
// are laid out.
class CommentedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ruvo
