/*
 * Counts one file by way of a reusable scratch record and copies the figures out whatever the
 * outcome.
 */
#include "engine/counted_file.h"

#include "engine/file_counter.h"

namespace ruvo {

void CountInto(FileCounter& counter, FileCounts& scratch, const std::string& path, CountedFile& result,
               const PathBelow* found)
{
    result.outcome = counter.Count(path, scratch, result.error, found);
    result.sourceLines = scratch.sourceLines;
    result.commentLines = scratch.commentLines;
    result.blankLines = scratch.blankLines;
    result.totalLines = scratch.totalLines;
    result.language = scratch.language;
    // Count adds to what it finds, so leftovers would swell the next file.
    ResetFileCounts(scratch);
}

}  // namespace ruvo
