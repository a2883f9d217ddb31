/*
 * Runs a count in the background and brings its results back into the shared tables. Run resets
 * the tables and starts a pool; the workers post TakeReadyResults to the window's thread, which
 * takes finished files in list order and calls Finish after the last. A live pool_ is what running
 * means, so End, by dropping the pool, turns calls still on their way into no-ops.
 */
#include "commands/count_run.h"

#include <string>
#include <utility>
#include <vector>

#include "commands/uncounted_message.h"
#include "engine/counted_file.h"

namespace ruvo {

CountRun::CountRun(FileList& files, FileCounts& counts, ResultTable& results, CountRunWindow& window,
                   unsigned jobs)
    : files_(files), counts_(counts), results_(results), window_(window), jobs_(jobs)
{
}

CountRun::~CountRun() { Stop(); }

void CountRun::Run(CountingRules rules)
{
    if (IsRunning()) return;
    waitCursor_.emplace(window_);
    ResetCountRun(counts_, results_);
    results_.rules = rules;
    if (files_.Count() == 0) {
        waitCursor_.reset();
        return;
    }
    window_.SetCounting(true);
    next_ = 0;
    total_ = files_.Count();
    window_.SetFilesDone(0, total_);

    std::vector<std::string> paths = files_.paths;
    // Workers only ask for a call on the window's thread, and ask again only
    // once the last call has begun, so a run posts far fewer calls than it
    // counts files. A call that comes after the run has ended finds no pool.
    pool_ = std::make_unique<CountPool>(std::move(paths), jobs_, rules, [this] {
        if (!posted_.exchange(true)) window_.Post([this] {
            // Cleared before the taking, not after: a result that gets ready meanwhile then posts
            // a new call. Cleared after, the last result could go unannounced and the run would
            // never finish.
            posted_.store(false);
            TakeReadyResults();
        });
    });
}

void CountRun::Stop()
{
    if (IsRunning()) End();
}

void CountRun::Interrupt()
{
    if (IsRunning()) Finish();
}

void CountRun::TakeReadyResults()
{
    if (!IsRunning()) return;
    const int first = next_;
    // Stops at the first gap: with files 0, 1 and 3 ready, it takes 0 and 1 and leaves 3 until 2
    // is ready.
    while (next_ < total_ && pool_->IsReady(static_cast<std::size_t>(next_))) {
        const int index = next_++;
        TakeResult(index, pool_->Result(static_cast<std::size_t>(index)));
    }
    if (next_ != first) window_.SetFilesDone(next_, total_);
    if (next_ == total_) Finish();
}

void CountRun::TakeResult(int index, const CountedFile& counted)
{
    counts_.currentPath = files_.paths[index];
    switch (counted.outcome) {
    case CountOutcome::Unreadable:
    case CountOutcome::Rejected:
        results_.uncounted.push_back({results_.resultCount, files_.paths[index], results_.rows[index].displayName,
                                      counted.outcome == CountOutcome::Unreadable, counted.error});
        // The loop in TakeReadyResults goes by total_ and the pool has its own copy of the paths,
        // so neither depends on the list cleared here.
        if (counted.outcome == CountOutcome::Rejected && files_.Count() == 1) files_.paths.clear();
        break;
    case CountOutcome::Counted:
        CopyLineCounts(counted, counts_);
        // Rows close up over uncounted files: if file 0 is rejected and file 1 counted, the name
        // is read from row 1 and the result goes to row 0.
        FillResultRow(counts_, results_.rows[index].displayName, results_.rows[results_.resultCount]);
        ++results_.rows[0].countedFiles;
        ++results_.resultCount;
        break;
    }
    ResetFileCounts(counts_);
}

void CountRun::End()
{
    pool_.reset();
    waitCursor_.reset();
    window_.SetCounting(false);
}

void CountRun::Finish()
{
    End();
    if (results_.resultCount != 0) window_.EnableResults();
    if (!results_.uncounted.empty()) {
        window_.ShowMessage(UncountedMessage(results_.uncounted, results_.resultCount),
                            UncountedCaption(results_.uncounted));
    }
}

}  // namespace ruvo
