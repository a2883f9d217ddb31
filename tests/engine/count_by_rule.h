#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/c_scanner.h"
#include "engine/file_tables.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"

namespace ruvo::test {

// A C-family text counted the plain way, as the mask counter must count it:
// cut into pieces as SourceReader::NextPiece cuts them, each prepared and
// scanned. `state` goes on from the text before.
inline FileCounts CountByRule(std::string_view text, TextEncoding encoding, CState& state)
{
    auto line = std::make_unique<PreparedLine>();
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    FileCounts counts;
    LineFlagsOutput out;
    out.BeginFile();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t window = std::min(text.size() - at, kMaxLinePiece);
        const auto* lf = static_cast<const unsigned char*>(std::memchr(data + at, '\n', window));
        const std::size_t size = lf != nullptr ? static_cast<std::size_t>(lf - (data + at)) + 1 : window;
        ++counts.totalLines;
        if (PrepareLine(data + at, size, {encoding, false}, *line)) {
            ++counts.blankLines;
        } else {
            ScanCLine(*line, state, out);
        }
        at += size;
    }
    out.FinishFile(counts.sourceLines, counts.commentLines);
    return counts;
}

}  // namespace ruvo::test
