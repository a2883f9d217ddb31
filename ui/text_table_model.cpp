/*
 * Serves a flat, row-by-row array of texts to Qt's views through a list of row positions. Reset
 * stores the texts with the order as given; SetOrder replaces only the positions, and the lookups
 * go through them. Both reset the model, so attached views drop their selection and current cell.
 */
#include "ui/text_table_model.h"

#include <numeric>
#include <utility>

namespace ruvo {

void TextTableModel::Reset(QStringList headings, std::vector<QString> cells)
{
    beginResetModel();
    headings_ = std::move(headings);
    cells_ = std::move(cells);
    // Seven cells under three headings make two rows, the odd cell being left out; no headings
    // means no rows and avoids dividing by zero.
    order_.resize(headings_.isEmpty() ? 0 : cells_.size() / static_cast<std::size_t>(headings_.size()));
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    endResetModel();
}

void TextTableModel::SetOrder(std::vector<std::size_t> order)
{
    beginResetModel();
    // Each position must be below the number of rows given, as lookups are unchecked. The row
    // count follows this list's length.
    order_ = std::move(order);
    endResetModel();
}

const QString& TextTableModel::Text(int shownRow, int column) const
{
    // With three columns and the order {2, 0, 1}, shown row 1 is position 0, so its column 2 reads
    // cell 0 * 3 + 2 = 2.
    return cells_[PositionAt(shownRow) * static_cast<std::size_t>(headings_.size()) + static_cast<std::size_t>(column)];
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        if (wordColumns_ < 0) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        const Qt::Alignment across = index.column() < wordColumns_ ? Qt::AlignLeft : Qt::AlignRight;
        return QVariant::fromValue(across | Qt::AlignVCenter);
    }
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size()) return {};
    if (role == Qt::DisplayRole) return headings_[section];
    return {};
}

}  // namespace ruvo
