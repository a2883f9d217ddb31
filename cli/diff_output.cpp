/*
 * Builds the whole output of a comparison as one string. DiffOutput adds up the totals once and
 * passes them with the entries to the json or report builder, or to the terminal table made here.
 * The table is gathered as rows of cells, headings first, then files, then totals, and laid out in
 * a single call at the end.
 */
#include "cli/diff_output.h"

#include "cli/aligned_columns.h"
#include "cli/terminal_text.h"
#include "results/diff_reports.h"

namespace ruvo {

namespace {

std::string StatusText(const FileDiff& diff, const CliTexts& texts)
{
    // The status is used as an index, so the texts must keep the order of DiffStatus.
    const std::string status(texts.statuses[static_cast<int>(diff.status)]);
    return diff.wholeFile ? Fill(texts.wholeFile, status) : status;
}

TableLine TableLineOf(const LineChanges& changes, std::string status, std::string name, const CliTexts& texts)
{
    // Count cells come first, then status and name, to match the order of diffHeadings.
    TableLine line = ChangeCells(changes, texts.lineUnit);
    line.push_back(std::move(status));
    line.push_back(TerminalSafe(name));
    return line;
}

std::string Table(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals, bool summary,
                  const CliTexts& texts)
{
    std::vector<TableLine> lines;
    lines.emplace_back(std::begin(texts.diffHeadings), std::end(texts.diffHeadings));
    for (const DiffEntry& entry : entries) {
        lines.push_back(TableLineOf(entry.diff.changes, StatusText(entry.diff, texts), entry.path, texts));
    }
    // Each index is taken before its row is pushed, so it names the first row of a new block: with
    // three files and two extensions, 4 for the extensions and 6 for the grand total.
    std::vector<std::size_t> ruledLines;
    if (summary) {
        ruledLines.push_back(lines.size());
        for (const auto& [extension, each] : totals.byExtension) {
            const std::string shown = extension.empty() ? std::string(texts.noExtension) : extension;
            const std::string label = Fill(texts.extensionFiles, shown, FileCount(each.files, texts));
            lines.push_back(TableLineOf(each.changes, "", label, texts));
        }
    }
    ruledLines.push_back(lines.size());
    lines.push_back(
        TableLineOf(totals.all.changes, "", Fill(texts.allFiles, FileCount(totals.all.files, texts)), texts));
    return FormatAlignedTable(lines, ruledLines);
}

}  // namespace

std::string DiffOutput(const std::vector<DiffEntry>& entries, const CliOptions& options, const CliTexts& texts)
{
    const ComparisonTotals totals(entries);
    // With a single path the new side is the work tree, so its text stands in for the second root.
    // At least one path must be given.
    const ComparedRoots roots{options.paths[0],
                              options.paths.size() > 1 ? options.paths[1] : std::string(texts.workTree)};
    const auto report = [&](ReportKind kind) {
        return ComparisonReport(entries, totals, kind, roots, options.encoding, options.lfLineEnds);
    };
    switch (options.output) {
    case OutputKind::Table: return Table(entries, totals, options.summary, texts);
    case OutputKind::Json: return ComparisonJson(entries, totals, options.rules, roots, ReasonTextsOf(texts));
    case OutputKind::Comma: return report(ReportKind::Comma);
    case OutputKind::Tab: return report(ReportKind::Tab);
    case OutputKind::Text: return report(ReportKind::Text);
    case OutputKind::PlainComma:
    case OutputKind::PlainTab: break;  // refused with --diff
    }
    return {};
}

}  // namespace ruvo
