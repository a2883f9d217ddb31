#pragma once

#include <string>
#include <vector>

namespace ruvo {

// What a program run to its end gave back.
struct ProgramRun {
    int startError = 0;   // errno when it could not be started, else 0
    int exitStatus = -1;  // -1 when it did not exit by itself (a signal)
    std::string out;
    std::string err;
};

// Runs `arguments[0]`, looked up in PATH, with `arguments` and no shell,
// standard input from /dev/null, and collects both of its outputs.
ProgramRun RunProgram(const std::vector<std::string>& arguments);

}  // namespace ruvo
