#include "app/detail_dlg.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

#include "app/open_windows.h"
#include "resources/resource_ids.h"

namespace ruvo {

namespace {

// The selected row with the lowest position, or -1.
int FirstSelectedRow(const QTableView& list)
{
    int first = -1;
    for (const QModelIndex& index : list.selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first) first = index.row();
    }
    return first;
}

}  // namespace

const CDetailDlg::RouteTable& CDetailDlg::Routes()
{
    static const RouteTable routes = {{res::kIdOk, &CDetailDlg::OnOK}};
    return routes;
}

CDetailDlg::CDetailDlg(const QTableView& list, OpenWindows& windows, QWidget* parent, int dialog,
                       std::span<const int> boxes)
    : TemplateWindow(parent), windows_(windows)
{
    setAttribute(Qt::WA_DeleteOnClose);
    StandAlone();
    BuildFixed(dialog);

    const int row = FirstSelectedRow(list);
    if (row < 0) return;
    for (int column = 0; column < static_cast<int>(boxes.size()); ++column) {
        auto* box = Get<QLineEdit>(boxes[column]);
        box->setText(list.model()->index(row, column).data().toString());
        box->setCursorPosition(0);
    }
}

void CDetailDlg::done(int result)
{
    QDialog::done(result);
    FocusResults();
}

void CDetailDlg::FocusResults()
{
    if (QWidget* results = windows_.NewestResults()) {
        results->activateWindow();
        results->setFocus();
    }
}

}  // namespace ruvo
