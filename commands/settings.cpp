#include "commands/settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_error.h"
#include "platform/path_parts.h"
#include "platform/profile_file.h"

namespace ruvo {

namespace {

constexpr char kFileName[] = "ruvo.ini";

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

// mkdir -p. 0700: the configuration folders are the user's alone.
void MakeFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

// A portable copy keeps its settings beside the program. Only a file no one
// else could have put there, changed or swapped is trusted, or they could
// make the program read or write through it; the folder's owner can swap
// the file, so that must be the user or root.
bool IsPortableCopy(const std::string& folder, const std::string& file)
{
    constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
    const uid_t uid = geteuid();
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & kOthersWrite) != 0) {
        return false;
    }
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_uid == uid || info.st_uid == 0) &&
           (info.st_mode & kOthersWrite) == 0;
}

void Write(const std::string& path, const Settings& settings)
{
    const std::string folder(SplitPath(path).directory);
    if (!folder.empty()) MakeFolders(folder);
    FileError ignored;
    WriteProfileString(path, "HYOJI", "hyoji", settings.displayMode, ignored);
    WriteProfileString(path, "SANSYO", "sansyo", settings.browseMode, ignored);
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
    settings.displayMode = ReadProfileString(path, "HYOJI", "hyoji").value_or("");
    settings.browseMode = ReadProfileString(path, "SANSYO", "sansyo").value_or("");
    if (settings.displayMode.empty() || settings.browseMode.empty()) {
        settings = Settings{"0", "0"};
        Write(path, settings);
    }
    return settings;
}

void SaveSettings(const std::string& path, const Settings& settings) { Write(path, settings); }

}  // namespace ruvo
