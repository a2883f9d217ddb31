#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
    std::string_view language = {};  // as it was read; empty for one of no counted kind
};

// A counted file's line counts, where a result row is filled from.
inline void CopyLineCounts(const CountedFile& counted, FileCounts& counts)
{
    counts.sourceLines = counted.sourceLines;
    counts.commentLines = counted.commentLines;
    counts.blankLines = counted.blankLines;
    counts.totalLines = counted.totalLines;
    counts.language = counted.language;
}

// Counts the file at `path` into `result`; `scratch` is left as found.
// `found`: where a search found it (see SourceReader::Open).
void CountInto(FileCounter& counter, FileCounts& scratch, const std::string& path, CountedFile& result,
               const PathBelow* found = nullptr);

}  // namespace ruvo
