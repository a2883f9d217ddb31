#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/comment_marker.h"
#include "engine/file_lines.h"

namespace ruvo {

// Lines between two of the comment marker's states an index keeps.
inline constexpr std::size_t kLinesPerMarkerState = 256;

// What each line of a file counted as and where it begins in the file:
// enough to show any stretch of its lines again, read once more, without
// holding their text (nine bytes a line, and the classifiers' state every
// kLinesPerMarkerState lines, from which their comment bytes are found).
struct LineIndex {
    std::vector<LineKind> kinds;
    std::vector<std::uint64_t> starts;  // the file's byte offset of each line's first byte
    std::uint64_t end = 0;              // where the last line ends
    TextEncoding encoding = TextEncoding::Utf8;
    std::vector<CommentMarkerState> markerStates;  // before lines 0, kLinesPerMarkerState, ...

    std::size_t Size() const { return kinds.size(); }
};

// Reads the file at `path` as a count reads it by `rules` (`counted` its
// kind) and indexes its lines; false, with `error`, when it cannot be read.
bool IndexLines(FileLineReader& reader, const std::string& path, const CountedExtension& counted, CountingRules rules,
                LineIndex& index, FileError& error);

// A line as it is shown: UTF-8, without its line end.
struct ShownLine {
    std::string text;
    bool cut = false;                // it went on beyond what was kept of it
    std::vector<ByteSpan> comments;  // the bytes of `text` its count read as comment
};

// Lines [first, first + count) of the indexed file, each kept to at most
// `widest` bytes (cut at a character's end); false, with `error`, when the
// file cannot be read or is no longer as it was indexed.
bool ReadIndexedLines(const std::string& path, const LineIndex& index, std::size_t first, std::size_t count,
                      std::size_t widest, std::vector<ShownLine>& lines, FileError& error);

}  // namespace ruvo
