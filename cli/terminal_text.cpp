#include "cli/terminal_text.h"

#include <cstdint>
#include <cstring>

namespace ruvo {

namespace {

void AppendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// Bytes that are never escaped nor start an escape.
bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte != 0x7F && byte != '\\' && byte != 0xC2; }

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = kEachByte * 0x80;

// Whether a byte of `word`, whose bytes are all ASCII, is below `limit`
// (at most 0x80).
bool AnyBelow(std::uint64_t word, std::uint64_t limit) { return ((word - kEachByte * limit) & ~word & kHighBits) != 0; }

// Whether the eight bytes at `at` are plain ASCII, as nearly all of a name
// is: so it is taken a word at a time.
bool IsPlainAsciiWord(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & kHighBits) == 0 && !AnyBelow(word, 0x20) && !AnyBelow(word ^ (kEachByte * 0x7F), 1) &&
           !AnyBelow(word ^ (kEachByte * '\\'), 1);
}

}  // namespace

std::string TerminalSafe(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendTerminalSafe(out, text);
    return out;
}

void AppendTerminalSafe(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F) {
            AppendOctal(out, byte);
        } else if (c1) {
            AppendOctal(out, byte);
            AppendOctal(out, static_cast<unsigned char>(text[++i]));
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            // Most of a name is plain: take it in one piece.
            std::size_t end = i + 1;
            while (end + 8 <= text.size() && IsPlainAsciiWord(text.data() + end)) end += 8;
            while (end < text.size() && IsPlain(static_cast<unsigned char>(text[end]))) ++end;
            out.append(text, i, end - i);
            i = end - 1;
        }
    }
}

}  // namespace ruvo
