#pragma once

#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "results/result_writer.h"

namespace ruvo {

// What --totals sums by: languages under the standard rules, extensions
// under the compatible ones; none without --totals.
std::optional<TotalsKind> TotalsOnlyOf(const CliOptions& options);

// The writer of the output `options` ask for, into `sink`.
std::unique_ptr<ResultWriter> WriterFor(const CliOptions& options, const CliTexts& texts, OutputSink& sink);

}  // namespace ruvo
