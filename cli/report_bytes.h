#pragma once

#include <string>

#include "cli/cli_options.h"
#include "results/report_texts.h"
#include "results/report_writer.h"

namespace ruvo {

// The csv, xls or txt report in the encoding asked for: cp932 gives exactly
// what the program's Save writes; utf-8 the same report as UTF-8 without a
// byte order mark, with CR LF line ends, or LF with `lfLineEnds`.
std::string ReportBytes(const ReportTexts& texts, ReportKind kind, ReportEncoding encoding, bool lfLineEnds);
// The same under `heading` instead of the count's header.
std::string ReportBytes(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind,
                        ReportEncoding encoding, bool lfLineEnds);

}  // namespace ruvo
