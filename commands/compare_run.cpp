/*
 * Compares two roots on a background thread and hands the result to the window's thread by posts.
 * Run starts Work, which pairs the trees, diffs the pairs and posts Finish; Finish or Stop then
 * calls End, which joins the thread and puts the window back. run_ and running_ are touched only
 * on the window's thread and need no lock, so Work gets its run number as an argument, while stop_
 * is atomic because Work reads it.
 */
#include "commands/compare_run.h"

#include <optional>
#include <exception>
#include <utility>

#include "engine/file_tables.h"
#include "engine/parallel_diff.h"
#include "platform/file_error.h"
#include "search/tree_pairs.h"

namespace ruvo {

struct CompareRun::Outcome {
    std::shared_ptr<Comparison> comparison;  // null when the roots could not be compared
    std::string message;                     // shown after the comparison, if any
};

namespace {

std::string KindsDifferMessage(const ComparedRoots& roots)
{
    return std::string(kKindsDifferMessage) + "\n" + roots.oldRoot + "\n" + roots.newRoot;
}

std::string LeftOutMessage(const std::vector<std::string>& paths)
{
    std::string message(kLeftOutMessage);
    // With 25 paths the loop names the first 20, and the dots stand for the other five.
    for (std::size_t k = 0; k < paths.size() && k < kMostPathsNamed; ++k) (message += '\n') += paths[k];
    if (paths.size() > kMostPathsNamed) message += "\n...";
    return message;
}

}  // namespace

CompareRun::CompareRun(CompareRunWindow& window, unsigned jobs, ThreadStarter start)
    : window_(window), jobs_(jobs), start_(std::move(start))
{
}

CompareRun::~CompareRun() { Stop(); }

void CompareRun::Run(ComparedRoots roots, SearchRequest search)
{
    if (IsRunning()) return;
    // Reset before the thread starts, or Work would see the last Stop and leave early.
    stop_ = false;
    const unsigned run = ++run_;
    try {
        thread_ = start_([this, run, roots = std::move(roots), search = std::move(search)]() mutable {
            Work(run, std::move(roots), std::move(search));
        });
    } catch (const std::exception&) {
        // std::system_error or std::bad_alloc: the system has no thread to give.
        window_.ShowMessage(kNoThreadMessage, kCompareErrorCaption);
        return;
    }
    running_ = true;
    waitCursor_ = std::make_unique<WaitCursor>(window_);
    window_.SetCounting(true);
    window_.SetProgress(0);
}

void CompareRun::Stop()
{
    if (!IsRunning()) return;
    stop_ = true;
    End();
}

void CompareRun::Work(unsigned run, ComparedRoots roots, SearchRequest request)
{
    auto outcome = std::make_shared<Outcome>();
    // The outer lambda refers to Work's own pointer, but the post copies the shared_ptr, so the
    // outcome lives on after Work has returned.
    const auto finish = [this, run, &outcome] { window_.Post([this, run, outcome] { Finish(run, outcome); }); };
    const CountingRules rules = request.rules;
    request.paths = {roots.oldRoot, roots.newRoot};
    request.jobs = jobs_;
    // The paths below the roots that could not be listed.
    std::vector<std::string> leftOut;
    const NoteTeller tell = [](const PlanNote& note) {
        return ToldNote{note.kind == PlanNote::Kind::Git ? note.path : note.error.path, ""};
    };
    const SearchReports reports{[&leftOut](const WalkItem& item) { leftOut.push_back(item.path); },
                                [](std::size_t) {}};
    bool complete = true;
    PairingProblem problem;
    std::optional<std::vector<DiffEntry>> paired = PairTrees(request, tell, reports, complete, problem);
    // Nothing is posted here: Stop is waiting in join and ends the run itself.
    if (stop_) return;
    if (!paired) {
        outcome->message = problem.kind == PairingProblem::Kind::Unreachable
                               ? FailureMessage(kCompareFailedMessage, problem.error)
                               : KindsDifferMessage(roots);
        finish();
        return;
    }
    std::vector<FilePair> pairs;
    pairs.reserve(paired->size());
    for (const DiffEntry& entry : *paired) pairs.push_back(entry.pair);
    int shown = 0;
    const auto progress = [&](std::size_t done) {
        const int position = WholePercent(static_cast<std::int64_t>(done), static_cast<std::int64_t>(pairs.size()));
        // Only a changed percentage is posted, so 10,000 pairs bring about a hundred posts, not
        // 10,000.
        if (position == shown) return;
        shown = position;
        window_.Post([this, run, position] {
            if (run == run_ && running_) window_.SetProgress(position);
        });
    };
    std::vector<FileDiff> diffs = DiffFiles(pairs, jobs_, rules, progress, {}, start_, &stop_);
    if (stop_) return;
    // Diffs are matched to entries by index, which works because pairs was filled from paired in
    // order.
    for (std::size_t k = 0; k < diffs.size(); ++k) (*paired)[k].diff = std::move(diffs[k]);
    outcome->comparison = std::make_shared<Comparison>(Comparison{std::move(roots), rules, std::move(*paired)});
    if (!leftOut.empty()) outcome->message = LeftOutMessage(leftOut);
    finish();
}

void CompareRun::Finish(unsigned run, const std::shared_ptr<Outcome>& outcome)
{
    if (run != run_ || !running_) return;
    // Ended before anything is shown, so IsRunning is already false when the window is called.
    End();
    if (outcome->comparison) window_.ShowComparison(outcome->comparison);
    if (!outcome->message.empty()) window_.ShowMessage(outcome->message, kCompareErrorCaption);
}

void CompareRun::End()
{
    // The join has to come before the next Run assigns to thread_, since assigning over a joinable
    // std::thread terminates the program.
    thread_.join();
    running_ = false;
    ++run_;
    waitCursor_.reset();
    window_.SetCounting(false);
}

}  // namespace ruvo
