#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/count_as.h"
#include "engine/counting_rules.h"

namespace ruvo {

// What a folder search leaves out, as stored in the settings file; a value
// never written is unset and reads as its default.
struct ExclusionSettings {
    std::optional<std::string> folderNames;  // [JOGAI] foruda: names (or globs) of folders
    std::optional<std::string> patterns;     // [JOGAI] patan: globs of names or relative paths
    std::optional<std::string> gitOnly;      // [JOGAI] git: "1" only what git tracks or would track
};

// The remembered options, as the strings stored in the settings file
// ("0" or "1" when written by the program; anything else is kept as found).
struct Settings {
    std::string displayMode;    // [HYOJI] hyoji
    std::string browseMode;     // [SANSYO] sansyo
    std::string countingRules;  // [KEISAN] kisoku; empty while never chosen
    ExclusionSettings exclusions = {};
    // [KEISAN] gengo: "EXT=LANGUAGE" mappings separated by commas (CountAsMap)
    std::optional<std::string> countAs = {};
};

// Which of an option's two values, stored as "0" and "1", `stored` is: 0 or
// 1, or none for a value of anything else, found written by hand.
std::optional<int> OptionChoiceOf(std::string_view stored);

// The stored value of an option's choice 0 or 1.
constexpr std::string_view OptionValue(int choice) { return choice == 0 ? "0" : "1"; }

// How the selection names a file: "0" by its full path, "1" by its file
// name; another value by neither, leaving the name as it was.
enum class DisplayMode { FullPath, FileName, Neither };
DisplayMode DisplayModeOf(std::string_view stored);

// What 参照 opens: "0" a file dialog, "1" a folder dialog; another value
// opens neither.
enum class BrowseMode { FileDialog, FolderDialog, Neither };
BrowseMode BrowseModeOf(std::string_view stored);

// The stored value of `rules`: "0" standard, "1" compatible.
constexpr std::string_view CountingRulesValue(CountingRules rules)
{
    return OptionValue(rules == CountingRules::Standard ? 0 : 1);
}

// The rules a stored value stands for; an empty or unknown one gives the
// default.
CountingRules CountingRulesOf(std::string_view value);

// The folder names a search leaves out while none are written, as the
// options dialog shows them: search's kVersionControlFolders.
inline constexpr std::string_view kDefaultExcludedFolders = ".git .svn .hg CVS";

// The entries of a stored list: separated by spaces, tabs or full-width
// spaces (typed with a Japanese input method on), empty ones dropped.
std::vector<std::string> ListEntriesOf(std::string_view stored);

// The folder names and the patterns left out; unset folder names give
// kDefaultExcludedFolders, unset patterns none.
std::vector<std::string> ExcludedFolderNamesOf(const std::optional<std::string>& stored);
std::vector<std::string> ExcludedPatternsOf(const std::optional<std::string>& stored);

// Whether a folder gives only what git lists there: "1" yes, anything
// else, unset included, no.
bool GitOnlyOf(const std::optional<std::string>& stored);

// The mappings of a stored list that can be taken, those that cannot
// (written by hand) left out; unset maps nothing.
CountAsMap CountAsOf(const std::optional<std::string>& stored);

// The running program's own file, from /proc/self/exe; empty if unknown.
std::string ProgramFilePath();

// ruvo.ini in the user's configuration folder ($XDG_CONFIG_HOME/ruvo when
// that is an absolute path, else ~/.config/ruvo), or the one already beside
// the program when it is a portable copy's: a regular file of the user's
// own that neither it nor its folder lets group or others write. Empty when
// there is no home folder to fall back on.
std::string SettingsPath(const std::string& programFile);

// The options in the file at `path`. When the display or the browse mode is
// missing or empty both start over as "0" and are written back; missing
// rules only leave `countingRules` empty. Writing never fails loudly: the
// options still apply for this run.
Settings LoadSettings(const std::string& path);

// A window's size as last left: [KEKKA] ookisa for the results window,
// "width height" in pixels. None when never kept or not two whole numbers
// above zero.
struct KeptSize {
    int width;
    int height;
};
std::optional<KeptSize> LoadResultsWindowSize(const std::string& path);
// Failures are not reported: the next window opens at its own size.
void SaveResultsWindowSize(const std::string& path, KeptSize size);

// Writes the options, making the file's folder when needed; empty rules and
// unset exclusions are left unwritten. Failures are not reported.
void SaveSettings(const std::string& path, const Settings& settings);

// Where the main window was last left, in pixels of the screen: [GAMEN]
// ichi, "x y width height".
struct KeptPlace {
    int x;
    int y;
    int width;
    int height;
};

// What the main window keeps from one start to the next: its place (none
// when never kept, or not four whole numbers with a size above zero) and the
// folder 参照 last chose in ([SANSYO] foruda; empty when none).
struct MainWindowState {
    std::optional<KeptPlace> place;
    std::string lastFolder;
};
MainWindowState LoadMainWindowState(const std::string& path);
// Both in one replacement; failures are not reported, the next start opens
// as on the first.
void SaveMainWindowState(const std::string& path, const MainWindowState& state);

}  // namespace ruvo
