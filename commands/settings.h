#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/counting_rules.h"

namespace ruvo {

// The three remembered options, as the strings stored in the settings file
// ("0" or "1" when written by the program; anything else is kept as found).
struct Settings {
    std::string displayMode;    // [HYOJI] hyoji
    std::string browseMode;     // [SANSYO] sansyo
    std::string countingRules;  // [KEISAN] kisoku; empty while never chosen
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

// Writes the options, making the file's folder when needed; empty rules are
// left unwritten. Failures are not reported.
void SaveSettings(const std::string& path, const Settings& settings);

}  // namespace ruvo
