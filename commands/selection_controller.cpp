#include "commands/selection_controller.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "commands/file_dialog_filters.h"
#include "commands/folder_search.h"
#include "commands/selection.h"
#include "engine/folder_scan.h"
#include "platform/file_error.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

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

void SelectionController::OnBrowse()
{
    switch (BrowseModeOf(browseMode_)) {
    case BrowseMode::FileDialog: BrowseByFileDialog(); break;
    case BrowseMode::FolderDialog: BrowseByFolderDialog(); break;
    case BrowseMode::Neither: dialogs_.ShowMessage(kBadBrowseModeMessage, kBadBrowseModeCaption); break;
    }
}

void SelectionController::ResetFileSelection()
{
    view_.ClearFileList();
    ruvo::ResetFileSelection(files_, results_);
    view_.ResetResultsAndProgress();
}

bool SelectionController::AddFileToSelection(const std::string& path)
{
    if (!ruvo::AddFileToSelection(files_, results_, path, DisplayModeOf(displayMode_))) {
        dialogs_.ShowMessage(SelectionFullMessage(), kSelectionFullCaption);
        return false;
    }
    view_.AppendToFileList(results_.rows[files_.Count() - 1].displayName);
    return true;
}

void SelectionController::BrowseByFileDialog()
{
    // The old selection goes even when the dialog is cancelled.
    ResetFileSelection();
    const auto chosen = dialogs_.ChooseFiles(FileDialogFilters(CountingRulesOf(countingRules_)));
    if (!chosen) return;
    WaitCursor waitCursor(view_);
    for (const std::string& path : *chosen) {
        if (!AddFileToSelection(path)) break;
    }
}

void SelectionController::AddPaths(const std::vector<std::string>& paths)
{
    if (paths.empty()) return;
    // The list no longer matches the last count.
    view_.ResetResultsAndProgress();
    WaitCursor waitCursor(view_);
    std::vector<FileError> unreachable;
    for (const std::string& path : paths) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            unreachable.push_back(FileErrorFromErrno(path));
            continue;
        }
        if (!(S_ISDIR(info.st_mode) ? ScanFolder(path) : AddFileToSelection(path))) break;
    }
    if (unreachable.empty()) return;
    std::string message = FailureMessage(kPathNotAddedMessage, unreachable.front());
    if (unreachable.size() > 1) message += "\nほか " + std::to_string(unreachable.size() - 1) + " 個";
    dialogs_.ShowMessage(message, kSelectionFullCaption);
}

void SelectionController::BrowseByFolderDialog()
{
    ResetFileSelection();
    const auto folder = dialogs_.ChooseFolder(kFolderDialogTitle);
    if (!folder) return;
    WaitCursor waitCursor(view_);
    ScanFolder(*folder);
}

bool SelectionController::ScanFolder(const std::string& folder)
{
    SearchRequest request = FolderSearchOf(exclusions_, countingRules_);
    request.paths = {folder};
    // Only a repository that cannot be read is told: a file git lists that
    // is gone or cannot be reached is passed over quietly, as the search
    // passes over a folder it cannot list.
    std::optional<std::string> gitMessage;
    RunPlan plan(std::move(request), [&gitMessage](const PlanNote& note) {
        if (note.kind == PlanNote::Kind::Git && !gitMessage) gitMessage = GitProblemMessage(note.path, note.git);
        return ToldNote{};
    });
    FolderScanCallbacks callbacks;
    callbacks.addFile = [this](const std::string& path) { return AddFileToSelection(path); };
    // An unreadable folder is skipped quietly: the list shows what was found.
    // A path past the system's limit is different: the user cannot see from
    // the list that a whole subtree is missing.
    std::optional<FileError> tooDeep;
    callbacks.skippedFolder = [&tooDeep](const FileError& error) {
        if (!tooDeep && error.errorNumber == ENAMETOOLONG) tooDeep = error;
    };
    bool complete = true;
    const WalkRoots places = plan.Places();
    for (WalkRoot place; complete && places(place);) {
        switch (place.kind) {
        case WalkRoot::Kind::File: complete = AddFileToSelection(place.path); break;
        case WalkRoot::Kind::Folder:
            if (!plan.Filter().IsEmpty()) {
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
    if (gitMessage) dialogs_.ShowMessage(*gitMessage, kFolderReadErrorCaption);
    if (tooDeep) {
        dialogs_.ShowMessage(FailureMessage(kFolderTooDeepMessage, *tooDeep), kFolderReadErrorCaption);
    }
    return complete;
}

}  // namespace ruvo
