#pragma once

#include <optional>
#include <string>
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
};

// `arguments` without the program's name; relative paths are taken from
// `workingFolder`. "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder);

// The path as the file dialog would give it: absolute, without "." parts,
// doubled or trailing slashes.
std::string AbsolutePath(const std::string& path, const std::string& workingFolder);

std::string HelpText();
std::string VersionText();

}  // namespace ruvo
