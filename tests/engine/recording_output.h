/*
 * Test support that stands in for a real output: a scanner's bytes are gathered in two strings,
 * and Prepare builds the PreparedLine to scan.
 */
#pragma once

#include <string>

#include "engine/prepared_line.h"

namespace ruvo::test {

// Keeps the bytes a scanner sends to each side, up to the line end.
struct RecordingOutput {
    std::string source;
    std::string comment;
    // EndLine only counts here and adds no LF, so the bytes of successive lines run together in
    // the strings.
    int lineEnds = 0;

    void Code(unsigned char b) { source += static_cast<char>(b); }
    void Comment(unsigned char b) { comment += static_cast<char>(b); }
    void CodeRun(const unsigned char* bytes, std::size_t count) { source.append(bytes, bytes + count); }
    void CommentRun(const unsigned char* bytes, std::size_t count) { comment.append(bytes, bytes + count); }
    void EndLine() { ++lineEnds; }
};

inline void Prepare(const std::string& raw, PreparedLine& line, PreparationOptions options = {})
{
    const std::string withEnd = raw + "\n";
    PrepareLine(reinterpret_cast<const unsigned char*>(withEnd.data()), withEnd.size(), options, line);
}

}  // namespace ruvo::test
