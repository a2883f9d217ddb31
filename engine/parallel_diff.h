#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/file_diff.h"
#include "engine/worker_threads.h"

namespace ruvo {

// Compares `pairs` by `rules` on up to `jobs` threads, the calling thread among them
// (as many as `start` can start), each with its own buffers; the results
// come back in the order of `pairs`, whatever the number of threads.
// `progress` is called on the calling thread with the pairs done so far,
// now and then.
std::vector<FileDiff> DiffFiles(const std::vector<FilePair>& pairs, unsigned jobs, CountingRules rules,
                                const std::function<void(std::size_t done)>& progress, DiffLimits limits = {},
                                const ThreadStarter& start = StartThread);

}  // namespace ruvo
