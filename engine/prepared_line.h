#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/source_reader.h"
#include "engine/text_encoding.h"

namespace ruvo {

// One line as the scanners see it: blanks removed, cut at the first NUL,
// then a line end. In a CP932 file a 0x5C may be the second byte of a
// two-byte character; secondByte says so, and such a byte is never taken
// for a backslash.
struct PreparedLine {
    std::array<unsigned char, kMaxLinePiece + 1> bytes{};
    std::array<bool, kMaxLinePiece + 1> secondByte{};
    std::size_t length = 0;  // bytes before the line end

    bool IsBackslash(std::size_t p) const { return bytes[p] == '\\' && !secondByte[p]; }
};

struct PreparationOptions {
    TextEncoding encoding = TextEncoding::Utf8;
    bool lowerCase = false;  // HTML tag names are matched in lower case
};

// Fills `line` from one raw piece; returns true when the piece is a blank
// line, i.e. it ends in LF and holds nothing but spaces, tabs and
// full-width spaces before it.
bool PrepareLine(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line);

// As PrepareLine, and where each byte it keeps stood in `raw`: `origins[k]`
// is the offset in `raw` of the prepared line's byte k.
bool PrepareLine(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line,
                 std::vector<std::size_t>& origins);

}  // namespace ruvo
