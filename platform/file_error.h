#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// Why a file operation failed: as errno says, or for a reason of the
// program's own. Each front end words them.
enum class FileFailure {
    System,          // errorNumber says why
    NotRegularFile,  // a pipe, a device or a socket where a file was to be read
    LinkOnTheWay,    // a symbolic link stood where a search had listed a folder
    ChangedSinceRead,  // the file is no longer what was read of it
    Binary,            // a NUL among its first bytes: no text to count
    NulInLineList,     // a NUL in a list of paths read one a line
};

// A file operation that failed: which file, and why.
struct FileError {
    std::string path;
    int errorNumber = 0;  // errno of the failure, 0 when it had none
    FileFailure failure = FileFailure::System;
};

// Japanese description of an errno value, for messages shown to the user.
std::string ErrorReason(int errorNumber);

// Japanese description of why `error` happened.
std::string JapaneseReason(const FileError& error);

// The failure `errorNumber` on `path`.
FileError FileErrorFor(std::string path, int errorNumber);

// The program's own failure `failure` on `path`.
FileError FileErrorFor(std::string path, FileFailure failure);

// The failure of the system call just made on `path`, described from errno.
FileError FileErrorFromErrno(std::string path);

// What the window tells of a failure: what could not be done, the file,
// and the reason, each on a line of its own.
std::string FailureMessage(std::string_view what, const FileError& error);

}  // namespace ruvo
