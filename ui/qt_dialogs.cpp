/*
 * Asks the user for files, folders and printers and shows messages in modal dialogs, so a call
 * returns only once its dialog closes. The file choosers share one subclass of Qt's dialog, which
 * takes a typed wildcard as a filter and completes a saved name. Cancelling gives an empty
 * optional or a null printer. Paths pass in and out as bytes in Qt's file name encoding, while
 * texts are UTF-8. Printing and its preview draw through a QtPrintSurface, and opening a file or
 * address is left to the desktop.
 */
#include "ui/qt_dialogs.h"

#include "ui/qt_print_surface.h"
#include "ui/utf8_text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace ruvo {

namespace {

// Encoded as Qt encodes names for the file system; decodeName, used on the start folder and by
// DesktopFileOpener, is the reverse.
std::string PathBytes(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Sizes and dates in the program's locale: Qt's file model writes them in
// the desktop's, English under LANG=C.
class ProgramLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files != nullptr) {
            // The file model takes only its own indexes, so the proxy's is mapped back first.
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSize && !files->isDir(source)) {
                return QLocale().formattedDataSize(files->size(source));
            }
            if (index.column() == kModified) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Column numbers of QFileSystemModel, where 0 is the name and 2 the type.
    static constexpr int kSize = 1;
    static constexpr int kModified = 3;
};

// "xls" for "*.xls"; nothing for a pattern such as "*" or "*.htm?".
QString ExtensionOf(const QString& pattern)
{
    // Cut before the prefix is tested: "data.csv" gives "ta.csv" here and is turned down below,
    // while "*.tar.gz" gives "tar.gz".
    const QString extension = pattern.mid(2);
    const bool plain = std::none_of(extension.begin(), extension.end(),
                                    [](QChar c) { return c == u'*' || c == u'?' || c == u'['; });
    return pattern.startsWith(QStringLiteral("*.")) && plain ? extension : QString();
}

// Qt's own file dialog, which would look for a file named by a typed
// pattern; like the Windows dialog this one filters its list by it.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* owner, const std::vector<FileFilter>& filters) : QFileDialog(owner), filters_(filters)
    {
        // Never the desktop's dialog, so that it behaves the same everywhere.
        setOption(DontUseNativeDialog);
        setOption(HideNameFilterDetails);
        auto* columns = new ProgramLocaleColumns(this);
        setProxyModel(columns);
        // The proxy gets its source from setProxyModel, so the file model can't be fetched before
        // that call.
        files_ = qobject_cast<QFileSystemModel*>(columns->sourceModel());
        QStringList qtFilters;
        for (const FileFilter& filter : filters) qtFilters << QtFilterOf(filter);
        if (!qtFilters.isEmpty()) setNameFilters(qtFilters);
        // Qt's fixed column widths would cut the type, size and date short.
        if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = view->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        // Qt disables the button for a name it cannot find; a pattern is
        // taken from the button as from Enter.
        if (auto* name = NameEdit()) {
            connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
                if (TypedPatterns(ToUtf8(text)) && AcceptButton() != nullptr) AcceptButton()->setEnabled(true);
            });
        }
    }

    // A typed pattern only narrows the list and leaves the dialog open, since the base accept,
    // which would close it, is not reached. Any other name goes on to Qt's own checks.
    void accept() override
    {
        if (const QLineEdit* name = NameEdit()) {
            if (const auto patterns = TypedPatterns(ToUtf8(name->text()))) {
                QStringList nameFilters;
                for (const std::string& pattern : *patterns) nameFilters << FromUtf8(pattern);
                if (files_ != nullptr) files_->setNameFilters(nameFilters);
                return;
            }
        }
        // Set before the base accept, which completes the name and then asks about replacing a
        // file: "report" with "*.xls" selected is checked as "report.xls". Set anew each time, as
        // the selected type may have changed.
        if (acceptMode() == AcceptSave) setDefaultSuffix(SelectedExtension());
        QFileDialog::accept();
    }

private:
    // The object names looked up in this class belong to the inside of Qt's dialog, not to its
    // interface, so a lookup may give null and its result is checked before use.
    QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    QPushButton* AcceptButton() const
    {
        const auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (buttons == nullptr) return nullptr;
        return buttons->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    }

    // The extension of the selected type, for a name saved without one.
    QString SelectedExtension() const
    {
        // With the details hidden Qt returns the filter less its last parentheses, which leaves
        // the description and a trailing space; simplifying both sides evens out the spaces. Of
        // two types with the same description the first one counts.
        const QString shown = selectedNameFilter().simplified();
        for (const FileFilter& filter : filters_) {
            if (FromUtf8(filter.description).simplified() == shown && !filter.patterns.empty()) {
                return ExtensionOf(FromUtf8(filter.patterns.front()));
            }
        }
        return QString();
    }

    // A copy, as ChooseFolder passes a temporary list that is gone once the dialog is constructed.
    std::vector<FileFilter> filters_;
    QFileSystemModel* files_ = nullptr;
};

}  // namespace

QString QtFilterOf(const FileFilter& filter)
{
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << FromUtf8(pattern);
    return FromUtf8(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QWidget* QtDialogs::Owner() const
{
    // A QPointer turns null when its window is destroyed, and the search then goes on to the
    // active window.
    if (parent_) return parent_.data();
    if (QWidget* active = QApplication::activeWindow()) return active;
    // A message of work that ended while another program was active: the
    // window that owns no other is the main one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Tool windows, popups and tips are top level too and are left out by their type. When none
    // fits, the dialog has no owner.
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        const Qt::WindowType type = window->windowType();
        return window->isVisible() && window->parentWidget() == nullptr && (type == Qt::Window || type == Qt::Dialog);
    });
    return main == windows.end() ? nullptr : *main;
}

void QtDialogs::ShowMessage(std::string_view text, std::string_view caption, MessageKind kind)
{
    const QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(icon, caption.empty() ? QStringLiteral("Ｒｕｖｏ") : FromUtf8(caption), FromUtf8(text),
                    QMessageBox::Ok, Owner());
    box.exec();
}

std::optional<std::vector<std::string>> QtDialogs::ChooseFiles(const std::vector<FileFilter>& filters)
{
    FileDialog dialog(Owner(), filters);
    if (!startFolder_.empty()) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(startFolder_)));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(PathBytes(path));
    return paths;
}

std::optional<std::string> QtDialogs::ChooseFolder(std::string_view title)
{
    FileDialog dialog(Owner(), {});
    if (!startFolder_.empty()) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(startFolder_)));
    dialog.setWindowTitle(FromUtf8(title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathBytes(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const std::vector<FileFilter>& filters,
                                                     std::string_view suggestedName)
{
    FileDialog dialog(Owner(), filters);
    // The dialog asks itself before an existing file is replaced.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name that saves at once; a pattern there would only filter the list.
    dialog.selectFile(FromUtf8(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathBytes(dialog.selectedFiles().constFirst());
}

std::unique_ptr<PrintSurface> QtDialogs::ChoosePrinter()
{
    // On the heap because the returned surface takes it over. Made before the dialog, which points
    // to it, so that on a cancel the dialog goes first.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), Owner());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrintSurface>(std::move(printer));
}

void QtDialogs::PreviewPrint(const std::function<void(PrintSurface&)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, Owner());
    // The preview asks again whenever it has to lay out its pages anew, so `print` may run several
    // times and has to draw the whole document each time. The captured reference holds, as exec
    // returns before `print` goes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&print](QPrinter* shown) {
        QtPrintSurface surface(*shown);
        print(surface);
    });
    preview.exec();
}

bool DesktopFileOpener::Open(const std::string& path)
{
    // fromLocalFile escapes characters such as # and %, which a URL would read as marks of its
    // own.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool DesktopFileOpener::OpenAddress(const std::string& url)
{
    // Taken as percent-encoded already; StrictMode makes a malformed address invalid instead of
    // mending it. True tells that the desktop took the request, not that a page opened.
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

}  // namespace ruvo
