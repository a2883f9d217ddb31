#pragma once

#include <QRect>

class QTableView;

namespace ruvo {

class TextTableModel;

// A one-row report view kept right under a list, its columns as wide as
// the list's, so that the totals stay in view however the list scrolls.
// It takes no focus: the keys stay with the list.
class TotalsRow {
public:
    TotalsRow(QTableView& list, TextTableModel& totals);

    // The list takes `area` less one row, which goes to the totals.
    void Place(const QRect& area);
    // After the list's columns were sized.
    void FollowColumns();
    QTableView& View() const { return *view_; }

private:
    QTableView& list_;
    QTableView* view_;
};

}  // namespace ruvo
