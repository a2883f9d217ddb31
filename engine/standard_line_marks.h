#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ruvo {

// What one line has shown so far under the standard rules.
struct LineMarks {
    bool any = false;      // a byte at all, blank or not
    bool code = false;     // a non-blank byte outside comments
    bool comment = false;  // a non-blank byte inside a comment, markers included
};

// The lines of one file, each taken when it ends.
struct LineTally {
    std::int64_t sourceLines = 0;
    std::int64_t commentLines = 0;
    std::int64_t blankLines = 0;
    std::int64_t totalLines = 0;

    void Add(const LineMarks& line)
    {
        ++totalLines;
        sourceLines += line.code ? 1 : 0;
        commentLines += line.comment ? 1 : 0;
        blankLines += line.code || line.comment ? 0 : 1;
    }
    void Add(const LineTally& other)
    {
        sourceLines += other.sourceLines;
        commentLines += other.commentLines;
        blankLines += other.blankLines;
        totalLines += other.totalLines;
    }
    bool operator==(const LineTally&) const = default;
};

// Cuts `characters` at its line feeds: `run` gets each stretch of a line
// (never empty), `endLine` is called at each line feed, then the line is
// tallied and `line` starts afresh. A line cut off at the end stays open in
// `line`, for the next call.
template <class RunStretch, class EndLine>
void ScanLines(const unsigned char* characters, std::size_t count, LineMarks& line, LineTally& tally,
               RunStretch&& run, EndLine&& endLine)
{
    while (count > 0) {
        const auto* lineFeed = static_cast<const unsigned char*>(std::memchr(characters, '\n', count));
        const std::size_t length = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - characters) : count;
        if (length > 0) {
            line.any = true;
            run(characters, length);
        }
        if (lineFeed == nullptr) return;
        endLine();
        tally.Add(line);
        line = LineMarks{};
        characters += length + 1;
        count -= length + 1;
    }
}

// Ends the file: a last line without a line feed counts if it has any byte.
template <class EndLine>
void FinishLines(LineMarks& line, LineTally& tally, EndLine&& endLine)
{
    if (line.any) {
        endLine();
        tally.Add(line);
    }
    line = LineMarks{};
}

}  // namespace ruvo
