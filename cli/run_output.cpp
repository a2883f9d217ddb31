/*
 * Gathers a run's bytes in one buffer and passes them on in parts, to stdout or to a file
 * replacement. Write fills the buffer and Send empties it; failed_ ties the methods together,
 * since the first failure sets it, clears the progress line and complains, and later writes are
 * then refused. Open goes before the first Write, and Finish goes last because it commits the file
 * or closes stdout.
 */
#include "cli/run_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ruvo {

namespace {

constexpr std::size_t kPart = 1 << 16;

}  // namespace

RunOutput::RunOutput(const CliOptions& options, const CliTexts& texts, ProgressLine& progress)
    : texts_(texts), progress_(progress), progressOnSameTerminal_(options.outputPath.empty() && ::isatty(STDOUT_FILENO))
{
    if (!options.outputPath.empty()) file_.emplace(options.outputPath);
}

bool RunOutput::Open()
{
    FileError error;
    if (!file_ || file_->Open(error)) return true;
    FailedOn(error);
    return false;
}

bool RunOutput::Write(std::string_view bytes)
{
    if (failed_) return false;
    gathered_ += bytes;
    if (gathered_.size() >= kPart) Send();
    return !failed_;
}

void RunOutput::Fail(int errorNumber)
{
    if (failed_) return;
    if (file_) {
        FailedOn(FileErrorFor(file_->Path(), errorNumber));
    } else {
        FailedOnStdout(errorNumber);
    }
}

void RunOutput::Flush()
{
    if (!gathered_.empty()) Send();
    if (!file_ && !failed_) std::fflush(stdout);
}

void RunOutput::Send()
{
    if (failed_) return;
    // A progress line on the terminal the table goes to would split its lines.
    if (progressOnSameTerminal_) progress_.Clear();
    FileError error;
    if (file_) {
        if (!file_->Write(gathered_, error)) FailedOn(error);
    } else {
        // Cleared so that a short write which sets no errno is not blamed on an older error:
        // FailedOnStdout turns 0 into EIO.
        errno = 0;
        if (std::fwrite(gathered_.data(), 1, gathered_.size(), stdout) != gathered_.size()) FailedOnStdout(errno);
    }
    gathered_.clear();
}

bool RunOutput::Finish()
{
    Send();
    if (failed_) return false;
    if (file_) {
        FileError error;
        if (!file_->Commit(error)) FailedOn(error);
        return !failed_;
    }
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // Kept before fclose, which runs even after a failed flush and may change errno; the earlier
    // failure is the one told.
    const int flushErrno = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (!flushed || !closed) FailedOnStdout(flushed ? errno : flushErrno);
    return !failed_;
}

void RunOutput::FailedOn(const FileError& error)
{
    failed_ = true;
    progress_.Clear();
    ComplainOf(texts_.cannotSave, error, texts_);
}

void RunOutput::FailedOnStdout(int errorNumber)
{
    failed_ = true;
    progress_.Clear();
    ComplainOf(texts_.cannotWrite, FileErrorFor(std::string(texts_.standardOutput), errorNumber != 0 ? errorNumber : EIO),
               texts_);
}

}  // namespace ruvo
