#pragma once

#include <cstddef>
#include <string>

#include "platform/file_error.h"

namespace ruvo {

// An open folder's descriptor, closed with it.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderHandle& operator=(FolderHandle&& other) noexcept;

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
};

// A path a search found: from `below` on it names an entry below the open
// folder `root` the search started from.
struct PathBelow {
    const FolderHandle& root;
    std::size_t below;
};

// `folder` opened by its path, links on the way followed: where a search
// starts, as the user named it.
bool OpenFolder(const std::string& folder, FolderHandle& handle, FileError& error);

// The folder `path` names from `below` on, opened from `root` without
// following any symbolic link: a link put in place of a folder the search
// listed is refused as FileFailure::LinkOnTheWay, not followed. A path of
// PATH_MAX bytes or more is refused as too long, as opening it by path is.
bool OpenFolderBelow(const FolderHandle& root, const std::string& path, std::size_t below, FolderHandle& handle,
                     FileError& error);

// The file `path` names from `below` on, opened for reading from `root` as
// OpenFolderBelow opens a folder, except that the file itself may be a link,
// which counts as what it points to. -1 with `error` when it cannot be.
int OpenFileBelow(const FolderHandle& root, const std::string& path, std::size_t below, int flags, FileError& error);

// `relative`, names a listing gave joined by '/', opened from the folder
// `at` without following any link on the way or in its place: -1 with
// errno ELOOP when one is met. With openat2 where the kernel has it.
int OpenBelow(int at, const char* relative, int flags);

// The same one name at a time, for kernels before openat2.
int OpenBelowStepByStep(int at, const char* relative, int flags);

}  // namespace ruvo
