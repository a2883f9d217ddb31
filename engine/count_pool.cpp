#include "engine/count_pool.h"

#include <algorithm>
#include <utility>

#include "engine/line_flags_output.h"

namespace ruvo {

CountPool::CountPool(std::vector<std::string> files, unsigned jobs, std::function<void()> ready)
    : files_(std::move(files)), results_(files_.size()), ready_(std::make_unique<std::atomic<bool>[]>(files_.size())),
      onReady_(std::move(ready))
{
    const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(files_.size())));
    if (files_.empty()) return;
    workers_.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
}

CountPool::~CountPool()
{
    Stop();
    for (std::thread& worker : workers_) worker.join();
}

void CountPool::Stop() { stopped_.store(true); }

void CountPool::Work()
{
    FileCounter counter;
    LineFlagsOutput output;
    FileCounts counts;
    for (std::size_t k = next_++; k < files_.size() && !stopped_.load(); k = next_++) {
        CountedFile& result = results_[k];
        result.outcome = counter.Count(files_[k], counts, output, result.error);
        result.sourceLines = counts.sourceLines;
        result.commentLines = counts.commentLines;
        result.blankLines = counts.blankLines;
        result.totalLines = counts.totalLines;
        ResetFileCounts(counts);
        {
            // Under the lock, so that a waiter cannot miss the signal.
            std::lock_guard<std::mutex> guard(lock_);
            ready_[k].store(true, std::memory_order_release);
        }
        finished_.notify_all();
        ++done_;
        if (onReady_) onReady_();
    }
}

bool CountPool::WaitFor(std::size_t index, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> guard(lock_);
    return finished_.wait_for(guard, limit, [this, index] { return IsReady(index); });
}

}  // namespace ruvo
