#pragma once

#include <memory>

#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "results/result_writer.h"

namespace ruvo {

// The writer of the output `options` ask for, into `sink`.
std::unique_ptr<ResultWriter> WriterFor(const CliOptions& options, const CliTexts& texts, OutputSink& sink);

}  // namespace ruvo
