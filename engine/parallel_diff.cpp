/*
 * Compares file pairs on several threads that share one atomic index: each claims the next pair
 * and writes to that pair's own slot, until none is left or stop is set.
 */
#include "engine/parallel_diff.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace ruvo {

std::vector<FileDiff> DiffFiles(const std::vector<FilePair>& pairs, unsigned jobs, CountingRules rules,
                                const std::function<void(std::size_t done)>& progress, DiffLimits limits,
                                const ThreadStarter& start, const std::atomic<bool>* stop)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kProgressEvery = std::chrono::milliseconds(100);
    std::vector<FileDiff> results(pairs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&](FileDiffer& differ, bool reports) {
        Clock::time_point shown = Clock::now();
        const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
        // The flag is read before an index is claimed, so no claimed pair is skipped.
        for (std::size_t k; !stopped() && (k = next++) < pairs.size();) {
            results[k] = differ.Compare(pairs[k]);
            ++done;
            if (reports && Clock::now() - shown >= kProgressEvery) {
                progress(done.load());
                shown = Clock::now();
            }
        }
    };
    // 8 jobs and 3 pairs give 3, so 2 more are asked for; no pairs give 1.
    const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(pairs.size())));
    FileDiffer own(rules, limits);
    std::vector<std::unique_ptr<FileDiffer>> differs;
    std::vector<std::thread> workers;
    // This thread compares, too, with those that start.
    StartUpTo(threads - 1, [&] {
        // Held by pointer, so the reference a running thread uses survives the vector's growth.
        FileDiffer& differ = *differs.emplace_back(std::make_unique<FileDiffer>(rules, limits));
        workers.push_back(start([&work, &differ] { work(differ, false); }));
    });
    work(own, true);
    // The workers use this function's locals, so they must end before it returns.
    for (std::thread& worker : workers) worker.join();
    progress(done.load());
    return results;
}

}  // namespace ruvo
