#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/file_attributes.h"
#include "platform/file_writes.h"
#include "platform/path_parts.h"
#include "platform/save_target.h"

namespace ruvo {

namespace {

// umask() can only be read by setting it, which races with other threads
// creating files; the kernel reports it in /proc since Linux 4.7.
mode_t CurrentUmask()
{
    constexpr std::string_view kField = "Umask:";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(kField)) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + kField.size(), nullptr, 8) & 0777);
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Makes the rename itself survive a crash; the content is already safe.
void SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The helpers below return 0, or the error number of what failed.

// The target itself, opened to be written into, not emptied. A device or
// pipe cannot be replaced by a file beside it: that would put a regular
// file in its place (as root even in /dev). A regular file comes here where
// a rename would not keep it as it is.
int OpenInPlace(const std::string& target, int& fd, bool& regular)
{
    // O_NONBLOCK only for the open, so that a pipe nobody reads fails at once.
    fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    const int flags = fcntl(fd, F_GETFL);
    const int failure = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || fstat(fd, &info) != 0 ? errno : 0;
    regular = S_ISREG(info.st_mode);
    if (failure != 0) {
        close(fd);
        fd = -1;
    }
    return failure;
}

// After fsync an EINTR from close loses nothing; Linux has released the descriptor.
int CloseSynced(int& fd)
{
    const int failure = close(fd) != 0 && errno != EINTR ? errno : 0;
    fd = -1;
    return failure;
}

// Gives the temporary file the target's owner and group. Changing the owner
// clears the set-id bits, which the mode set afterwards puts back: the new
// file then has the owner they were set for.
int TakeOwner(int fd, const struct stat& target)
{
    struct stat own {};
    if (fstat(fd, &own) != 0) return errno;
    if (own.st_uid == target.st_uid && own.st_gid == target.st_gid) return 0;
    return fchown(fd, target.st_uid, target.st_gid) == 0 ? 0 : errno;
}

// A hidden name beside `target`, with room for its dot and the suffix
// within NAME_MAX bytes; empty when the target names no file.
std::string TemporaryNameBeside(const std::string& target)
{
    const std::string directory(SplitPath(target).directory);
    std::string baseName = target.substr(directory.size());
    if (baseName.empty()) return {};
    constexpr std::string_view kTempSuffix = ".XXXXXX";
    constexpr std::size_t kMaxBaseInTemp = NAME_MAX - 1 - kTempSuffix.size();
    if (baseName.size() > kMaxBaseInTemp) baseName.resize(kMaxBaseInTemp);
    std::string tempPath = directory + "." + baseName;
    tempPath += kTempSuffix;
    return tempPath;
}

// The X's that end `pattern`, as mkostemp fills them.
void FillWithRandomLetters(std::string& pattern)
{
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[8] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Only the chance of meeting a name already there grows.
        for (unsigned char& byte : random) byte = static_cast<unsigned char>(std::rand());
    }
    std::size_t k = 0;
    for (auto letter = pattern.rbegin(); letter != pattern.rend() && *letter == 'X'; ++letter) {
        *letter = kLetters[random[k++ % sizeof random] % kLetters.size()];
    }
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) unlink(tempPath_.c_str());
    tempPath_.clear();
    removedOnStop_.reset();
    spool_.reset();
}

bool FileReplacement::Failed(int failure, FileError& error)
{
    Abandon();
    error = FileErrorFor(path_, failure);
    return false;
}

bool FileReplacement::Open(FileError& error)
{
    struct stat info {};
    if (const int failure = ResolveSaveTarget(path_, target_, info, exists_)) return Failed(failure, error);
    // A rename would put a regular file in a device's place, or split a file's hard links.
    if (exists_ && (!S_ISREG(info.st_mode) || info.st_nlink > 1)) return OpenTarget(error);
    if (TemporaryNameBeside(target_).empty()) return Failed(target_.empty() ? ENOENT : EISDIR, error);
    if (const int failure = MakeNewFile()) {
        // A folder we may not write can still hold a file we may.
        return failure == EACCES && exists_ ? OpenTarget(error) : Failed(failure, error);
    }
    if (exists_ && TakeOwner(fd_, info) != 0) {
        Abandon();
        return OpenTarget(error);
    }
    mode_ = exists_ ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
    return true;
}

// Without a name where the file system can make such a file; else named,
// and kept for a stop signal to remove.
int FileReplacement::MakeNewFile()
{
    fd_ = open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return 0;
    std::string tempPath = TemporaryNameBeside(target_);
    fd_ = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd_ < 0) return errno;
    tempPath_ = std::move(tempPath);
    removedOnStop_.emplace(tempPath_);
    return 0;
}

bool FileReplacement::OpenTarget(FileError& error)
{
    bool regular = false;
    if (const int failure = OpenInPlace(target_, fd_, regular)) return Failed(failure, error);
    way_ = regular ? Way::InPlace : Way::AsItComes;
    if (regular) spool_.emplace();
    return true;
}

bool FileReplacement::Write(std::string_view bytes, FileError& error)
{
    if (spool_) {
        spool_->Write(bytes);
        spooled_ += bytes.size();
        return true;
    }
    if (const int failure = WriteAll(fd_, bytes)) return Failed(failure, error);
    return true;
}

bool FileReplacement::Commit(FileError& error)
{
    int failure = 0;
    if (way_ == Way::NewFile) {
        failure = CommitNewFile();
    } else if (way_ == Way::InPlace) {
        failure = WriteOver(fd_, spooled_, [this](const auto& part) { return spool_->ReadBack(part); });
    }
    if (fd_ >= 0) {
        const int closed = CloseSynced(fd_);
        if (failure == 0) failure = closed;
    }
    if (failure != 0) return Failed(failure, error);
    removedOnStop_.reset();
    spool_.reset();
    return true;
}

// The mode goes first, then the attributes, so that an ACL's mask is what
// sets the group bits.
int FileReplacement::CommitNewFile()
{
    if (fchmod(fd_, mode_) != 0) return errno;
    if (exists_ && CopyExtendedAttributes(target_, fd_) != 0) return WriteOverTargetFromNewFile();
    if (const int failure = SyncFile(fd_)) return failure;
    if (tempPath_.empty()) {
        if (const int failure = LinkBeside()) return failure;
    }
    if (const int failure = CloseSynced(fd_)) return failure;
    if (rename(tempPath_.c_str(), target_.c_str()) != 0) return errno;
    tempPath_.clear();
    SyncDirectory(FolderOf(target_));
    return 0;
}

// A target that cannot keep its attributes through a rename keeps them by
// getting the new content over its own; the new file goes.
int FileReplacement::WriteOverTargetFromNewFile()
{
    int target = -1;
    bool regular = false;
    if (const int failure = OpenInPlace(target_, target, regular)) return failure;
    struct stat info {};
    const int newFile = fd_;
    int failure = fstat(newFile, &info) != 0 ? errno : 0;
    if (failure == 0) {
        failure = WriteOver(target, static_cast<std::uint64_t>(info.st_size),
                            [newFile](const auto& part) { return ReadFileBack(newFile, part); });
    }
    const int closed = CloseSynced(target);
    if (!tempPath_.empty()) unlink(tempPath_.c_str());
    tempPath_.clear();
    return failure != 0 ? failure : closed;
}

// The name the whole file gets right before it takes the target's place.
// AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH; /proc serves everyone else.
int FileReplacement::LinkBeside()
{
    const std::string pattern = TemporaryNameBeside(target_);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = pattern;
        FillWithRandomLetters(name);
        int linked = linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && errno == ENOENT) {
            linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (linked == 0) {
            tempPath_ = std::move(name);
            removedOnStop_.emplace(tempPath_);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, FileError& error)
{
    FileReplacement replacement(path);
    return replacement.Open(error) && replacement.Write(bytes, error) && replacement.Commit(error);
}

}  // namespace ruvo
