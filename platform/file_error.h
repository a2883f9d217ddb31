#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// A file operation that failed: which file, and why, in words for the user.
struct FileError {
    std::string path;
    std::string reason;
    int errorNumber = 0;  // errno of the failure, 0 when it had none
};

// Japanese description of an errno value, for messages shown to the user.
std::string ErrorReason(int errorNumber);

// The failure `errorNumber` on `path`.
FileError FileErrorFor(std::string path, int errorNumber);

// The failure of the system call just made on `path`, described from errno.
FileError FileErrorFromErrno(std::string path);

// What the user is told of a failure: what could not be done, the file,
// and the reason, each on a line of its own.
std::string FailureMessage(std::string_view what, const FileError& error);

}  // namespace ruvo
