#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/counting_rules.h"
#include "engine/file_family.h"
#include "engine/file_tables.h"
#include "engine/source_reader.h"
#include "platform/file_error.h"
#include "platform/open_below.h"

namespace ruvo {

class CRegionCounter;
class LineFlagsOutput;
class SourceReader;
class StandardBlockCounter;
struct PreparedLine;

enum class CountOutcome {
    Counted,
    Rejected,     // a non-blank line in a file of no counted family
    Unreadable,   // the file could not be opened or read
};

// Counts one file at a time into FileCounts: total and blank lines while
// reading, source and comment lines from the scanners. Its buffers are
// allocated once and reused for every file.
class FileCounter {
public:
    explicit FileCounter(CountingRules rules = CountingRules::Compatible);
    ~FileCounter();
    FileCounter(const FileCounter&) = delete;
    FileCounter& operator=(const FileCounter&) = delete;

    // Every file starts in the scanners' first state. On Rejected the line
    // counts hold what was read before the rejection.
    // `found`: where a search found it (see SourceReader::Open).
    CountOutcome Count(const std::string& path, FileCounts& counts, FileError& error,
                       const PathBelow* found = nullptr);

private:
    // Each gives how the reading ended: End, Error, or Again when the file
    // is to be counted from its start once more.
    SourceReader::Status CountOpened(const CountedExtension* counted, FileCounts& counts, FileError& error,
                                     bool& rejected);
    SourceReader::Status CountPieces(FileFamily family, FileCounts& counts, FileError& error, bool& rejected);
    SourceReader::Status CountByStandardRules(const CountedExtension& counted, FileCounts& counts, FileError& error);

    const CountingRules rules_;
    std::unique_ptr<SourceReader> reader_;
    // Taken with the counter, so that a count never fails for memory, but
    // made (its 200 KB touched) only by the first file that needs it: C
    // family files, most of them, never do.
    std::unique_ptr<std::optional<PreparedLine>> line_;
    std::unique_ptr<LineFlagsOutput> output_;
    std::unique_ptr<CRegionCounter> cCounter_;
    std::unique_ptr<StandardBlockCounter> standardCounter_;
};

}  // namespace ruvo
