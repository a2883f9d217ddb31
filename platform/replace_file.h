#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/spool_file.h"
#include "platform/stop_signals.h"

namespace ruvo {

// Makes `bytes` the whole content of the file at `path`. The bytes go to a
// new file in the target's folder, which takes the target's place by rename
// once it is whole: a file without a name until then where the file system
// can make one, so that not even a kill leaves it behind; else a hidden
// name beside the target. A file already there keeps its owner, group and
// mode, set-id bits included, and every extended attribute we may read,
// its ACL among them; the mode is never widened. A symbolic link stays a
// link to the file that gets the new content; a link is followed only
// where the kernel's protected_symlinks rule would follow it.
// A regular file is written over in place where a rename would not keep it
// as it is: it has other hard links, or no file beside it can be made, be
// given its owner or take all its attributes. The new content then goes
// into it only at the end, once all of it is known and room for it is
// taken, so that a full disk or a size limit leaves it as it was; only a
// failure while it is written over (an I/O error) can lose its content.
// A device or a pipe gets the bytes as they come. Otherwise, on failure
// the target is as it was. No temporary file remains, and `error` names
// `path`.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, FileError& error);

// The same for content written in parts: Open, Write as often as needed,
// then Commit. Nothing reaches a regular target before Commit: where it is
// written in place, the parts wait in a SpoolFile. Any failure, or dropping
// the object before Commit, leaves the target as it was and no temporary
// file; a named one is removed by a stop signal too, where the process
// asked for that (RemoveKeptFileOnStopSignals). `error` names the path.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& Path() const { return path_; }
    bool Open(FileError& error);
    bool Write(std::string_view bytes, FileError& error);
    bool Commit(FileError& error);

private:
    enum class Way { NewFile, InPlace, AsItComes };

    bool OpenTarget(FileError& error);
    int MakeNewFile();
    int CommitNewFile();
    int WriteOverTargetFromNewFile();
    int LinkBeside();
    bool Failed(int failure, FileError& error);
    void Abandon();

    std::string path_;
    std::string target_;
    Way way_ = Way::NewFile;
    int fd_ = -1;  // the new file, or the target itself
    bool exists_ = false;
    unsigned mode_ = 0;
    std::string tempPath_;  // the new file's name, while it has one
    std::optional<RemovedOnStop> removedOnStop_;
    std::optional<SpoolFile> spool_;  // the parts of content written in place
    std::uint64_t spooled_ = 0;
};

}  // namespace ruvo
