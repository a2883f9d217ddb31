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

// Without -j, one thread per core.
unsigned JobsOf(const CliOptions& options) { return options.jobs != 0 ? options.jobs : OnlineCores(); }

// Counts in parallel; the results come in the order of `files`, so nothing
// printed depends on the number of threads.
std::vector<FileResult> Count(const std::vector<std::string>& files, const CliOptions& options,
                              const CliTexts& texts, ProgressLine& progress)
{
    const std::string all = std::to_string(files.size());
    std::vector<CountedFile> counted = CountFiles(files, JobsOf(options), [&](std::size_t done) {
        progress.Show(Fill(texts.counting, std::to_string(done), all));
    });
    progress.Clear();
    return FileResultsOf(files, std::move(counted), options.byName);
}

// A file of no counted kind, or one that could not be read, is told on
// stderr; false then.
bool ToldIfSkipped(const std::string& path, bool notCounted, bool unreadable, const FileError& error,
                   const CliTexts& texts)
{
    if (notCounted) {
        Complain(path, texts.notCounted);
    } else if (unreadable) {
        ComplainOf(texts.cannotRead, error, texts);
    }
    return !notCounted && !unreadable;
}

// Rejected and unreadable files are told in list order, whatever the sort.
bool ComplainOfUncounted(const std::vector<FileResult>& results, const CliTexts& texts)
{
    bool allCounted = true;
    for (const FileResult& result : results) {
        const CountOutcome outcome = result.counted.outcome;
        allCounted = ToldIfSkipped(result.path, outcome == CountOutcome::Rejected, outcome == CountOutcome::Unreadable,
                                   result.counted.error, texts) &&
                     allCounted;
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
    // A UTF-8 report never reads the CP932 bodies.
    if (options.encoding == ReportEncoding::Utf8) texts.cp932.reset();
    FileCounts counts;
    ResultRow row;
    for (const FileResult& result : results) {
        if (result.counted.outcome != CountOutcome::Counted) continue;
        counts.currentPath = result.path;
        CopyLineCounts(result.counted, counts);
        FillResultRow(counts, result.name, row);
        AppendReportRow(texts, row);
    }
    return ReportBytes(texts, kind, options.encoding, options.lfLineEnds);
}

std::string OutputOf(const std::vector<FileResult>& results, const CliOptions& options, const CliTexts& texts)
{
    switch (options.output) {
    case OutputKind::Table: {
        if (!options.summary) return FormatTerminalTable(results, TotalsOf(results), nullptr, texts);
        const std::vector<ExtensionTotals> byExtension = TotalsByExtension(results, options.sort);
        return FormatTerminalTable(results, TotalsOf(results), &byExtension, texts);
    }
    // JSON keys carry no order worth sorting: they stay in byte order.
    case OutputKind::Json:
        return JsonReport(results, TotalsOf(results), TotalsByExtension(results, std::nullopt), texts);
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
        const DiffStatus status = entry.diff.status;
        allCompared = ToldIfSkipped(entry.path, status == DiffStatus::NotCounted, status == DiffStatus::Unreadable,
                                    entry.diff.error, texts) &&
                      allCompared;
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
    std::vector<FileDiff> diffs = DiffFiles(pairs, JobsOf(options), [&](std::size_t done) {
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
