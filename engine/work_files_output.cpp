#include "engine/work_files_output.h"

#include <unistd.h>

#include <cerrno>

namespace ruvo {

namespace {

constexpr int kReadBackBufferSize = 100000;
constexpr std::size_t kStreamBufferSize = 1 << 16;

}  // namespace

WorkFilesOutput::WorkFilesOutput(const std::string& folder)
    : sourcePath_(folder + "/src"), commentPath_(folder + "/cmt"), lineBuffer_(kReadBackBufferSize)
{
}

WorkFilesOutput::~WorkFilesOutput()
{
    if (source_ != nullptr) std::fclose(source_);
    if (comment_ != nullptr) std::fclose(comment_);
}

bool WorkFilesOutput::Open(std::FILE*& file, const std::string& path, std::vector<char>& buffer, FileError& error)
{
    // Made once per run and emptied for each file: closing a file emptied by
    // truncation makes some file systems (ext4) write it out at once, which
    // cost more than all the counting.
    if (file == nullptr) {
        file = std::fopen(path.c_str(), "w+");
        if (file == nullptr) {
            error = FileErrorFromErrno(path);
            return false;
        }
        buffer.resize(kStreamBufferSize);
        std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    } else {
        std::rewind(file);
        if (::ftruncate(::fileno(file), 0) != 0) {
            error = FileErrorFromErrno(path);
            return false;
        }
    }
    return true;
}

bool WorkFilesOutput::BeginFile(FileError& error)
{
    return Open(source_, sourcePath_, sourceBuffer_, error) && Open(comment_, commentPath_, commentBuffer_, error);
}

bool WorkFilesOutput::CountNonEmptyLines(std::FILE* file, const std::string& path, std::int32_t& lines,
                                         FileError& error)
{
    // A short write would silently lower the counts, so it is an error here.
    // One that failed before the flush left no errno that could still tell why.
    const int writeFailure = std::fflush(file) != 0 ? errno : std::ferror(file) != 0 ? EIO : 0;
    if (writeFailure != 0) {
        error = FileErrorFor(path, writeFailure);
        std::clearerr(file);
        return false;
    }
    std::rewind(file);
    while (std::fgets(lineBuffer_.data(), kReadBackBufferSize, file) != nullptr) {
        if (lineBuffer_[0] != '\n') ++lines;
    }
    if (std::ferror(file) != 0) {
        error = FileErrorFromErrno(path);
        std::clearerr(file);
        return false;
    }
    return true;
}

bool WorkFilesOutput::FinishFile(std::int32_t& sourceLines, std::int32_t& commentLines, FileError& error)
{
    return CountNonEmptyLines(source_, sourcePath_, sourceLines, error) &&
           CountNonEmptyLines(comment_, commentPath_, commentLines, error);
}

}  // namespace ruvo
