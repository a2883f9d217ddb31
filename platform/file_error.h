#pragma once

#include <string>

namespace ruvo {

// A file operation that failed: which file, and why, in words for the user.
struct FileError {
    std::string path;
    std::string reason;
    int errorNumber = 0;  // errno of the failure, 0 when it had none
};

// Japanese description of an errno value, for messages shown to the user.
std::string ErrorReason(int errorNumber);

// The failure of the last system call on `path`, described from errno.
FileError FileErrorFromErrno(std::string path);

}  // namespace ruvo
