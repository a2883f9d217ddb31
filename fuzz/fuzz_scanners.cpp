// PrepareLine, ScanCLine and ScanHtmlLine on the input cut into lines at
// LF, as a file's lines in sequence (states carried from line to line), in
// both encodings; HTML lines lower-cased as the counter prepares them.
// Invariants:
//  - a prepared line holds no blank, NUL or LF before its end, ends in LF,
//    is no longer than its piece, and a blank line has length 0;
//  - a lower-cased line holds no 'A'..'Z'; only CP932 marks second bytes,
//    and only right after a first byte;
//  - each scan ends its line exactly once, as its last call, and passes no
//    empty run (a run of nothing would count as a line with code);
//  - the bytes passed on, code and comment together in call order, are the
//    prepared line, every byte exactly once;
//  - the states stay within 0..4.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/c_scanner.h"
#include "engine/html_scanner.h"
#include "engine/prepared_line.h"
#include "fuzz/fuzz_check.h"

namespace {

struct RecordingOutput {
    std::vector<unsigned char> bytes;
    std::size_t codeBytes = 0;
    std::size_t commentBytes = 0;
    int endLines = 0;

    void Take(unsigned char b)
    {
        FUZZ_CHECK(endLines == 0);
        bytes.push_back(b);
    }
    void Code(unsigned char b)
    {
        Take(b);
        ++codeBytes;
    }
    void Comment(unsigned char b)
    {
        Take(b);
        ++commentBytes;
    }
    void CodeRun(const unsigned char* run, std::size_t count)
    {
        FUZZ_CHECK(count > 0);
        for (std::size_t i = 0; i < count; ++i) Code(run[i]);
    }
    void CommentRun(const unsigned char* run, std::size_t count)
    {
        FUZZ_CHECK(count > 0);
        for (std::size_t i = 0; i < count; ++i) Comment(run[i]);
    }
    void EndLine() { ++endLines; }
};

template <class State>
bool ValidState(State state)
{
    const auto number = static_cast<std::int32_t>(state);
    return number >= 0 && number <= 4;
}

void CheckPrepared(const ruvo::PreparedLine& line, std::size_t pieceSize, bool blank, ruvo::PreparationOptions options)
{
    FUZZ_CHECK(line.length <= pieceSize);
    FUZZ_CHECK(line.bytes[line.length] == '\n');
    FUZZ_CHECK(!blank || line.length == 0);
    for (std::size_t i = 0; i < line.length; ++i) {
        const unsigned char b = line.bytes[i];
        FUZZ_CHECK(b != '\n' && b != 0);
        if (options.lowerCase) FUZZ_CHECK(!(b >= 'A' && b <= 'Z'));
        if (line.secondByte[i]) {
            FUZZ_CHECK(options.encoding == ruvo::TextEncoding::Cp932);
            FUZZ_CHECK(i > 0 && !line.secondByte[i - 1]);
        } else {
            // A CP932 second byte is never 0x20 or 0x09, so no blank is kept.
            FUZZ_CHECK(b != ' ' && b != '\t');
        }
    }
}

void CheckScan(const ruvo::PreparedLine& line, const RecordingOutput& out)
{
    FUZZ_CHECK(out.endLines == 1);
    FUZZ_CHECK(out.codeBytes + out.commentBytes == line.length);
    FUZZ_CHECK(out.bytes.size() == line.length);
    for (std::size_t i = 0; i < line.length; ++i) FUZZ_CHECK(out.bytes[i] == line.bytes[i]);
}

void ScanAll(const std::uint8_t* data, std::size_t size, ruvo::TextEncoding encoding, bool html,
             ruvo::PreparedLine& line)
{
    const ruvo::PreparationOptions options{encoding, html};
    ruvo::HtmlState htmlState = ruvo::HtmlState::Text;
    ruvo::CState cState = ruvo::CState::Code;
    std::size_t begin = 0;
    while (begin < size) {
        std::size_t end = begin;
        while (end < size && end - begin < ruvo::kMaxLinePiece && data[end] != '\n') ++end;
        if (end < size && data[end] == '\n' && end - begin < ruvo::kMaxLinePiece) ++end;
        const std::size_t pieceSize = end - begin;
        const bool blank = ruvo::PrepareLine(data + begin, pieceSize, options, line);
        CheckPrepared(line, pieceSize, blank, options);
        RecordingOutput out;
        if (html) {
            ruvo::ScanHtmlLine(line, htmlState, cState, out);
        } else {
            ruvo::ScanCLine(line, cState, out);
        }
        CheckScan(line, out);
        FUZZ_CHECK(ValidState(htmlState));
        FUZZ_CHECK(ValidState(cState));
        if (!html) FUZZ_CHECK(htmlState == ruvo::HtmlState::Text);
        begin = end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Large enough that it is better not kept on the stack.
    static const auto line = std::make_unique<ruvo::PreparedLine>();
    for (const auto encoding : {ruvo::TextEncoding::Utf8, ruvo::TextEncoding::Cp932}) {
        ScanAll(data, size, encoding, false, *line);
        ScanAll(data, size, encoding, true, *line);
    }
    return 0;
}
