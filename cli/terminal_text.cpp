#include "cli/terminal_text.h"

#include <cstdint>
#include <cstring>

#include "engine/utf8_validator.h"

namespace ruvo {

namespace {

void AppendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// ASCII bytes that are never escaped nor start an escape.
bool IsPlainAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F && byte != '\\'; }

// The length of the valid UTF-8 character at the start of `text`, else 0.
std::size_t Utf8CharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || length > text.size()) return 0;
    Utf8Validator validator;
    validator.Feed(reinterpret_cast<const unsigned char*>(text.data()), length);
    return validator.Complete() ? length : 0;
}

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

// Source text keeps its tabs and backslashes as they are.
void AppendSafe(std::string& out, std::string_view text, bool source)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            // A C1 control is one byte in an 8-bit locale and two in UTF-8:
            // 0x9B alone is CSI there, as U+009B is here.
            const std::size_t length = Utf8CharacterLength(text.substr(i));
            const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            if (c1) {
                AppendOctal(out, byte);
                AppendOctal(out, static_cast<unsigned char>(text[++i]));
            } else if (length != 0) {
                out.append(text, i, length);
                i += length - 1;
            } else if (byte <= 0x9F) {
                AppendOctal(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
        } else if (source && (byte == '\t' || byte == '\\')) {
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendOctal(out, byte);
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            // Most of a name is plain: take it in one piece.
            std::size_t end = i + 1;
            while (end + 8 <= text.size() && IsPlainAsciiWord(text.data() + end)) end += 8;
            while (end < text.size() && IsPlainAscii(static_cast<unsigned char>(text[end]))) ++end;
            out.append(text, i, end - i);
            i = end - 1;
        }
    }
}

}  // namespace

std::string TerminalSafe(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendTerminalSafe(out, text);
    return out;
}

void AppendTerminalSafe(std::string& out, std::string_view text) { AppendSafe(out, text, false); }

void AppendTerminalSafeSource(std::string& out, std::string_view text) { AppendSafe(out, text, true); }

}  // namespace ruvo
