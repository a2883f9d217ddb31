#include "app/detail_dlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

#include "app/open_windows.h"
#include "engine/compared_lines.h"
#include "engine/file_family.h"
#include "engine/worker_threads.h"
#include "engine/line_index.h"
#include "platform/file_error.h"
#include "resources/resource_ids.h"
#include "ui/commented_text_delegate.h"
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

constexpr std::string_view kLinesUnreadableMessage = "ファイルを読み込めませんでした。";

// What stands in the lines' place while they are compared, or when there
// are none to show.
QLabel* LinesNote(std::string_view text, QWidget* parent)
{
    auto* note = new QLabel(FromUtf8(text), parent);
    note->setObjectName(QStringLiteral("lines-note"));
    return note;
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
// show a page of it and can be made larger. A comparison's two versions
// are compared again on a thread of their own, a note standing in the
// lines' place meanwhile.
void CDetailDlg::ShowLines(const FileToShow& file)
{
    QWidget* shown = nullptr;
    if (file.compared) {
        shown = LinesNote("比較しています…", this);
        StartComparing(*file.compared, file.rules);
    } else if (const CountedExtension* counted = CountedKindOf(file.path, file.rules); counted == nullptr) {
        shown = LinesNote(kNotCountedMessage, this);
    } else {
        LineIndex index;
        FileLineReader reader;
        FileError error;
        if (IndexLines(reader, file.path, *counted, file.rules, index, error)) {
            shown = LinesView(new FileLinesModel(file.path, std::move(index)));
        } else {
            shown = LinesNote(FailureMessage(kLinesUnreadableMessage, error), this);
        }
    }
    // The values keep their place and height above the lines, which take
    // the rest; the name's box grows with the window, so that a long path
    // can be read whole.
    QWidget* values = findChild<QWidget*>(QStringLiteral("client"));
    QLineEdit* name = Get<QLineEdit>(kCountDetailBoxes[0]);
    const int nameMargins = name->width() - name->contentsRect().width() + name->fontMetrics().averageCharWidth() * 2;
    const int nameWidth = name->fontMetrics().horizontalAdvance(name->text()) + nameMargins;
    if (values != nullptr) {
        values->setFixedHeight(values->height());
        values->setMinimumWidth(values->width());
        new ResizeRelay(values, [name](QSize size) { name->resize(size.width() - 2 * name->x(), name->height()); });
    }
    if (lines_ != nullptr || file.compared) layout()->addWidget(FindRow());
    layout()->addWidget(shown);
    const QSize fixed = size();
    // Never narrower than what the find row needs whole.
    setMinimumSize(std::max(fixed.width(), layout()->minimumSize().width()), fixed.height() + 120);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int screenWidth = screen()->availableGeometry().width() * 9 / 10;
    const int wanted = std::max({fixed.width() * 2, 640, nameWidth + 2 * name->x()});
    resize(std::max(minimumWidth(), std::min(wanted, screenWidth)), fixed.height() + 420);
}

// Without a thread to start, the comparison is made here and now.
void CDetailDlg::StartComparing(const FilePair& pair, CountingRules rules)
{
    auto compared = std::make_shared<Compared>();
    const auto compare = [this, pair, rules, compared] {
        compared->done = CompareLines(pair, rules, compared->lines, compared->error);
        QMetaObject::invokeMethod(this, [this, pair, compared] { ShowCompared(pair, *compared); }, Qt::QueuedConnection);
    };
    try {
        comparing_ = StartThread(compare);
    } catch (const std::exception&) {
        compare();
    }
}

void CDetailDlg::ShowCompared(const FilePair& pair, Compared& compared)
{
    if (comparing_.joinable()) comparing_.join();
    auto* note = findChild<QLabel*>(QStringLiteral("lines-note"));
    QWidget* shown = nullptr;
    if (compared.done) {
        shown = LinesView(new FileLinesModel(pair, std::move(compared.lines)));
    } else if (compared.error.path.empty()) {
        shown = LinesNote(kNotCountedMessage, this);
    } else {
        shown = LinesNote(FailureMessage(kLinesUnreadableMessage, compared.error), this);
    }
    delete layout()->replaceWidget(note, shown);
    delete note;
    // A comparison's lines open where its first change is.
    if (lines_ != nullptr) GoTo(static_cast<const FileLinesModel&>(*lines_->model()).FirstChange());
}

QTableView* CDetailDlg::LinesView(FileLinesModel* model)
{
    auto* lines = new QTableView(this);
    lines->setObjectName(QStringLiteral("lines"));
    model->setParent(lines);
    lines->setModel(model);
    const int text = model->TextColumn();
    lines->setItemDelegateForColumn(text, new CommentedTextDelegate(lines));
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
    const QString widestNumber = QString::number(model->LastNumber()) + QStringLiteral("00");
    lines->setColumnWidth(0, std::max(metrics.horizontalAdvance(widestNumber), metrics.horizontalAdvance(QStringLiteral("行00"))));
    // The headings are the widest texts of their columns.
    for (int column = 1; column < text; ++column) {
        const QString heading = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        lines->setColumnWidth(column, metrics.horizontalAdvance(heading + QStringLiteral("00")));
    }
    lines->horizontalHeader()->setSectionResizeMode(text, QHeaderView::Stretch);
    lines->installEventFilter(this);
    lines_ = lines;
    return lines;
}

// 検索: Ctrl+F goes to the box, Enter or F3 to the next line that holds
// its text, Shift+F3 to the one before.
QWidget* CDetailDlg::FindRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* label = new QLabel(FromUtf8("検索(&F):"), row);
    find_ = new QLineEdit(row);
    find_->setObjectName(QStringLiteral("find"));
    label->setBuddy(find_);
    layout->addWidget(label);
    layout->addWidget(find_, 1);
    layout->addWidget(new QLabel(FromUtf8("F3 次を検索　C/S 次のコメント行/ソース行（Shift で前）"), row));
    find_->installEventFilter(this);
    return row;
}

void CDetailDlg::keyPressEvent(QKeyEvent* event)
{
    if (find_ != nullptr && event->matches(QKeySequence::Find)) {
        find_->setFocus();
        find_->selectAll();
    } else if (find_ != nullptr && event->matches(QKeySequence::FindNext)) {
        FindNext(true);
    } else if (find_ != nullptr && event->matches(QKeySequence::FindPrevious)) {
        FindNext(false);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void CDetailDlg::FindNext(bool forward)
{
    if (lines_ == nullptr) return;  // still being compared
    const auto& model = static_cast<const FileLinesModel&>(*lines_->model());
    GoTo(model.Find(find_->text(), static_cast<std::size_t>(std::max(lines_->currentIndex().row(), 0)), forward));
}

void CDetailDlg::NextWith(bool comment, bool forward)
{
    if (lines_ == nullptr) return;
    const auto& model = static_cast<const FileLinesModel&>(*lines_->model());
    GoTo(model.NextWith(comment, static_cast<std::size_t>(std::max(lines_->currentIndex().row(), 0)), forward));
}

void CDetailDlg::GoTo(std::optional<std::size_t> line)
{
    if (!line) return;
    const auto& model = static_cast<const FileLinesModel&>(*lines_->model());
    const QModelIndex index = model.index(static_cast<int>(*line), model.TextColumn());
    lines_->setCurrentIndex(index);
    lines_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool CDetailDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the find box finds, instead of reaching the default button.
    if (watched == find_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindNext(true);
            return true;
        }
    }
    // In the lines, C and S go to the next comment or source line.
    if (watched == lines_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool back = (key->modifiers() & Qt::ShiftModifier) != 0;
        if (key->key() == Qt::Key_C && (key->modifiers() & ~Qt::ShiftModifier) == 0) {
            NextWith(true, !back);
            return true;
        }
        if (key->key() == Qt::Key_S && (key->modifiers() & ~Qt::ShiftModifier) == 0) {
            NextWith(false, !back);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Closed while it compares, the window waits for the pair it compares, as
// a stopped comparison does.
CDetailDlg::~CDetailDlg()
{
    if (comparing_.joinable()) comparing_.join();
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
