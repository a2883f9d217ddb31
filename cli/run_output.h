#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/stderr_messages.h"
#include "platform/replace_file.h"
#include "results/output_sink.h"

namespace ruvo {

// Standard output, or the file of -o, which gets its new content only when
// the run is done and is left as it was should anything fail. Bytes are
// gathered and written in large parts; the first failure is told on stderr.
class RunOutput : public OutputSink {
public:
    RunOutput(const CliOptions& options, const CliTexts& texts, ProgressLine& progress);

    // Where the bytes will go; false, told, when the file cannot be made.
    bool Open();
    bool Write(std::string_view bytes) override;
    void Fail(int errorNumber) override;
    bool HasFailed() const { return failed_; }
    // Sends what is gathered, so that what stderr tells next comes after it.
    void Flush();
    // The rest written and the output closed: standard output is closed, so
    // that a full disk or a failing close is told and not only hinted at by
    // the status; the file of -o takes its new content.
    bool Finish();

private:
    void Send();
    void FailedOn(const FileError& error);
    void FailedOnStdout(int errorNumber);

    const CliTexts& texts_;
    ProgressLine& progress_;
    std::optional<FileReplacement> file_;
    const bool progressOnSameTerminal_;
    std::string gathered_;
    bool failed_ = false;
};

}  // namespace ruvo
