#include "engine/parallel_count.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/line_flags_output.h"

namespace ruvo {

namespace {

void CountSome(const std::vector<std::string>& files, std::vector<CountedFile>& results,
               std::atomic<std::size_t>& next, std::atomic<std::size_t>& done)
{
    FileCounter counter;
    LineFlagsOutput output;
    FileCounts counts;
    for (std::size_t k = next++; k < files.size(); k = next++) {
        CountedFile& result = results[k];
        result.outcome = counter.Count(files[k], counts, output, result.error);
        result.sourceLines = counts.sourceLines;
        result.commentLines = counts.commentLines;
        result.blankLines = counts.blankLines;
        result.totalLines = counts.totalLines;
        ResetFileCounts(counts);
        ++done;
    }
}

}  // namespace

unsigned OnlineCores()
{
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

std::vector<CountedFile> CountFiles(const std::vector<std::string>& files, unsigned jobs,
                                    const std::function<void(std::size_t done)>& progress)
{
    std::vector<CountedFile> results(files.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(files.size())));
    std::vector<std::thread> workers;
    workers.reserve(threads);
    std::mutex finishedLock;
    std::condition_variable finishedSignal;
    unsigned finished = 0;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            CountSome(files, results, next, done);
            std::lock_guard<std::mutex> lock(finishedLock);
            ++finished;
            finishedSignal.notify_one();
        });
    }
    // The calling thread only reports progress while the workers count.
    std::unique_lock<std::mutex> lock(finishedLock);
    while (!finishedSignal.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished == threads; })) {
        lock.unlock();
        progress(done.load());
        lock.lock();
    }
    lock.unlock();
    for (std::thread& worker : workers) worker.join();
    progress(done.load());
    return results;
}

}  // namespace ruvo
