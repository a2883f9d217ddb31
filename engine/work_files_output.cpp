#include "engine/work_files_output.h"

#include <cerrno>
#include <cstring>

namespace ruvo {

namespace {

constexpr int kReadBackBufferSize = 100000;

}  // namespace

WorkFilesOutput::WorkFilesOutput(const std::string& folder)
    : sourcePath_(folder + "/src"), commentPath_(folder + "/cmt"), lineBuffer_(kReadBackBufferSize)
{
}

WorkFilesOutput::~WorkFilesOutput() { AbandonFile(); }

bool WorkFilesOutput::BeginFile(FileError& error)
{
    source_ = std::fopen(sourcePath_.c_str(), "w+");
    if (source_ == nullptr) {
        error = FileErrorFromErrno(sourcePath_);
        return false;
    }
    comment_ = std::fopen(commentPath_.c_str(), "w+");
    if (comment_ == nullptr) {
        error = FileErrorFromErrno(commentPath_);
        AbandonFile();
        return false;
    }
    return true;
}

void WorkFilesOutput::AbandonFile()
{
    if (source_ != nullptr) std::fclose(source_);
    if (comment_ != nullptr) std::fclose(comment_);
    source_ = comment_ = nullptr;
}

bool WorkFilesOutput::CloseChecked(std::FILE*& file, const std::string& path, FileError& error)
{
    // A short write would silently lower the counts, so it is an error here.
    const bool failed = std::ferror(file) != 0;
    const int savedErrno = errno;
    const bool closeFailed = std::fclose(file) != 0;
    file = nullptr;
    if (failed || closeFailed) {
        if (failed) errno = savedErrno;
        error = FileErrorFromErrno(path);
        return false;
    }
    return true;
}

bool WorkFilesOutput::CountNonEmptyLines(const std::string& path, std::int32_t& lines, FileError& error)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        error = FileErrorFromErrno(path);
        return false;
    }
    while (std::fgets(lineBuffer_.data(), kReadBackBufferSize, file) != nullptr) {
        if (lineBuffer_[0] != '\n') ++lines;
    }
    return CloseChecked(file, path, error);
}

bool WorkFilesOutput::FinishFile(std::int32_t& sourceLines, std::int32_t& commentLines, FileError& error)
{
    bool ok = CloseChecked(source_, sourcePath_, error);
    ok = CloseChecked(comment_, commentPath_, error) && ok;
    if (!ok) return false;
    return CountNonEmptyLines(sourcePath_, sourceLines, error) && CountNonEmptyLines(commentPath_, commentLines, error);
}

}  // namespace ruvo
