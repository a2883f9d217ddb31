#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/counting_rules.h"
#include "engine/counted_file.h"
#include "engine/worker_threads.h"

namespace ruvo {

// Counts a list of files on worker threads, each with its own counter and
// buffers, and hands the results out in list order as they become ready,
// whatever the order the workers finish in.
class CountPool {
public:
    // Starts up to `jobs` workers through `start`, as many as the system
    // gives. `ready`, when given, is called on a worker thread after each
    // file. When not one worker starts, `ready` is called once, here, and
    // each file is counted on the thread that asks for it (IsReady, WaitFor),
    // so an owner that asks only after a ready call still gets every result.
    // With one job and no `ready`, no worker is started: the asking thread
    // counts.
    CountPool(std::vector<std::string> files, unsigned jobs, CountingRules rules, std::function<void()> ready = {},
              const ThreadStarter& start = StartThread);
    // Stops the workers at their next file and waits for them.
    ~CountPool();
    CountPool(const CountPool&) = delete;
    CountPool& operator=(const CountPool&) = delete;

    std::size_t Size() const { return files_.size(); }
    // Whether file `index` is counted; with no worker it is counted now,
    // with those before it.
    bool IsReady(std::size_t index);
    // The result of file `index`; only once IsReady(index).
    const CountedFile& Result(std::size_t index) const { return results_[index]; }
    // Waits up to `limit` for file `index`; false when it is not ready by then.
    bool WaitFor(std::size_t index, std::chrono::milliseconds limit);
    // No worker begins another file; those already begun are finished.
    void Stop();

private:
    struct Tools;

    bool Counted(std::size_t index) const { return ready_[index].load(std::memory_order_acquire); }
    void Work(Tools& tools);
    // Counts the next file nobody has taken; false when none is left or the
    // pool is stopped.
    bool CountNext(Tools& tools);

    const std::vector<std::string> files_;
    const CountingRules rules_;
    std::vector<CountedFile> results_;
    std::unique_ptr<std::atomic<bool>[]> ready_;
    std::function<void()> onReady_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex lock_;
    std::condition_variable finished_;
    // Those of each worker; with no worker, those of the asking thread.
    std::vector<std::unique_ptr<Tools>> tools_;
    std::vector<std::thread> workers_;
};

}  // namespace ruvo
