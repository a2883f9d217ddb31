#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "results/column_order.h"
#include "ui/text_table_model.h"
#include "ui/totals_row.h"

class QTableView;

namespace ruvo {

// The list of a results window: its rows in an order, the totals in a row
// kept under it, headings that sort, columns fitted so that no count is
// elided and the names take the rest. Enter or a double click on a chosen
// row asks for its details, Ctrl+C for the chosen rows to be copied.
class ReportList : public QObject {
public:
    struct Actions {
        std::function<void(int column)> sortBy;  // a heading was clicked
        std::function<void()> openDetails;
        std::function<void()> copy;
    };
    ReportList(QTableView& list, Actions actions);
    ~ReportList() override;

    QTableView& View() const { return list_; }
    TotalsRow& Totals() const { return *totalsRow_; }
    // New texts: the columns are measured again at the next fit.
    void Show(QStringList headings, std::vector<QString> cells, std::vector<QString> totals);
    void SetOrder(std::vector<std::size_t> order) { rows_.SetOrder(std::move(order)); }
    // Words to the left, numbers to the right, in the rows and the totals.
    void AlignWordsAndNumbers(int wordColumns);
    const TextTableModel& Rows() const { return rows_; }
    // The positions, as given, of the chosen rows, in the order shown.
    std::vector<std::size_t> ChosenRows() const;
    // The heading's arrow: columns before `risingColumns` rise when sorted
    // (names), the others fall (counts), unless reversed.
    void ShowSortArrow(const ColumnSort& sort, int risingColumns);
    // Unless a column was sized by hand: every column but the names at least a `share`th of the room the rows
    // leave beside a vertical scroll bar, as wide as its texts and its
    // heading (with the sort arrow in the sorted one); the names take the
    // shares left, less what the others took beyond theirs, at least a
    // fifth, and give up their middle first.
    void FitColumns(int share, int sortedColumn);
    // The list and its totals row in `area`.
    void Place(const QRect& area) { totalsRow_->Place(area); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Measure();

    QTableView& list_;
    Actions actions_;
    TextTableModel rows_;
    TextTableModel totals_;
    std::unique_ptr<TotalsRow> totalsRow_;
    // Per column, the widths its widest text and its heading need.
    std::vector<int> neededWidths_;
    std::vector<int> headingWidths_;
    QString measuredWith_;  // the font they were measured in; empty: not measured
    // Widths a person has dragged are theirs until the texts change.
    bool sizedByHand_ = false;
    bool fitting_ = false;
};

}  // namespace ruvo
