#pragma once

#include <atomic>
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
// now and then. Once `stop` is set no pair is begun: the pairs left keep
// an empty FileDiff, and the whole is for the bin.
std::vector<FileDiff> DiffFiles(const std::vector<FilePair>& pairs, unsigned jobs, CountingRules rules,
                                const std::function<void(std::size_t done)>& progress, DiffLimits limits = {},
                                const ThreadStarter& start = StartThread, const std::atomic<bool>* stop = nullptr);

}  // namespace ruvo
