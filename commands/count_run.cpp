#include "commands/count_run.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/counted_file.h"
#include "platform/file_error.h"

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
    window_.SetProgress(0);
    next_ = 0;
    total_ = files_.Count();
    progress_ = 0;

    std::vector<std::string> paths = files_.paths;
    // Workers only ask for a call on the window's thread, and ask again only
    // once the last call has begun, so a run posts far fewer calls than it
    // counts files. A call that comes after the run has ended finds no pool.
    pool_ = std::make_unique<CountPool>(std::move(paths), jobs_, rules, [this] {
        if (!posted_.exchange(true)) window_.Post([this] {
            posted_.store(false);
            TakeReadyResults();
        });
    });
}

void CountRun::Stop()
{
    if (!IsRunning()) return;
    // While a result is being taken (a message box is up) the pool stays:
    // the loop taking it ends the run once the message is answered.
    if (taking_) {
        pool_->Stop();
        stopAsked_ = true;
        return;
    }
    End();
}

void CountRun::TakeReadyResults()
{
    // A message box shown below lets the window's thread take calls again;
    // those leave the results to the loop that is already taking them.
    if (taking_ || !IsRunning()) return;
    taking_ = true;
    bool unreadable = false;
    while (!stopAsked_ && next_ < total_ && pool_->IsReady(static_cast<std::size_t>(next_))) {
        const int index = next_++;
        if (!TakeResult(index, pool_->Result(static_cast<std::size_t>(index)))) {
            unreadable = true;
            break;
        }
        const int progress = WholePercent(index + 1, total_);
        if (progress != progress_) {
            progress_ = progress;
            window_.SetProgress(progress);
        }
    }
    taking_ = false;
    const bool finished = next_ == total_;
    if (stopAsked_ || unreadable || finished) End();
    if (finished && !unreadable && files_.Count() != 0) window_.EnableResults();
}

bool CountRun::TakeResult(int index, const CountedFile& counted)
{
    counts_.currentPath = files_.paths[index];
    if (counted.outcome != CountOutcome::Counted) {
        results_.uncounted.push_back({results_.resultCount, files_.paths[index], results_.rows[index].displayName,
                                      counted.outcome == CountOutcome::Unreadable, counted.error});
    }
    switch (counted.outcome) {
    case CountOutcome::Unreadable:
        window_.ShowMessage(FailureMessage("ファイルを読み込めませんでした。", counted.error), kReadErrorCaption);
        return false;
    case CountOutcome::Rejected:
        if (counted.error.failure == FileFailure::Binary) {
            window_.ShowMessage(FailureMessage("計算しませんでした。", counted.error), kNotCountedCaption);
        } else {
            window_.ShowMessage(kNotCountedMessage, kNotCountedCaption);
        }
        if (files_.Count() == 1) files_.paths.clear();
        break;
    case CountOutcome::Counted:
        CopyLineCounts(counted, counts_);
        FillResultRow(counts_, results_.rows[index].displayName, results_.rows[results_.resultCount]);
        ++results_.rows[0].countedFiles;
        ++results_.resultCount;
        break;
    }
    ResetFileCounts(counts_);
    return true;
}

void CountRun::End()
{
    pool_.reset();
    stopAsked_ = false;
    waitCursor_.reset();
    window_.SetCounting(false);
}

}  // namespace ruvo
