#include "platform/qt/qt_dialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace ruvo {

namespace {

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string PathBytes(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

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

std::optional<std::vector<std::string>> QtDialogs::ChooseFiles(const std::vector<FileFilter>& filters)
{
    QStringList qtFilters;
    for (const FileFilter& filter : filters) qtFilters << QtFilterOf(filter);
    const QStringList chosen = QFileDialog::getOpenFileNames(parent_, QString(), QString(), qtFilters.join(";;"));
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

bool DesktopFileOpener::Open(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

}  // namespace ruvo
