#include "cli/output_writers.h"

#include "cli/terminal_table.h"
#include "results/json_writer.h"
#include "results/streamed_report.h"

namespace ruvo {

std::unique_ptr<ResultWriter> WriterFor(const CliOptions& options, const CliTexts& texts, OutputSink& sink)
{
    const auto report = [&](ReportKind kind) {
        return std::make_unique<StreamedReportWriter>(sink, kind, options.encoding, options.lfLineEnds);
    };
    switch (options.output) {
    case OutputKind::Table: return std::make_unique<TerminalTableWriter>(sink, texts, options.summary, options.sort);
    case OutputKind::Json: return std::make_unique<JsonWriter>(sink, ReasonTextsOf(texts), options.rules);
    case OutputKind::Comma: return report(ReportKind::Comma);
    case OutputKind::Tab: return report(ReportKind::Tab);
    case OutputKind::Text: return report(ReportKind::Text);
    }
    return nullptr;
}

}  // namespace ruvo
