/*
 * Shows Qt's modal dialogs on behalf of the Dialogs interface and hands files and addresses to the
 * desktop. Text arrives as UTF-8 and becomes QString, while chosen paths go back as bytes in the
 * encoding Qt uses for file names. A cancelled choice is reported as nullopt or a null pointer,
 * not as an empty path. File filters pass through CaseBlindPattern, QtFilterOf and QtFilterList
 * before a file dialog gets them.
 */
#include "platform/qt/qt_dialogs.h"

#include "platform/qt/qt_print_surface.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

namespace ruvo {

namespace {

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The inverse of the decodeName call in DesktopFileOpener::Open, so a chosen path can be handed
// back there unchanged.
std::string PathBytes(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Letters with two cases become a bracket pair, so "*.c" turns into "*.[cC]". Digits, punctuation
// and letters without case, such as kana, stay as they are.
QString CaseBlindPattern(const std::string& pattern)
{
    QString blind;
    for (const QChar c : Text(pattern)) {
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            blind += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            blind += c;
        }
    }
    return blind;
}

}  // namespace

QString QtFilterOf(const FileFilter& filter)
{
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << CaseBlindPattern(pattern);
    return Text(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void QtDialogs::ShowMessage(std::string_view text, std::string_view caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption.empty() ? QStringLiteral("Ｒｕｖｏ") : Text(caption), Text(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

static QString QtFilterList(const std::vector<FileFilter>& filters)
{
    QStringList qtFilters;
    for (const FileFilter& filter : filters) qtFilters << QtFilterOf(filter);
    return qtFilters.join(QStringLiteral(";;"));
}

std::optional<std::vector<std::string>> QtDialogs::ChooseFiles(const std::vector<FileFilter>& filters)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(parent_, QString(), QString(), QtFilterList(filters));
    // An empty list means the dialog was cancelled, so a returned vector holds at least one path.
    if (chosen.isEmpty()) return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& path : chosen) paths.push_back(PathBytes(path));
    return paths;
}

std::optional<std::string> QtDialogs::ChooseFolder(std::string_view title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, Text(title));
    if (folder.isEmpty()) return std::nullopt;
    return PathBytes(folder);
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const std::vector<FileFilter>& filters)
{
    // The dialog asks itself before an existing file is replaced.
    const QString path = QFileDialog::getSaveFileName(parent_, QString(), QString(), QtFilterList(filters));
    if (path.isEmpty()) return std::nullopt;
    return PathBytes(path);
}

std::unique_ptr<PrintSurface> QtDialogs::ChoosePrinter()
{
    // The printer lives on the heap because the dialog writes the user's settings into it through
    // a plain pointer, and the print surface then takes it over with those settings.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrintSurface>(std::move(printer));
}

bool DesktopFileOpener::Open(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

}  // namespace ruvo

namespace ruvo {

// Expects an address that is already percent-encoded. StrictMode makes a malformed one an invalid
// QUrl, for which openUrl returns false.
bool DesktopFileOpener::OpenAddress(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
}

}  // namespace ruvo
