// ruvo-count: counts source, comment and blank lines of files and folders
// without a window, and prints or saves the same reports as the program.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/diff_output.h"
#include "cli/explained_lines.h"
#include "cli/language_list.h"
#include "cli/search_messages.h"
#include "cli/output_writers.h"
#include "cli/run_output.h"
#include "cli/stderr_messages.h"
#include "cli/terminal_text.h"
#include "engine/count_as.h"
#include "engine/file_lines.h"
#include "engine/ordered_walk.h"
#include "engine/parallel_diff.h"
#include "platform/stop_signals.h"
#include "results/file_results.h"
#include "search/revision_pairs.h"

namespace ruvo {
namespace {

constexpr int kExitAllCounted = 0;
constexpr int kExitSomeNotCounted = 1;
constexpr int kExitUsage = 2;

// A usage error: what is wrong, and where to read how it goes.
int UsageFailure(std::string_view problem, const CliTexts& texts)
{
    std::cerr << "ruvo-count: " << TerminalSafe(problem) << "\n" << texts.seeHelp << "\n";
    return kExitUsage;
}

// A file of no counted kind, or one that could not be read, is told on
// stderr; false then.
bool ToldIfSkipped(const std::string& path, bool notCounted, bool unreadable, const FileError& error,
                   const CliTexts& texts)
{
    if (notCounted && error.failure == FileFailure::Binary) {
        Complain(path, ReasonOf(error, texts));
    } else if (notCounted) {
        Complain(path, texts.notCounted);
    } else if (unreadable) {
        ComplainOf(texts.cannotRead, error, texts);
    }
    return !notCounted && !unreadable;
}

// `bytes` as the whole output, to standard output or the file of -o.
bool OutputWhole(std::string_view bytes, const CliOptions& options, const CliTexts& texts)
{
    ProgressLine progress;
    RunOutput output(options, texts, progress);
    return output.Open() && output.Write(bytes) && output.Finish();
}

// Counts and writes as the files come, in the order of the run; with
// --sort the results are all held and sorted first. What was not counted
// or listed is told on stderr at its place in that order.
int Count(const CliOptions& options, const CliTexts& texts)
{
    ProgressLine progress;
    RunOutput output(options, texts, progress);
    if (!output.Open()) return kExitSomeNotCounted;
    const std::unique_ptr<ResultWriter> writer = WriterFor(options, texts, output);
    RunPlan plan(SearchRequestOf(options), NoteTellerOf(texts));
    RunTotals totals;
    std::vector<FileResult> sorted;
    bool complete = true;
    WalkSettings settings = WalkSettingsOf(plan, true);
    // Sorted, a file's share is made only once its place is known; with
    // --totals none is made.
    if (!options.sort && !options.totals && writer->ShapesInParallel()) {
        settings.shape = [&](const std::string& path, const CountedFile& counted, std::string& piece) {
            writer->Shape({path, ShownName(path, options.byName), counted}, piece);
        };
    }
    // Shares made in order take turns in one buffer.
    std::string shaped;
    const auto shapeAndAdd = [&](const FileView& file) {
        shaped.clear();
        writer->Shape(file, shaped);
        writer->Add(file.counted, shaped);
    };
    const bool written = WalkAndCount(
        plan.Places(), settings,
        [&](const WalkItem& item) {
            const bool file = item.kind == WalkItem::Kind::File;
            const bool counted = file && item.counted.outcome == CountOutcome::Counted;
            if (!counted) {
                // What stderr tells comes after the output written before it.
                output.Flush();
                progress.Clear();
                complete = false;
                if (!file) {
                    ToldOnStderr(item, texts);
                    // A folder not searched, a link or a path not reached; not a list or a repository.
                    if (!item.counted.error.path.empty()) {
                        writer->Unreached(item.counted.error, item.kind == WalkItem::Kind::BrokenLink);
                    }
                } else {
                    const bool rejected = item.counted.outcome == CountOutcome::Rejected;
                    ToldIfSkipped(item.path, rejected, !rejected, item.counted.error, texts);
                }
            }
            if (!file) return true;
            totals.Add(item.path, item.counted);
            if (options.totals) return true;
            if (options.sort) {
                sorted.push_back(FileResultOf(item.path, item.counted, options.byName));
                return true;
            }
            if (settings.shape) {
                writer->Add(item.counted, item.piece);
            } else {
                shapeAndAdd({item.path, ShownName(item.path, options.byName), item.counted});
            }
            return !output.HasFailed();
        },
        [&](std::size_t done, std::size_t found) {
            progress.Show(Fill(texts.counting, std::to_string(done), std::to_string(found)));
        });
    if (options.sort) {
        SortFileResults(sorted, *options.sort);
        for (const FileResult& result : sorted) shapeAndAdd(result.View());
    }
    progress.Clear();
    if (!written) return kExitSomeNotCounted;
    writer->Finish(totals);
    return output.Finish() && complete ? kExitAllCounted : kExitSomeNotCounted;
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

// Why the two sides of --diff cannot be compared: exit 2 when the arguments
// are at fault, 1 when what they name cannot be read.
int ToldWhyNotPaired(const PairingProblem& problem, const CliOptions& options, const CliTexts& texts)
{
    const auto usage = [](const std::string& text) {
        std::cerr << "ruvo-count: " << TerminalSafe(text) << "\n";
        return kExitUsage;
    };
    switch (problem.kind) {
    case PairingProblem::Kind::Unreachable: ComplainOf("", problem.error, texts); break;
    // A folder against a file is a comparison that cannot be asked for.
    case PairingProblem::Kind::KindsDiffer:
        return UsageFailure(Fill(texts.diffKindsDiffer, options.paths.front(), options.paths.back()), texts);
    case PairingProblem::Kind::NoRepository:
        if (problem.git.kind == GitProblem::Kind::NoWorkTree) return usage(std::string(texts.notInGitWorkTree));
        std::cerr << "ruvo-count: " << TerminalSafe(GitProblemText(problem.git, texts)) << "\n";
        break;
    case PairingProblem::Kind::BareRepository: return usage(std::string(texts.bareRepository));
    case PairingProblem::Kind::UnknownRevision: return usage(Fill(texts.unknownRevision, problem.argument));
    case PairingProblem::Kind::FolderOrRevision: return usage(Fill(texts.folderOrRevision, problem.argument));
    }
    return kExitSomeNotCounted;
}

int Diff(const CliOptions& options, const CliTexts& texts)
{
    ProgressLine progress;
    bool complete = true;
    PairingProblem problem;
    RevisionPlace place;
    if (!options.repositoryFolder.empty()) place.around = options.repositoryFolder;
    place.gitFolder = options.gitFolder;
    std::optional<std::vector<DiffEntry>> paired = PairSides(SearchRequestOf(options), place, NoteTellerOf(texts),
                                                             StderrReports(texts, progress), complete, problem);
    progress.Clear();
    if (!paired) return ToldWhyNotPaired(problem, options, texts);
    std::vector<DiffEntry>& entries = *paired;
    std::vector<FilePair> pairs;
    for (const DiffEntry& entry : entries) pairs.push_back(entry.pair);
    const std::string all = std::to_string(pairs.size());
    std::vector<FileDiff> diffs = DiffFiles(pairs, JobsOf(options.jobs), options.rules, [&](std::size_t done) {
        progress.Show(Fill(texts.comparing, std::to_string(done), all));
    });
    progress.Clear();
    for (std::size_t k = 0; k < entries.size(); ++k) entries[k].diff = std::move(diffs[k]);
    complete = ComplainOfUncompared(entries, texts) && complete;
    complete = OutputWhole(DiffOutput(entries, options, texts), options, texts) && complete;
    return complete ? kExitAllCounted : kExitSomeNotCounted;
}

// The one file's lines, each with what it counted as.
int Explain(const CliOptions& options, const CliTexts& texts)
{
    const std::string& path = options.paths[0];
    const CountedExtension* counted = CountedKindOf(path, options.rules);
    if (counted == nullptr) {
        Complain(path, texts.notCounted);
        return kExitSomeNotCounted;
    }
    ProgressLine progress;
    RunOutput output(options, texts, progress);
    if (!output.Open()) return kExitSomeNotCounted;
    FileLineReader reader;
    ExplainedLines lines(output, reader);
    FileError error;
    const bool read = reader.Read(path, *counted, options.rules, lines, error);
    if (!read) {
        output.Flush();
        ComplainOf(texts.cannotRead, error, texts);
    }
    return output.Finish() && read ? kExitAllCounted : kExitSomeNotCounted;
}

int Main(int argc, const char* const argv[])
{
    // Ctrl-C during a long run must not leave the named temporary file of -o.
    RemoveKeptFileOnStopSignals();
    const CliTexts& texts = TextsOfEnvironment();
    std::string problem;
    const auto options = ParseCliOptions(argc, argv, texts, problem);
    if (!options) return UsageFailure(problem, texts);
    if (options->action != CliOptions::Action::Count) {
        const std::string text = options->action == CliOptions::Action::Help      ? UsageText(texts)
                                 : options->action == CliOptions::Action::Languages ? LanguageList(texts)
                                                                                    : "ruvo-count " RUVO_VERSION "\n";
        return OutputWhole(text, CliOptions{}, texts) ? kExitAllCounted : kExitSomeNotCounted;
    }
    CountAsMap countAs;
    for (const std::string& mapping : options->countAs) countAs.Add(mapping);
    UseCountAs(std::move(countAs));
    if (options->explain) return Explain(*options, texts);
    return options->diff ? Diff(*options, texts) : Count(*options, texts);
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
