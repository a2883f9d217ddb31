#include "ui/report_list.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace ruvo {

ReportList::ReportList(QTableView& list, Actions actions) : QObject(&list), list_(list), actions_(std::move(actions))
{
    list_.setModel(&rows_);
    list_.setTextElideMode(Qt::ElideMiddle);
    QHeaderView* header = list_.horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { actions_.sortBy(column); });
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (fitting_) return;
        sizedByHand_ = true;
        totalsRow_->FollowColumns();
    });
    connect(&list_, &QTableView::doubleClicked, this, [this] { actions_.openDetails(); });
    list_.installEventFilter(this);
    totalsRow_ = std::make_unique<TotalsRow>(list_, totals_);
}

ReportList::~ReportList() = default;

void ReportList::Show(QStringList headings, std::vector<QString> cells, std::vector<QString> totals)
{
    rows_.Reset(headings, std::move(cells));
    totals_.Reset(std::move(headings), std::move(totals));
    measuredWith_.clear();
    sizedByHand_ = false;
}

void ReportList::AlignWordsAndNumbers(int wordColumns)
{
    rows_.AlignWordsAndNumbers(wordColumns);
    totals_.AlignWordsAndNumbers(wordColumns);
}

std::vector<std::size_t> ReportList::ChosenRows() const
{
    std::vector<int> shown;
    for (const QModelIndex& index : list_.selectionModel()->selectedRows()) shown.push_back(index.row());
    std::sort(shown.begin(), shown.end());
    std::vector<std::size_t> positions;
    positions.reserve(shown.size());
    for (const int row : shown) positions.push_back(rows_.PositionAt(row));
    return positions;
}

void ReportList::ShowSortArrow(const ColumnSort& sort, int risingColumns)
{
    QHeaderView* header = list_.horizontalHeader();
    header->setSortIndicatorShown(sort.column >= 0);
    if (sort.column < 0) return;
    const bool rising = (sort.column < risingColumns) != sort.reversed;
    header->setSortIndicator(sort.column, rising ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Measured again only when the texts or the font they are shown in have
// changed: the font may change once the window is shown. Counts repeat from
// row to row, so each text is measured once.
void ReportList::Measure()
{
    const QString font = list_.font().key() + QString::number(list_.logicalDpiX());
    if (font == measuredWith_) return;
    measuredWith_ = font;
    const int columns = rows_.columnCount();
    // Qt elides a cell's text wider than the cell less its margins and the
    // grid line, by the text's exact width, which may hold a fraction.
    const QFontMetricsF metrics(list_.font(), &list_);
    QHash<QString, int> measured;
    const auto widthOf = [&](const QString& text) {
        auto found = measured.constFind(text);
        if (found == measured.constEnd()) {
            found = measured.insert(text, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))));
        }
        return *found;
    };
    const int margins = 2 * (list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list_) + 1) + 1;
    // A heading keeps a margin inside either edge of its section.
    const QHeaderView& header = *list_.horizontalHeader();
    const QFontMetricsF headingMetrics(header.font(), &header);
    const int headerMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    neededWidths_.assign(static_cast<std::size_t>(columns), 0);
    headingWidths_.assign(static_cast<std::size_t>(columns), 0);
    for (int c = 1; c < columns; ++c) {
        int widest = widthOf(totals_.Text(0, c));
        for (int r = 0; r < rows_.rowCount(); ++r) widest = std::max(widest, widthOf(rows_.Text(r, c)));
        const auto k = static_cast<std::size_t>(c);
        neededWidths_[k] = widest + margins;
        const QString heading = rows_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        headingWidths_[k] = static_cast<int>(std::ceil(headingMetrics.horizontalAdvance(heading))) + headerMargins;
    }
}

// Fitted to the room the rows leave beside a vertical scroll bar, so that
// one never brings a horizontal bar with it.
void ReportList::FitColumns(int share, int sortedColumn)
{
    if (sizedByHand_) return;
    Measure();
    fitting_ = true;
    int width = list_.maximumViewportSize().width();
    const int rowsHeight = rows_.rowCount() * list_.verticalHeader()->defaultSectionSize();
    if (rowsHeight > list_.maximumViewportSize().height()) width -= list_.verticalScrollBar()->sizeHint().width();
    // The heading of the sorted column has its arrow beside it, which the
    // styles make half as wide as the heading is high, with margins.
    const QHeaderView& header = *list_.horizontalHeader();
    const int arrow = header.sizeHint().height() / 2 +
                      2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int columns = rows_.columnCount();
    int beyondShares = 0;
    for (int c = 1; c < columns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const int heading = headingWidths_[k] + (c == sortedColumn ? arrow : 0);
        const int columnWidth = std::max({width / share, neededWidths_[k], heading});
        beyondShares += columnWidth - width / share;
        list_.setColumnWidth(c, columnWidth);
    }
    // The shares the other columns leave, less what they took beyond them.
    list_.setColumnWidth(0, std::max(width * (share + 1 - columns) / share - beyondShares, width / 5));
    fitting_ = false;
    totalsRow_->FollowColumns();
}

bool ReportList::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a chosen row opens its details, as a double click does,
    // instead of reaching the default button; Ctrl+C copies the chosen
    // rows, not the one cell the list would.
    if (watched == &list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list_.selectionModel()->hasSelection()) {
            actions_.openDetails();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            actions_.copy();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ruvo
