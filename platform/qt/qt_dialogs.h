#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/file_opener.h"

namespace ruvo {

// The dialogs of Qt, owned by `parent` (which may be null).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(std::string_view text, std::string_view caption) override;
    std::optional<std::vector<std::string>> ChooseFiles(const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;
    std::optional<std::string> ChooseSaveFile(const std::vector<FileFilter>& filters) override;
    std::unique_ptr<PrintSurface> ChoosePrinter() override;

private:
    QPointer<QWidget> parent_;
};

// "Ｃソース(*.c;*.pc;*.h)" with *.c;*.pc;*.h becomes the Qt filter
// "Ｃソース(*.c;*.pc;*.h) (*.[cC] *.[pP][cC] *.[hH])": patterns in the last
// parentheses, letters matched in either case as users of these files expect.
QString QtFilterOf(const FileFilter& filter);

class DesktopFileOpener : public FileOpener {
public:
    bool Open(const std::string& path) override;
    bool OpenAddress(const std::string& url) override;
};

}  // namespace ruvo
