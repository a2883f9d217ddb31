/*
 * Carries out the user's changes to the file selection and keeps the tables, the view's list and a
 * set of normalised paths together. Browsing and AddPaths go through BeginAdding, which rebuilds
 * that set, and then to AddFileToSelection, where single files and those found by ScanFolder join
 * the list. A false from AddFileToSelection means that the list is full and has been reported, so
 * the loops over paths stop on it.
 */
#include "commands/selection_controller.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "commands/file_dialog_filters.h"
#include "commands/folder_search.h"
#include "commands/selection.h"
#include "engine/folder_scan.h"
#include "platform/file_error.h"
#include "platform/folder_listing.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

// "/a/./b.c" and "/a//b.c" name the listed "/a/b.c".
std::string ListedKey(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string SelectionFullMessage()
{
    const std::string limit = std::to_string(kMaxSelectionFiles);
    return "一度に選べるファイルは " + limit + " 個までです。\n最初の " + limit + " 個を選びました。";
}

}  // namespace

std::string_view SourceFilters(CountingRules rules)
{
    return rules == CountingRules::Standard ? kStandardSourceFilters : kCompatibleSourceFilters;
}

SelectionController::SelectionController(FileList& files, ResultTable& results, const std::string& displayMode,
                                         const std::string& browseMode, const std::string& countingRules,
                                         const ExclusionSettings& exclusions, Dialogs& dialogs, SelectionView& view)
    : files_(files), results_(results), displayMode_(displayMode), browseMode_(browseMode),
      countingRules_(countingRules), exclusions_(exclusions), dialogs_(dialogs), view_(view)
{
}

void SelectionController::OnBrowse() { Choose(true); }

void SelectionController::OnAdd() { Choose(false); }

void SelectionController::Choose(bool replacing)
{
    switch (BrowseModeOf(browseMode_)) {
    case BrowseMode::FileDialog: BrowseByFileDialog(replacing); break;
    case BrowseMode::FolderDialog: BrowseByFolderDialog(replacing); break;
    case BrowseMode::Neither: dialogs_.ShowMessage(kBadBrowseModeMessage, kBadBrowseModeCaption); break;
    }
}

void SelectionController::ResetFileSelection()
{
    view_.ClearFileList();
    // The qualifier is needed: inside the class the bare name finds this method and hides the free
    // function.
    ruvo::ResetFileSelection(files_, results_);
    listed_.clear();
    view_.ResetResultsAndProgress();
}

// Has to run before the first file of a batch is added. RemoveFiles leaves listed_ as it was, so
// without the rebuild a removed file would still pass for listed and could not be added again.
void SelectionController::BeginAdding()
{
    view_.ResetResultsAndProgress();
    listed_.clear();
    for (const std::string& path : files_.paths) listed_.insert(ListedKey(path));
}

bool SelectionController::AddFileToSelection(const std::string& path)
{
    // A file already listed counts as success, so a batch goes on past it. The limit is tested
    // first so that a key enters listed_ only when the file can join the list too. Keys are
    // compared as text: two paths that reach one file through a symbolic link are both listed.
    if (files_.Count() < kMaxSelectionFiles && !listed_.insert(ListedKey(path)).second) return true;
    if (!ruvo::AddFileToSelection(files_, results_, path, DisplayModeOf(displayMode_))) {
        dialogs_.ShowMessage(SelectionFullMessage(), kSelectionFullCaption);
        return false;
    }
    view_.AppendToFileList(results_.rows[files_.Count() - 1].displayName, path);
    return true;
}

void SelectionController::RemoveFiles(const std::vector<int>& rows)
{
    if (rows.empty()) return;
    // The rows are positions in the old list, so they are all handed over at once; removing them
    // one by one would shift the later ones.
    RemoveFromSelection(files_, results_, rows);
    view_.ResetResultsAndProgress();
    Relist();
}

void SelectionController::Relist()
{
    // Names are redone in the tables before the view is refilled, since the view is given the
    // names from the rows.
    RenameSelection(files_, results_, DisplayModeOf(displayMode_));
    view_.ClearFileList();
    for (int i = 0; i < files_.Count(); ++i) view_.AppendToFileList(results_.rows[i].displayName, files_.paths[i]);
}

void SelectionController::SetLastFolder(const std::string& folder)
{
    lastFolder_ = folder;
    dialogs_.StartIn(folder);
}

void SelectionController::BrowseByFileDialog(bool replacing)
{
    // The old selection goes even when the dialog is cancelled.
    if (replacing) ResetFileSelection();
    const auto chosen = dialogs_.ChooseFiles(FileDialogFilters(CountingRulesOf(countingRules_)));
    if (!chosen) return;
    // The folder of the first file stands for the whole choice when the next dialog opens.
    if (!chosen->empty()) SetLastFolder(FolderOf(chosen->front()));
    BeginAdding();
    WaitCursor waitCursor(view_);
    for (const std::string& path : *chosen) {
        if (!AddFileToSelection(path)) break;
    }
}

void SelectionController::AddPaths(const std::vector<std::string>& paths)
{
    if (paths.empty()) return;
    BeginAdding();
    WaitCursor waitCursor(view_);
    std::vector<FileError> unreachable;
    for (const std::string& path : paths) {
        struct stat info {};
        // stat follows symbolic links, so a link to a folder is scanned as a folder, and a link
        // whose target is gone ends up among the unreachable paths.
        if (stat(path.c_str(), &info) != 0) {
            unreachable.push_back(FileErrorFromErrno(path));
            continue;
        }
        // Leaving the loop early still leads to the report below, which covers the paths found
        // unreachable so far. An unreachable path by itself does not end the loop.
        if (!(S_ISDIR(info.st_mode) ? ScanFolder(path) : AddFileToSelection(path))) break;
    }
    if (unreachable.empty()) return;
    std::string message = FailureMessage(kPathNotAddedMessage, unreachable.front());
    // One message serves for them all: with three unreachable paths it gives the reason for the
    // first and adds that there are 2 more.
    if (unreachable.size() > 1) message += "\nほか " + std::to_string(unreachable.size() - 1) + " 個";
    dialogs_.ShowMessage(message, kSelectionFullCaption);
}

void SelectionController::BrowseByFolderDialog(bool replacing)
{
    if (replacing) ResetFileSelection();
    const auto folder = dialogs_.ChooseFolder(kFolderDialogTitle);
    if (!folder) return;
    SetLastFolder(*folder);
    BeginAdding();
    WaitCursor waitCursor(view_);
    ScanFolder(*folder);
}

// Adds the files of one folder that the settings let through. The plan turns the request into
// places, each a single file or a folder to walk, and both kinds end in `add`. Problems met on the
// way are only noted, and told after the walk, so no message box about them interrupts it.
bool SelectionController::ScanFolder(const std::string& folder)
{
    SearchRequest request = FolderSearchOf(exclusions_, countingRules_);
    request.paths = {folder};
    // Only a repository that cannot be read is told: a file git lists that
    // is gone or cannot be reached is passed over quietly, as the search
    // passes over a folder it cannot list.
    std::optional<std::string> gitMessage;
    // Keeps the first git problem and drops later ones. The message is declared before the plan,
    // so it outlives the callback that refers to it.
    RunPlan plan(std::move(request), [&gitMessage](const PlanNote& note) {
        if (note.kind == PlanNote::Kind::Git && !gitMessage) gitMessage = GitProblemMessage(note.path, note.git);
        return ToldNote{};
    });
    int found = 0;  // listed already or not
    const auto add = [this, &found](const std::string& path) {
        // Counted before the duplicate test, so a folder whose files are all listed already is not
        // reported as having nothing to count.
        ++found;
        return AddFileToSelection(path);
    };
    FolderScanCallbacks callbacks;
    callbacks.addFile = add;
    // An unreadable folder is skipped quietly: the list shows what was found.
    // A path past the system's limit is different: the user cannot see from
    // the list that a whole subtree is missing.
    std::optional<FileError> tooDeep;
    callbacks.skippedFolder = [&tooDeep](const FileError& error) {
        if (!tooDeep && error.errorNumber == ENAMETOOLONG) tooDeep = error;
    };
    bool complete = true;
    const WalkRoots places = plan.Places();
    // `complete` is tested first, so once the adding has been cut short no further place is asked
    // for.
    for (WalkRoot place; complete && places(place);) {
        switch (place.kind) {
        case WalkRoot::Kind::File: complete = add(place.path); break;
        case WalkRoot::Kind::Folder:
            if (!plan.Filter().IsEmpty()) {
                // The filter is given paths relative to the place: below "/src", the file
                // "/src/lib/a.c" is tested as "lib/a.c". The length to cut differs from place to
                // place, so the callback is set anew for each folder.
                callbacks.leaveOut = [&filter = plan.Filter(), below = JoinPath(place.path, "").size()](
                                         const std::string& path, bool isFolder) {
                    return filter.LeavesOut(std::string_view(path).substr(below), isFolder);
                };
            }
            complete = ruvo::ScanFolder(place.path, callbacks, plan.Request().rules);
            break;
        case WalkRoot::Kind::Note: break;
        }
    }
    // A git problem takes the place of the message that nothing was found, since it already
    // explains an empty result.
    if (gitMessage) {
        dialogs_.ShowMessage(*gitMessage, kFolderReadErrorCaption);
    } else if (found == 0) {
        dialogs_.ShowMessage(std::string(kNoCountableFileMessage) + "\n" + folder, kSelectionFullCaption);
    }
    // Told apart from the messages above, as a subtree can be missing whether or not other files
    // were found.
    if (tooDeep) {
        dialogs_.ShowMessage(FailureMessage(kFolderTooDeepMessage, *tooDeep), kFolderReadErrorCaption);
    }
    return complete;
}

}  // namespace ruvo
