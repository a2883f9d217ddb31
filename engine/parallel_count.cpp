#include "engine/parallel_count.h"

#include <unistd.h>

#include <chrono>
#include <utility>

#include "engine/count_pool.h"

namespace ruvo {

unsigned OnlineCores()
{
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

void CountInto(FileCounter& counter, FileCounts& scratch, const std::string& path, CountedFile& result)
{
    result.outcome = counter.Count(path, scratch, result.error);
    result.sourceLines = scratch.sourceLines;
    result.commentLines = scratch.commentLines;
    result.blankLines = scratch.blankLines;
    result.totalLines = scratch.totalLines;
    ResetFileCounts(scratch);
}

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

std::vector<CountedFile> CountFiles(const std::vector<std::string>& files, unsigned jobs,
                                    const std::function<void(std::size_t done)>& progress, const ThreadStarter& start)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kProgressEvery = std::chrono::milliseconds(100);
    CountPool pool(files, jobs, {}, start);
    std::vector<CountedFile> results;
    results.reserve(files.size());
    Clock::time_point shown = Clock::now();
    for (std::size_t k = 0; k < pool.Size(); ++k) {
        while (!pool.WaitFor(k, kProgressEvery)) progress(pool.Done());
        results.push_back(pool.Result(k));
        // When this thread counts itself, WaitFor never waits.
        if (Clock::now() - shown >= kProgressEvery) {
            progress(pool.Done());
            shown = Clock::now();
        }
    }
    progress(pool.Done());
    return results;
}

}  // namespace ruvo
