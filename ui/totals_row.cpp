/*
 * Keeps a second table view under a list to show its totals, without headings, scroll bars, focus
 * or selection. Place divides an area between the two, and FollowColumns copies the widths across,
 * so it has to run again whenever the list's columns change.
 */
#include "ui/totals_row.h"

#include <QHeaderView>
#include <QTableView>

#include "ui/text_table_model.h"
#include "ui/window_builder.h"

namespace ruvo {

TotalsRow::TotalsRow(QTableView& list, TextTableModel& totals)
    : list_(list), view_(MakeReportView(list.parentWidget()))
{
    view_->setModel(&totals);
    view_->setObjectName(list.objectName() + QStringLiteral("-totals"));
    view_->horizontalHeader()->hide();
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setTextElideMode(list.textElideMode());
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TotalsRow::Place(const QRect& area)
{
    const int height = view_->verticalHeader()->defaultSectionSize() + 2 * view_->frameWidth();
    list_.setGeometry(area.adjusted(0, 0, 0, -height));
    // QRect::bottom() is top + height - 1, hence the + 1: in an area 200 high from 0, a 24-pixel
    // row starts at 176, just where the list ends.
    view_->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}

void TotalsRow::FollowColumns()
{
    view_->setTextElideMode(list_.textElideMode());
    for (int c = 0; c < list_.model()->columnCount(); ++c) view_->setColumnWidth(c, list_.columnWidth(c));
}

}  // namespace ruvo
