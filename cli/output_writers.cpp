/*
 * Chooses the one writer that turns a run's results into the output asked for. Each writer gets
 * just the options its constructor takes: the sort goes to the table and plain writers, the
 * encoding and line ends to the csv, xls and txt reports.
 */
#include "cli/output_writers.h"

#include <optional>

#include "cli/terminal_table.h"
#include "results/json_writer.h"
#include "results/plain_report.h"
#include "results/streamed_report.h"

namespace ruvo {

namespace {

// What --totals sums by: languages under the standard rules, extensions
// under the compatible ones; none without --totals.
std::optional<TotalsKind> TotalsOnlyOf(const CliOptions& options)
{
    if (!options.totals) return std::nullopt;
    return options.rules == CountingRules::Standard ? TotalsKind::Language : TotalsKind::Extension;
}

}  // namespace

std::unique_ptr<ResultWriter> WriterFor(const CliOptions& options, const CliTexts& texts, OutputSink& sink)
{
    const auto report = [&](ReportKind kind) {
        return std::make_unique<StreamedReportWriter>(sink, kind, options.encoding, options.lfLineEnds);
    };
    const std::optional<TotalsKind> totalsOnly = TotalsOnlyOf(options);
    const auto plain = [&](PlainSeparator separator) {
        return std::make_unique<PlainReportWriter>(sink, separator, totalsOnly, options.sort);
    };
    switch (options.output) {
    case OutputKind::Table:
        return std::make_unique<TerminalTableWriter>(sink, texts, options.summary, options.sort, totalsOnly);
    case OutputKind::Json:
        return std::make_unique<JsonWriter>(sink, ReasonTextsOf(texts), options.rules, !options.totals);
    case OutputKind::PlainComma: return plain(PlainSeparator::Comma);
    case OutputKind::PlainTab: return plain(PlainSeparator::Tab);
    case OutputKind::Comma: return report(ReportKind::Comma);
    case OutputKind::Tab: return report(ReportKind::Tab);
    case OutputKind::Text: return report(ReportKind::Text);
    }
    // A kind without a case above ends here with no writer, and Count calls the writer without a
    // null test, so each new OutputKind needs a case.
    return nullptr;
}

}  // namespace ruvo
