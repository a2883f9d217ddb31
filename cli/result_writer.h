#pragma once

#include <memory>

#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/file_results.h"
#include "cli/output_sink.h"

namespace ruvo {

// Writes a run's output as its files come, in their order; what it holds
// back does not grow with the number of files.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    virtual void Add(const FileResult& result) = 0;
    // After the last file: the totals and whatever closes the output.
    virtual void Finish(const RunTotals& totals) = 0;
};

// The writer of the output `options` ask for, into `sink`.
std::unique_ptr<ResultWriter> WriterFor(const CliOptions& options, const CliTexts& texts, OutputSink& sink);

}  // namespace ruvo
