// The standard rules' counter on any bytes: its counts must not depend on
// how the input is cut into Feed calls, every line feed ends a line and a
// last line without one counts if it has any byte, a line is blank just
// when all its bytes are, and every other line is source or comment or
// both. The first byte chooses the language, the encoding and the cuts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/standard_counter.h"
#include "fuzz/fuzz_check.h"

namespace {

using ruvo::TextEncoding;

// The blank rule decided apart from the counter, one line at a time.
bool IsBlankLine(const unsigned char* line, std::size_t size, TextEncoding encoding)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = line[i];
        if (b == ' ' || b == '\t' || b == '\f' || b == '\v' || b == '\r') continue;
        if (encoding == TextEncoding::Utf8) {
            if (b == 0xE3 && i + 2 < size && line[i + 1] == 0x80 && line[i + 2] == 0x80) {
                i += 2;
                continue;
            }
            return false;
        }
        // Only blank characters stand before b, so b starts one: in CP932
        // the one blank pair is 0x81 0x40.
        if (b != 0x81 || i + 1 == size || line[i + 1] != 0x40) return false;
        ++i;
    }
    return true;
}

struct Lines {
    std::int64_t total = 0;
    std::int64_t blank = 0;
};

Lines LinesOf(const std::vector<unsigned char>& text, TextEncoding encoding)
{
    Lines lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto lineFeed = std::find(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n');
        const auto end = static_cast<std::size_t>(lineFeed - text.begin());
        ++lines.total;
        if (IsBlankLine(text.data() + from, end - from, encoding)) ++lines.blank;
        from = end + 1;
    }
    return lines;
}

// Pieces of 1 to `longest` bytes, their lengths going round from the input.
ruvo::StandardCounts Count(const std::vector<unsigned char>& text, ruvo::SourceLanguage language,
                           TextEncoding encoding, std::size_t longest)
{
    static ruvo::StandardLineCounter counter;
    counter.Begin(language, encoding);
    std::size_t at = 0;
    for (std::size_t k = 0; at < text.size(); ++k) {
        const std::size_t size = std::min(text.size() - at, 1 + (k * 7 + text[at]) % longest);
        counter.Feed(text.data() + at, size);
        at += size;
    }
    return counter.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const unsigned choice = data[0];
    const auto language = static_cast<ruvo::SourceLanguage>(choice & 3);
    const auto encoding = (choice & 4) != 0 ? TextEncoding::Cp932 : TextEncoding::Utf8;
    const std::size_t longest = 1 + (choice >> 3);
    const std::vector<unsigned char> text(data + 1, data + size);

    const ruvo::StandardCounts whole = Count(text, language, encoding, text.size() + 1);
    FUZZ_CHECK(Count(text, language, encoding, 1) == whole);
    FUZZ_CHECK(Count(text, language, encoding, longest) == whole);

    const Lines lines = LinesOf(text, encoding);
    FUZZ_CHECK(whole.totalLines == lines.total);
    FUZZ_CHECK(whole.blankLines == lines.blank);
    const std::int64_t nonBlank = whole.totalLines - whole.blankLines;
    FUZZ_CHECK(whole.sourceLines <= nonBlank);
    FUZZ_CHECK(whole.commentLines <= nonBlank);
    FUZZ_CHECK(whole.sourceLines + whole.commentLines >= nonBlank);
    return 0;
}
