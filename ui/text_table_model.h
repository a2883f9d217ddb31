#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace ruvo {

// Rows of texts for a report view, every cell centred unless told which
// columns hold words and which numbers, shown in an order
// of their positions (the order the rows were given until SetOrder).
// The rows are kept as given: reordering them is a new order only.
class TextTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The headings give the number of columns; `cells` holds the rows one
    // after another.
    void Reset(QStringList headings, std::vector<QString> cells);
    void SetOrder(std::vector<std::size_t> order);
    // The first `wordColumns` columns to the left, the numbers after them
    // to the right.
    void AlignWordsAndNumbers(int wordColumns) { wordColumns_ = wordColumns; }
    // The position, as given, of the row shown at `shownRow`.
    std::size_t PositionAt(int shownRow) const { return order_[static_cast<std::size_t>(shownRow)]; }
    const QString& Text(int shownRow, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    std::vector<QString> cells_;
    std::vector<std::size_t> order_;
    int wordColumns_ = -1;  // below zero: every cell centred
};

}  // namespace ruvo
