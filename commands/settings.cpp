#include "commands/settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_error.h"
#include "platform/path_parts.h"
#include "platform/profile_file.h"

namespace ruvo {

namespace {

constexpr char kFileName[] = "ruvo.ini";
constexpr char kExclusionSection[] = "JOGAI";
constexpr char kResultsWindowSection[] = "KEKKA";
constexpr char kSizeKey[] = "ookisa";
constexpr char kPlaceSection[] = "GAMEN";
constexpr char kPlaceKey[] = "ichi";
constexpr char kLastFolderSection[] = "SANSYO";
constexpr char kLastFolderKey[] = "foruda";
constexpr char kRulesSection[] = "KEISAN";
constexpr char kCountAsKey[] = "gengo";

// Each exclusion with its key, for reading and writing alike.
template <typename Exclusions>
auto ExclusionKeys(Exclusions& exclusions)
{
    using Value = decltype(&exclusions.folderNames);
    return std::array<std::pair<std::string_view, Value>, 3>{{{"foruda", &exclusions.folderNames},
                                                              {"patan", &exclusions.patterns},
                                                              {"git", &exclusions.gitOnly}}};
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return {};
}

std::string Join(std::string folder, const std::string& rest)
{
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/" + rest;
}

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

bool OfTheUserOrRoot(const struct stat& info) { return info.st_uid == geteuid() || info.st_uid == 0; }

// A folder that only the user or root could have put there: it and, when
// it is a link, the link too. Run as root with a user's XDG_CONFIG_HOME
// (sudo -E), anything of the user's is refused, or a link planted there
// would make root write wherever it points.
bool IsTrustedFolder(const std::string& folder)
{
    struct stat link {};
    struct stat target {};
    return lstat(folder.c_str(), &link) == 0 && OfTheUserOrRoot(link) && stat(folder.c_str(), &target) == 0 &&
           S_ISDIR(target.st_mode) && OfTheUserOrRoot(target);
}

// The settings' own folder is no link, and no one else may write into it
// or swap it.
bool IsSettingsFolder(const std::string& folder)
{
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && OfTheUserOrRoot(info) &&
           (info.st_mode & kOthersWrite) == 0 && IsTrustedFolder(FolderOf(folder));
}

// mkdir -p, each folder made only inside a trusted one. 0700: the
// configuration folders are the user's alone.
void MakeFolders(const std::string& folder)
{
    struct stat info {};
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && lstat(part.c_str(), &info) != 0) {
            if (errno != ENOENT || !IsTrustedFolder(FolderOf(part))) return;
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        }
        if (slash == std::string::npos) return;
    }
}

// A portable copy keeps its settings beside the program. Only a file no one
// else could have put there, changed or swapped is trusted, or they could
// make the program read or write through it; the folder's owner can swap
// the file, so that must be the user or root.
bool IsPortableCopy(const std::string& folder, const std::string& file)
{
    const uid_t uid = geteuid();
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & kOthersWrite) != 0) {
        return false;
    }
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_uid == uid || info.st_uid == 0) &&
           (info.st_mode & kOthersWrite) == 0;
}

// Every key in one replacement: a copy starting meanwhile would otherwise
// find one of them missing and reset both modes.
void Write(const std::string& path, const Settings& settings)
{
    const std::string folder = FolderOf(path);
    MakeFolders(folder);
    if (!IsSettingsFolder(folder)) return;
    std::vector<ProfileEntry> entries = {{"HYOJI", "hyoji", settings.displayMode},
                                         {"SANSYO", "sansyo", settings.browseMode}};
    // Rules never chosen stay unwritten, and so follow the default, as do
    // exclusions never set.
    if (!settings.countingRules.empty()) entries.push_back({kRulesSection, "kisoku", settings.countingRules});
    for (const auto& [key, value] : ExclusionKeys(settings.exclusions)) {
        if (value->has_value()) entries.push_back({kExclusionSection, key, **value});
    }
    if (settings.countAs) entries.push_back({kRulesSection, kCountAsKey, *settings.countAs});
    FileError ignored;
    WriteProfileStrings(path, entries, ignored);
}

}  // namespace

std::string ProgramFilePath()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // A result that fills the buffer may have been cut short.
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string SettingsPath(const std::string& programFile)
{
    const std::string folder(SplitPath(programFile).directory);
    if (!folder.empty()) {
        const std::string beside = folder + kFileName;
        if (IsPortableCopy(folder, beside)) return beside;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config)) return Join(config, std::string("ruvo/") + kFileName);
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return Join(home, std::string(".config/ruvo/") + kFileName);
}

Settings LoadSettings(const std::string& path)
{
    Settings settings;
    // Both from one reading of the file, which another copy may replace.
    const std::optional<ProfileText> text = IsSettingsFolder(FolderOf(path)) ? ReadProfile(path) : std::nullopt;
    if (text) {
        settings.displayMode = text->Get("HYOJI", "hyoji").value_or("");
        settings.browseMode = text->Get("SANSYO", "sansyo").value_or("");
        settings.countingRules = text->Get(kRulesSection, "kisoku").value_or("");
        for (const auto& [key, value] : ExclusionKeys(settings.exclusions)) *value = text->Get(kExclusionSection, key);
        settings.countAs = text->Get(kRulesSection, kCountAsKey);
    }
    // Rules are not part of this: a file from before they existed keeps its
    // modes.
    if (settings.displayMode.empty() || settings.browseMode.empty()) {
        settings.displayMode = "0";
        settings.browseMode = "0";
        Write(path, settings);
    }
    return settings;
}

void SaveSettings(const std::string& path, const Settings& settings) { Write(path, settings); }

std::optional<KeptSize> LoadResultsWindowSize(const std::string& path)
{
    if (path.empty() || !IsSettingsFolder(FolderOf(path))) return std::nullopt;
    const std::optional<std::string> stored = ReadProfileString(path, kResultsWindowSection, kSizeKey);
    if (!stored) return std::nullopt;
    KeptSize size{};
    char rest = 0;
    if (std::sscanf(stored->c_str(), "%d %d %c", &size.width, &size.height, &rest) != 2) return std::nullopt;
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

void SaveResultsWindowSize(const std::string& path, KeptSize size)
{
    const std::string folder = FolderOf(path);
    MakeFolders(folder);
    if (!IsSettingsFolder(folder)) return;
    FileError ignored;
    WriteProfileString(path, kResultsWindowSection, kSizeKey,
                       std::to_string(size.width) + " " + std::to_string(size.height), ignored);
}

MainWindowState LoadMainWindowState(const std::string& path)
{
    MainWindowState state;
    const std::optional<ProfileText> text = IsSettingsFolder(FolderOf(path)) ? ReadProfile(path) : std::nullopt;
    if (!text) return state;
    state.lastFolder = text->Get(kLastFolderSection, kLastFolderKey).value_or("");
    const std::optional<std::string> stored = text->Get(kPlaceSection, kPlaceKey);
    KeptPlace place{};
    char rest = 0;
    if (stored && std::sscanf(stored->c_str(), "%d %d %d %d %c", &place.x, &place.y, &place.width, &place.height,
                              &rest) == 4 && place.width > 0 && place.height > 0) {
        state.place = place;
    }
    return state;
}

void SaveMainWindowState(const std::string& path, const MainWindowState& state)
{
    const std::string folder = FolderOf(path);
    MakeFolders(folder);
    if (!IsSettingsFolder(folder)) return;
    std::string place;
    if (state.place) {
        place = std::to_string(state.place->x) + " " + std::to_string(state.place->y) + " " +
                std::to_string(state.place->width) + " " + std::to_string(state.place->height);
    }
    std::vector<ProfileEntry> entries;
    if (state.place) entries.push_back({kPlaceSection, kPlaceKey, place});
    // A folder whose name would not read back as written is not kept.
    if (!state.lastFolder.empty() && state.lastFolder.find_first_of("\r\n") == std::string::npos) {
        entries.push_back({kLastFolderSection, kLastFolderKey, state.lastFolder});
    }
    FileError ignored;
    WriteProfileStrings(path, entries, ignored);
}

std::optional<int> OptionChoiceOf(std::string_view stored)
{
    for (const int choice : {0, 1}) {
        if (stored == OptionValue(choice)) return choice;
    }
    return std::nullopt;
}

DisplayMode DisplayModeOf(std::string_view stored)
{
    const std::optional<int> choice = OptionChoiceOf(stored);
    if (!choice) return DisplayMode::Neither;
    return *choice == 0 ? DisplayMode::FullPath : DisplayMode::FileName;
}

BrowseMode BrowseModeOf(std::string_view stored)
{
    const std::optional<int> choice = OptionChoiceOf(stored);
    if (!choice) return BrowseMode::Neither;
    return *choice == 0 ? BrowseMode::FileDialog : BrowseMode::FolderDialog;
}

CountingRules CountingRulesOf(std::string_view value)
{
    if (value == CountingRulesValue(CountingRules::Standard)) return CountingRules::Standard;
    if (value == CountingRulesValue(CountingRules::Compatible)) return CountingRules::Compatible;
    return kDefaultCountingRules;
}

std::vector<std::string> ListEntriesOf(std::string_view stored)
{
    static constexpr std::string_view kFullWidthSpace = "\u3000";
    std::vector<std::string> entries;
    std::string entry;
    for (std::size_t at = 0; at <= stored.size();) {
        const bool fullWidth = stored.substr(at).starts_with(kFullWidthSpace);
        if (at == stored.size() || fullWidth || stored[at] == ' ' || stored[at] == '\t') {
            if (!entry.empty()) entries.push_back(std::move(entry));
            entry.clear();
            at += fullWidth ? kFullWidthSpace.size() : 1;
            continue;
        }
        entry += stored[at++];
    }
    return entries;
}

std::vector<std::string> ExcludedFolderNamesOf(const std::optional<std::string>& stored)
{
    return ListEntriesOf(stored.value_or(std::string(kDefaultExcludedFolders)));
}

std::vector<std::string> ExcludedPatternsOf(const std::optional<std::string>& stored)
{
    return ListEntriesOf(stored.value_or(""));
}

bool GitOnlyOf(const std::optional<std::string>& stored) { return stored == "1"; }

CountAsMap CountAsOf(const std::optional<std::string>& stored)
{
    CountAsMap map;
    std::string wrong;
    if (stored) AddCountAsList(*stored, map, wrong);
    return map;
}

}  // namespace ruvo
