#include "engine/count_pool.h"

#include <algorithm>
#include <utility>

#include "engine/file_counter.h"

namespace ruvo {

struct CountPool::Tools {
    explicit Tools(CountingRules rules) : counter(rules) {}
    FileCounter counter;
    FileCounts counts;
};

CountPool::CountPool(std::vector<std::string> files, unsigned jobs, CountingRules rules, std::function<void()> ready,
                     const ThreadStarter& start)
    : files_(std::move(files)), rules_(rules), results_(files_.size()), ready_(std::make_unique<std::atomic<bool>[]>(files_.size())),
      onReady_(std::move(ready))
{
    const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(files_.size())));
    if (files_.empty()) return;
    // One job and nobody to call: the asking thread counts, which spares a
    // switch between two threads for every file.
    if (jobs <= 1 && !onReady_) {
        tools_.push_back(std::make_unique<Tools>(rules_));
        return;
    }
    tools_.reserve(threads);
    workers_.reserve(threads);
    // A worker's buffers are taken before it starts: running out of memory
    // ends the starting and never a worker.
    StartUpTo(threads, [this, &start] {
        Tools& tools = *tools_.emplace_back(std::make_unique<Tools>(rules_));
        workers_.push_back(start([this, &tools] { Work(tools); }));
    });
    if (!workers_.empty()) {
        tools_.resize(workers_.size());
        return;
    }
    // No worker at all: the asking thread counts, and is called once so that
    // an owner waiting for a ready call comes to ask.
    if (tools_.empty()) tools_.push_back(std::make_unique<Tools>(rules_));
    if (onReady_) onReady_();
}

CountPool::~CountPool()
{
    Stop();
    for (std::thread& worker : workers_) worker.join();
}

void CountPool::Stop() { stopped_.store(true); }

void CountPool::Work(Tools& tools)
{
    while (CountNext(tools)) {
        if (onReady_) onReady_();
    }
}

bool CountPool::CountNext(Tools& tools)
{
    if (stopped_.load()) return false;
    const std::size_t k = next_++;
    if (k >= files_.size()) return false;
    CountInto(tools.counter, tools.counts, files_[k], results_[k]);
    {
        // Under the lock, so that a waiter cannot miss the signal.
        std::lock_guard<std::mutex> guard(lock_);
        ready_[k].store(true, std::memory_order_release);
    }
    finished_.notify_all();
    return true;
}

bool CountPool::IsReady(std::size_t index)
{
    // Without workers the files up to the one asked for are counted here.
    if (workers_.empty()) {
        while (!Counted(index) && CountNext(*tools_.front())) {
        }
    }
    return Counted(index);
}

bool CountPool::WaitFor(std::size_t index, std::chrono::milliseconds limit)
{
    if (IsReady(index)) return true;
    std::unique_lock<std::mutex> guard(lock_);
    return finished_.wait_for(guard, limit, [this, index] { return Counted(index); });
}

}  // namespace ruvo
