#pragma once

#include <QPointer>
#include <QWidget>

#include "commands/dialogs.h"
#include "commands/file_opener.h"

namespace ruvo {

// The dialogs of Qt, owned by `parent` or, without one, by the program's
// active window at the time of asking (the main window when none is
// active), so that they stay above it and open over it. File
// dialogs are Qt's own on every desktop: a name typed with a wildcard
// filters their list, and a name saved without an extension gets the
// selected type's, as in the Windows dialog.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(std::string_view text, std::string_view caption, MessageKind kind) override;
    std::optional<std::vector<std::string>> ChooseFiles(const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;
    std::optional<std::string> ChooseSaveFile(const std::vector<FileFilter>& filters,
                                              std::string_view suggestedName) override;
    std::unique_ptr<PrintSurface> ChoosePrinter() override;
    void PreviewPrint(const std::function<void(PrintSurface&)>& print) override;
    void StartIn(const std::string& folder) override { startFolder_ = folder; }

private:
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
    std::string startFolder_;  // empty: where Qt's dialog would open
};

// "Ｃソース(*.c;*.pc;*.h)" with *.c;*.pc;*.h becomes the Qt filter
// "Ｃソース(*.c;*.pc;*.h) (*.c *.pc *.h)": the patterns in the last
// parentheses, which the dialogs keep out of sight since the description
// names them already. Qt's own dialog matches them in either case.
QString QtFilterOf(const FileFilter& filter);

class DesktopFileOpener : public FileOpener {
public:
    bool Open(const std::string& path) override;
    bool OpenAddress(const std::string& url) override;
};

}  // namespace ruvo
