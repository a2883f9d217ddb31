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

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

std::vector<CountedFile> CountFiles(const std::vector<std::string>& files, unsigned jobs,
                                    const std::function<void(std::size_t done)>& progress, const ThreadStarter& start)
{
    CountPool pool(files, jobs, {}, start);
    std::vector<CountedFile> results;
    results.reserve(files.size());
    for (std::size_t k = 0; k < pool.Size(); ++k) {
        // The calling thread only reports progress while the workers count.
        while (!pool.WaitFor(k, std::chrono::milliseconds(100))) progress(pool.Done());
        results.push_back(pool.Result(k));
    }
    progress(pool.Done());
    return results;
}

}  // namespace ruvo
