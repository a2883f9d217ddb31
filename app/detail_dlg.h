#pragma once

#include <optional>
#include <span>
#include <string>
#include <thread>

#include "engine/counting_rules.h"
#include "engine/compared_lines.h"
#include "engine/file_diff.h"
#include "resources/resource_ids.h"
#include "ui/template_window.h"

class QLineEdit;
class QTableView;

namespace ruvo {

class FileLinesModel;
class OpenWindows;

// Boxes for a count's list's columns 0..5, in that order.
inline constexpr int kCountDetailBoxes[] = {1015, 1016, 1017, 1018, 1019, 1020};
// Boxes for a comparison's list's columns 0..7.
inline constexpr int kCompareDetailBoxes[] = {1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022};

// A counted file whose lines a details window shows, read again by the
// rules it was counted by; of a comparison's row, the two versions it
// compared instead, compared again.
struct FileToShow {
    std::string path;
    CountingRules rules;
    std::optional<FilePair> compared = std::nullopt;
};

// The values of one row of a results list, each readable whole in its own
// box of `dialog`, one box a column, filled once, when it opens; with a
// file, its lines below them, each with what it counted as.
class CDetailDlg : public TemplateWindow<CDetailDlg> {
public:
    CDetailDlg(const QTableView& list, OpenWindows& windows, QWidget* parent, int dialog = res::kDetailTemplate,
               std::span<const int> boxes = kCountDetailBoxes, std::optional<FileToShow> file = std::nullopt);

    ~CDetailDlg() override;

    static const RouteTable& Routes();
    void OnOK() { accept(); }

protected:
    // OK, Esc and the close box all end here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What comparing a pair again gave.
    struct Compared {
        bool done = false;
        ComparedLines lines;
        FileError error;
    };

    void FocusResults();
    void ShowLines(const FileToShow& file);
    void StartComparing(const FilePair& pair, CountingRules rules);
    void ShowCompared(const FilePair& pair, Compared& compared);
    QTableView* LinesView(FileLinesModel* model);
    QWidget* FindRow();
    // Goes to the next line (or the one before) that holds what is in the
    // find box, or that has a comment or code; stays where it is when none does.
    void FindNext(bool forward);
    void NextWith(bool comment, bool forward);
    void GoTo(std::optional<std::size_t> line);

    OpenWindows& windows_;
    QTableView* lines_ = nullptr;
    QLineEdit* find_ = nullptr;
    std::thread comparing_;
};

}  // namespace ruvo
