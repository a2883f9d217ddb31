#include "app/detail_dlg.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

#include "app/open_windows.h"
#include "engine/file_family.h"
#include "engine/line_index.h"
#include "platform/file_error.h"
#include "resources/resource_ids.h"
#include "ui/file_lines_model.h"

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
                       std::span<const int> boxes, std::optional<FileToShow> file)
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
    if (file) ShowLines(*file);
}

// The file as its count read it, below the values: the window grows to
// show a page of it and can be made larger.
void CDetailDlg::ShowLines(const FileToShow& file)
{
    QWidget* shown = nullptr;
    LineIndex index;
    FileError error;
    FileLineReader reader;
    const CountedExtension* counted = CountedKindOf(file.path, file.rules);
    if (counted == nullptr) {
        shown = new QLabel(FromUtf8(kNotCountedMessage), this);
    } else if (!IndexLines(reader, file.path, *counted, file.rules, index, error)) {
        shown = new QLabel(FromUtf8(FailureMessage("ファイルを読み込めませんでした。", error)), this);
    } else {
        auto* lines = new QTableView(this);
        lines->setObjectName(QStringLiteral("lines"));
        lines->setModel(new FileLinesModel(file.path, std::move(index), lines));
        lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        lines->setWordWrap(false);
        // A line wider than the view ends in a mark, never wraps.
        lines->setTextElideMode(Qt::ElideRight);
        lines->setShowGrid(false);
        lines->setSelectionBehavior(QAbstractItemView::SelectRows);
        lines->verticalHeader()->hide();
        lines->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        lines->verticalHeader()->setDefaultSectionSize(lines->fontMetrics().height() + 4);
        // Numbers and letters whole, the text in the rest.
        const QFontMetrics metrics = lines->fontMetrics();
        const QString widestNumber = QString::number(lines->model()->rowCount()) + QStringLiteral("00");
        lines->setColumnWidth(0, std::max(metrics.horizontalAdvance(widestNumber), metrics.horizontalAdvance(QStringLiteral("行00"))));
        lines->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("種類00")));
        lines->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        shown = lines;
    }
    shown->setObjectName(shown->objectName().isEmpty() ? QStringLiteral("lines-note") : shown->objectName());
    // The values keep their place and size above the lines, which take the rest.
    if (QWidget* values = findChild<QWidget*>(QStringLiteral("client"))) values->setFixedSize(values->size());
    layout()->addWidget(shown);
    const QSize values = size();
    setMinimumSize(values.width(), values.height() + 120);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(std::max(values.width() * 2, 640), values.height() + 420);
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
