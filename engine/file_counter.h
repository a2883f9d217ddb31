#pragma once

#include <memory>
#include <string>

#include "engine/file_tables.h"
#include "platform/file_error.h"

namespace ruvo {

class LineFlagsOutput;
class SourceReader;
struct PreparedLine;

enum class CountOutcome {
    Counted,
    Rejected,     // a non-blank line in a file of no counted family
    Unreadable,   // the file could not be opened or read
};

// Counts one file at a time into FileCounts: total and blank lines while
// reading, source and comment lines from the scanner output. Its buffers are
// allocated once and reused for every file.
class FileCounter {
public:
    FileCounter();
    ~FileCounter();
    FileCounter(const FileCounter&) = delete;
    FileCounter& operator=(const FileCounter&) = delete;

    // Every file starts in the scanners' first state. On Rejected the line
    // counts hold what was read before the rejection.
    template <class Output>
    CountOutcome Count(const std::string& path, FileCounts& counts, Output& output, FileError& error);

private:
    std::unique_ptr<SourceReader> reader_;
    std::unique_ptr<PreparedLine> line_;
};

extern template CountOutcome FileCounter::Count<LineFlagsOutput>(const std::string&, FileCounts&, LineFlagsOutput&,
                                                                 FileError&);

}  // namespace ruvo
