#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_family.h"
#include "platform/file_error.h"

namespace ruvo {

class FileLineReader;

// What a non-blank line is, as a count splits it; a line may be both.
inline constexpr std::uint8_t kSourceLine = 1;
inline constexpr std::uint8_t kCommentLine = 2;

// Beyond these a file's lines are not kept for comparing, so that a pair
// of files stays within about 100 MB.
inline constexpr std::size_t kMaxComparedBytes = 24u << 20;
inline constexpr std::size_t kMaxComparedLines = 1u << 20;

// The non-blank lines of one file, as they are compared, and as UTF-8
// text, so that a file whose encoding alone changed compares equal. By the
// compatible rules a line is prepared as a count prepares it (blanks left
// out); by the standard rules each run of blanks is one space and a line
// has none at its ends, so that indentation is no change and `a/b` and
// `a / b` differ.
struct LineSequence {
    std::vector<std::uint8_t> classes;  // of every line, kept or not
    bool kept = true;                   // false: too large, only the classes are there
    std::string text;                   // the kept lines, one after another
    std::vector<std::size_t> ends;      // where each kept line ends in `text`
    std::vector<std::size_t> hashes;    // of each kept line, to tell most lines apart quickly

    std::size_t Size() const { return classes.size(); }
    std::string_view Line(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
    bool Same(const LineSequence& other, std::size_t i, std::size_t j) const
    {
        return hashes[i] == other.hashes[j] && Line(i) == other.Line(j);
    }
};

// Reads files into LineSequences with buffers allocated once and reused.
class LineSequenceReader {
public:
    LineSequenceReader();
    ~LineSequenceReader();
    LineSequenceReader(const LineSequenceReader&) = delete;
    LineSequenceReader& operator=(const LineSequenceReader&) = delete;

    // `counted` is the file's kind under `rules`. False when the file
    // cannot be read.
    bool Read(const std::string& path, const CountedExtension& counted, CountingRules rules, LineSequence& lines,
              FileError& error);
    // The same of `content`, read as the file `name`.
    bool ReadContent(const std::string& name, std::string_view content, const CountedExtension& counted,
                     CountingRules rules, LineSequence& lines, FileError& error);

private:
    class Keeper;

    std::unique_ptr<FileLineReader> reader_;
};

}  // namespace ruvo
