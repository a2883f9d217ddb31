#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "commands/dialogs.h"
#include "commands/settings.h"
#include "commands/wait_cursor.h"
#include "engine/counting_rules.h"
#include "engine/file_tables.h"

namespace ruvo {

// What choosing files changes in the window besides the tables.
class SelectionView : public virtual BusyWindow {
public:
    virtual void ClearFileList() = 0;
    virtual void AppendToFileList(const std::string& displayName, const std::string& path) = 0;
    // Results button and menu item disabled, progress bar at 0.
    virtual void ResetResultsAndProgress() = 0;
};

inline constexpr std::string_view kCompatibleSourceFilters =
    "Ｃソース(*.c;*.pc;*.h)|*.c;*.pc;*.h|ＶＣソース(*.cpp;*.h)|*.cpp;*.h|ＪＡＶＡソース(*.java;*.h)|*.java;*.h|"
    "ＨＴＭＬファイル(*.html;*.htm)|*.html;*.htm|テキストファイル(*.txt)|*.txt||";
inline constexpr std::string_view kStandardSourceFilters =
    "Ｃソース(*.c;*.pc;*.h)|*.c;*.pc;*.h|"
    "Ｃ＋＋ソース(*.cpp;*.cc;*.cxx;*.c++;*.h;*.hpp;*.hh;*.hxx;*.h++;*.inl;*.ipp;*.tpp)|"
    "*.cpp;*.cc;*.cxx;*.c++;*.h;*.hpp;*.hh;*.hxx;*.h++;*.inl;*.ipp;*.tpp|ＪＡＶＡソース(*.java)|*.java|"
    "ＨＴＭＬファイル(*.html;*.htm;*.xhtml)|*.html;*.htm;*.xhtml|テキストファイル(*.txt)|*.txt||";
// The file dialog's filters for the files `rules` count.
std::string_view SourceFilters(CountingRules rules);
inline constexpr std::string_view kFolderDialogTitle = "フォルダーを選択して下さい。";
inline constexpr std::string_view kBadBrowseModeMessage = "参照方法が不正です！";
inline constexpr std::string_view kBadBrowseModeCaption = "参照エラー";
inline constexpr std::string_view kSelectionFullCaption = "ファイル選択";
inline constexpr std::string_view kFolderTooDeepMessage = "パスが長すぎるため、次のフォルダーから先は検索できませんでした。";
inline constexpr std::string_view kFolderReadErrorCaption = "フォルダー読み込みエラー";
inline constexpr std::string_view kPathNotAddedMessage = "次のファイルまたはフォルダーは加えられませんでした。";
inline constexpr std::string_view kNoCountableFileMessage = "次のフォルダーには、計算できるファイルがありませんでした。";

// The Browse command and the selection it builds: FileList slot i, the
// display name of result row i and list entry i always name the same file.
class SelectionController {
public:
    // `countingRules` is a settings value, as CountingRulesOf reads it: the
    // rules whose files the dialogs and the folder search offer;
    // `exclusions` what the folder search leaves out.
    SelectionController(FileList& files, ResultTable& results, const std::string& displayMode,
                        const std::string& browseMode, const std::string& countingRules,
                        const ExclusionSettings& exclusions, Dialogs& dialogs, SelectionView& view);

    // 参照: the chosen files or folder replace what is listed.
    void OnBrowse();
    // 追加: the chosen files or folder are listed after what is listed.
    void OnAdd();
    void BrowseByFileDialog(bool replacing = true);
    void BrowseByFolderDialog(bool replacing = true);
    // Adds every countable file below `folder` that the exclusions keep
    // (with git only, what git lists there); false once the selection is
    // full. Folders too deep to enter are named in one message at the end,
    // a repository that cannot be read in one of its own, a folder that
    // gave no file at all in another.
    bool ScanFolder(const std::string& folder);
    // Adds each path after what is listed, as the pickers would: a folder
    // is searched as the folder dialog's is, anything else is listed as the
    // file dialog lists a file. Stops once the selection is full; paths that
    // cannot be reached are named in one message at the end.
    void AddPaths(const std::vector<std::string>& paths);
    void ResetFileSelection();
    // False, with one message per browse, when the selection is full. A
    // file already listed is passed over.
    bool AddFileToSelection(const std::string& path);
    // Takes the entries at `rows` out of the list.
    void RemoveFiles(const std::vector<int>& rows);
    // Lists every file again, named as the display mode now says.
    void Relist();
    // The folder the last file or folder dialog chose in, where the next
    // ones open; empty until one has.
    const std::string& LastFolder() const { return lastFolder_; }
    void SetLastFolder(const std::string& folder);

private:
    void Choose(bool replacing);
    // Starts an addition: what is listed is known, the last count's results
    // no longer match the list.
    void BeginAdding();

    FileList& files_;
    ResultTable& results_;
    const std::string& displayMode_;
    const std::string& browseMode_;
    const std::string& countingRules_;
    const ExclusionSettings& exclusions_;
    Dialogs& dialogs_;
    SelectionView& view_;
    std::unordered_set<std::string> listed_;  // the listed paths, as compared
    std::string lastFolder_;
};

}  // namespace ruvo
