#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "platform/file_error.h"

namespace ruvo {

// What counting one file gave.
struct CountedFile {
    CountOutcome outcome = CountOutcome::Counted;
    std::int64_t sourceLines = 0;
    std::int64_t commentLines = 0;
    std::int64_t blankLines = 0;
    std::int64_t totalLines = 0;
    FileError error;
};

// Counts `files` with `jobs` threads, each with its own counter and
// buffers; the results come back in the order of `files`, so the output
// does not depend on the number of threads. `progress` is called on the
// calling thread with the number of files done so far, now and then.
std::vector<CountedFile> CountFiles(const std::vector<std::string>& files, unsigned jobs,
                                    const std::function<void(std::size_t done)>& progress);

// The cores this machine has online.
unsigned OnlineCores();

}  // namespace ruvo
