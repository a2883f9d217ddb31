#pragma once

#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/stderr_messages.h"
#include "engine/ordered_walk.h"
#include "search/run_plan.h"

namespace ruvo {

// The search the command line asks for.
SearchRequest SearchRequestOf(const CliOptions& options);

// The words of the run plan's notes, in the texts' language.
NoteTeller NoteTellerOf(const CliTexts& texts);

// Why a repository cannot be read, in the texts' language.
std::string GitProblemText(const GitProblem& problem, const CliTexts& texts);

// A folder that could not be listed, a broken link or a note of the plan,
// told on stderr; false for a file, which is not told.
bool ToldOnStderr(const WalkItem& item, const CliTexts& texts);

// A search that only finds files, told on stderr, its progress on `progress`.
SearchReports StderrReports(const CliTexts& texts, ProgressLine& progress);

}  // namespace ruvo
