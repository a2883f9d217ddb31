#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

class PrintSurface;

// One entry of a file dialog's type list: what the user reads, and the
// patterns it stands for ("*.c", "*.h", ...).
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// How a message is marked: it says what could not be done, or what failed.
enum class MessageKind { Warning, Error };

// The program's questions to the user. Texts are UTF-8; paths are the bytes
// the file system uses. Windows ask through this seam so that tests can
// answer in their place.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button; an empty caption leaves the program's name.
    virtual void ShowMessage(std::string_view text, std::string_view caption,
                             MessageKind kind = MessageKind::Warning) = 0;
    // Several existing files; nothing when cancelled.
    virtual std::optional<std::vector<std::string>> ChooseFiles(const std::vector<FileFilter>& filters) = 0;
    // One folder; nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(std::string_view title) = 0;
    // Where to save, starting on the first type with `suggestedName` in the
    // name box; the dialog itself asks before an existing file is replaced.
    // Nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const std::vector<FileFilter>& filters,
                                                      std::string_view suggestedName) = 0;
    // A printer to draw on; null when cancelled.
    virtual std::unique_ptr<PrintSurface> ChoosePrinter() = 0;
    // The sheets `print` draws, shown until closed; they can be printed
    // from there.
    virtual void PreviewPrint(const std::function<void(PrintSurface&)>& print) = 0;
    // The folder the file and folder dialogs open in from now on.
    virtual void StartIn(const std::string& folder) = 0;
};

// Splits a type list written as "description|patterns|description|patterns||",
// patterns separated by ';'.
std::vector<FileFilter> ParseFilterList(std::string_view list);

// The patterns a name typed into a file dialog stands for when it holds a
// wildcard ('*' or '?'), separated by ';' or spaces: the Windows dialog
// filters its list by them instead of choosing a file. Nothing for a name.
std::optional<std::vector<std::string>> TypedPatterns(std::string_view typed);

}  // namespace ruvo
