#pragma once

#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace ruvo {

// Makes `bytes` the whole content of the file at `path`. Normally
// the bytes go to a temporary file beside the target, which then takes the
// target's place. A file already there keeps its mode, owner and group, and
// a symbolic link stays a link to the file that gets the new content; a
// link is followed only where the kernel's protected_symlinks rule would
// follow it. The bytes are written into the target itself where it is not
// a regular file (a device, a pipe), has other hard links, or no file
// beside it can take its place with its owner; only there can a failure
// part-way lose the old content. Otherwise, on failure the target is as it
// was. No temporary file remains, and `error` names `path`.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, FileError& error);

// The same for content written in parts: Open, Write as often as needed,
// then Commit. Where the bytes go into the target itself, Open already
// empties a regular file. Any failure, or dropping the object before
// Commit, leaves no temporary file; `error` names the path.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Open(FileError& error);
    bool Write(std::string_view bytes, FileError& error);
    bool Commit(FileError& error);

private:
    bool OpenTarget(FileError& error);
    bool Failed(int failure, FileError& error);
    void Abandon();

    std::string path_;
    std::string target_;
    std::string tempPath_;  // empty when the bytes go into the target itself
    int fd_ = -1;
    bool regular_ = true;
    unsigned mode_ = 0;
};

}  // namespace ruvo
