// ruvo-count: counts source, comment and blank lines of files and folders
// without a window, and prints or saves the same reports as the program.

#include <cerrno>
#include <cstdio>
#include <optional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/diff_output.h"
#include "cli/diff_pairs.h"
#include "cli/file_collection.h"
#include "cli/file_results.h"
#include "cli/json_report.h"
#include "cli/report_bytes.h"
#include "cli/stderr_messages.h"
#include "cli/terminal_table.h"
#include "cli/terminal_text.h"
#include "engine/parallel_count.h"
#include "engine/parallel_diff.h"
#include "platform/replace_file.h"

namespace ruvo {
namespace {

constexpr int kExitAllCounted = 0;
constexpr int kExitSomeNotCounted = 1;
constexpr int kExitUsage = 2;

// Counts in parallel; the results come in the order of `files`, so nothing
// printed depends on the number of threads.
std::vector<FileResult> Count(const std::vector<std::string>& files, const CliOptions& options,
                              const CliTexts& texts, ProgressLine& progress)
{
    const std::string all = std::to_string(files.size());
    const unsigned jobs = options.jobs != 0 ? options.jobs : OnlineCores();
    std::vector<CountedFile> counted = CountFiles(files, jobs, [&](std::size_t done) {
        progress.Show(Fill(texts.counting, std::to_string(done), all));
    });
    progress.Clear();
    return FileResultsOf(files, std::move(counted), options.byName);
}

// Rejected and unreadable files are told in list order, whatever the sort.
bool ComplainOfUncounted(const std::vector<FileResult>& results, const CliTexts& texts)
{
    bool allCounted = true;
    for (const FileResult& result : results) {
        if (result.counted.outcome == CountOutcome::Rejected) {
            Complain(result.path, texts.notCounted);
        } else if (result.counted.outcome == CountOutcome::Unreadable) {
            ComplainOf(texts.cannotRead, result.counted.error, texts);
        } else {
            continue;
        }
        allCounted = false;
    }
    return allCounted;
}

// The run's whole output; standard output is closed right after, so that a
// full disk or a failing close is told and not only hinted at by the status.
bool WriteStdout(std::string_view bytes, const CliTexts& texts)
{
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (written && closed) return true;
    const int reason = written ? errno : writeErrno;
    ComplainOf(texts.cannotWrite, FileErrorFor(std::string(texts.standardOutput), reason != 0 ? reason : EIO), texts);
    return false;
}

std::string ReportOf(const std::vector<FileResult>& results, ReportKind kind, const CliOptions& options)
{
    ReportTexts texts;
    FileCounts counts;
    ResultRow row;
    for (const FileResult& result : results) {
        if (result.counted.outcome != CountOutcome::Counted) continue;
        counts.currentPath = result.path;
        counts.sourceLines = result.counted.sourceLines;
        counts.commentLines = result.counted.commentLines;
        counts.blankLines = result.counted.blankLines;
        counts.totalLines = result.counted.totalLines;
        FillResultRow(counts, result.name, row);
        AppendReportRow(texts, row);
    }
    return ReportBytes(texts, kind, options.encoding, options.lfLineEnds);
}

std::string OutputOf(const std::vector<FileResult>& results, const CliOptions& options, const CliTexts& texts)
{
    const LineTotals totals = TotalsOf(results);
    switch (options.output) {
    case OutputKind::Table: {
        const std::vector<ExtensionTotals> byExtension = TotalsByExtension(results, options.sort);
        return FormatTerminalTable(results, totals, options.summary ? &byExtension : nullptr, texts);
    }
    // JSON keys carry no order worth sorting: they stay in byte order.
    case OutputKind::Json: return JsonReport(results, totals, TotalsByExtension(results, std::nullopt), texts);
    case OutputKind::Comma: return ReportOf(results, ReportKind::Comma, options);
    case OutputKind::Tab: return ReportOf(results, ReportKind::Tab, options);
    case OutputKind::Text: return ReportOf(results, ReportKind::Text, options);
    }
    return {};
}

bool Output(const std::string& bytes, const CliOptions& options, const CliTexts& texts)
{
    if (options.outputPath.empty()) return WriteStdout(bytes, texts);
    FileError error;
    if (ReplaceFileContents(options.outputPath, bytes, error)) return true;
    ComplainOf(texts.cannotSave, error, texts);
    return false;
}

// Pairs that could not be compared are told in list order.
bool ComplainOfUncompared(const std::vector<DiffEntry>& entries, const CliTexts& texts)
{
    bool allCompared = true;
    for (const DiffEntry& entry : entries) {
        if (entry.diff.status == DiffStatus::NotCounted) {
            Complain(entry.path, texts.notCounted);
        } else if (entry.diff.status == DiffStatus::Unreadable) {
            ComplainOf(texts.cannotRead, entry.diff.error, texts);
        } else {
            continue;
        }
        allCompared = false;
    }
    return allCompared;
}

int Diff(const CliOptions& options, const CliTexts& texts)
{
    ProgressLine progress;
    bool complete = true;
    std::optional<std::vector<DiffEntry>> paired = PairFiles(options, texts, complete, progress);
    if (!paired) return kExitSomeNotCounted;
    std::vector<DiffEntry>& entries = *paired;
    std::vector<FilePair> pairs;
    for (const DiffEntry& entry : entries) pairs.push_back(entry.pair);
    const std::string all = std::to_string(pairs.size());
    const unsigned jobs = options.jobs != 0 ? options.jobs : OnlineCores();
    std::vector<FileDiff> diffs = DiffFiles(pairs, jobs, [&](std::size_t done) {
        progress.Show(Fill(texts.comparing, std::to_string(done), all));
    });
    progress.Clear();
    for (std::size_t k = 0; k < entries.size(); ++k) entries[k].diff = std::move(diffs[k]);
    complete = ComplainOfUncompared(entries, texts) && complete;
    complete = Output(DiffOutput(entries, options, texts), options, texts) && complete;
    return complete ? kExitAllCounted : kExitSomeNotCounted;
}

int Main(int argc, const char* const argv[])
{
    const CliTexts& texts = TextsOfEnvironment();
    std::string problem;
    const auto options = ParseCliOptions(argc, argv, texts, problem);
    if (!options) {
        std::cerr << "ruvo-count: " << TerminalSafe(problem) << "\n" << texts.seeHelp << "\n";
        return kExitUsage;
    }
    if (options->action != CliOptions::Action::Count) {
        const std::string text =
            options->action == CliOptions::Action::Help ? UsageText(texts) : "ruvo-count " RUVO_VERSION "\n";
        return WriteStdout(text, texts) ? kExitAllCounted : kExitSomeNotCounted;
    }
    if (options->diff) return Diff(*options, texts);
    ProgressLine progress;
    std::vector<std::string> files;
    bool complete = CollectFiles(*options, texts, files, progress);
    std::vector<FileResult> results = Count(files, *options, texts, progress);
    complete = ComplainOfUncounted(results, texts) && complete;
    if (options->sort) SortFileResults(results, *options->sort);
    complete = Output(OutputOf(results, *options, texts), *options, texts) && complete;
    return complete ? kExitAllCounted : kExitSomeNotCounted;
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
