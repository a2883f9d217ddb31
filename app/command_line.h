#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/diff_reports.h"

namespace ruvo {

// What `ruvo [--compare OLD NEW] [FILE|FOLDER]...` asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // Absolute, so that another copy of the program, started elsewhere,
    // finds the same files.
    std::vector<std::string> paths;
    std::optional<ComparedRoots> compare;  // absolute, too
    std::string error;  // for UsageError: what is wrong, in Japanese
    std::string qtPlatform;  // the platform a -platform passed over names
};

// `arguments` without the program's name; relative paths are taken from
// `workingFolder`. "--" ends the options. With `qtOptionsLeft` the
// arguments are those Qt has not seen yet: its own options (-platform X,
// --style=fusion, ...) are passed over with their values, so that a wrong
// option is told before Qt is started, which needs a display.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder,
                             bool qtOptionsLeft = false);

// Whether Qt would look for an X or Wayland display where none is named:
// `platform` (from -platform or QT_QPA_PLATFORM) is empty, Qt's default,
// or xcb, and neither DISPLAY nor WAYLAND_DISPLAY is set.
bool DisplayMissing(std::string_view platform, const char* display, const char* waylandDisplay);

// The one line that says so, and how to start the program under Xvfb.
std::string NoDisplayText();

// The path as the file dialog would give it: absolute, without "." parts,
// doubled or trailing slashes.
std::string AbsolutePath(const std::string& path, const std::string& workingFolder);

std::string HelpText();
std::string VersionText();

}  // namespace ruvo
