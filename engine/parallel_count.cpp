/*
 * Helpers for counting files in parallel: how many cores are online, one file's count, and
 * starting a thread.
 */
#include "engine/parallel_count.h"

#include <unistd.h>

#include <utility>

#include "engine/file_counter.h"

namespace ruvo {

unsigned OnlineCores()
{
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure, which becomes 1 here.
    return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

void CountInto(FileCounter& counter, FileCounts& scratch, const std::string& path, CountedFile& result,
               const PathBelow* found)
{
    result.outcome = counter.Count(path, scratch, result.error, found);
    result.sourceLines = scratch.sourceLines;
    result.commentLines = scratch.commentLines;
    result.blankLines = scratch.blankLines;
    result.totalLines = scratch.totalLines;
    // Emptied only after the copies above, so scratch can serve the next file.
    ResetFileCounts(scratch);
}

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

}  // namespace ruvo
