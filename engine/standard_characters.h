#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/source_reader.h"

namespace ruvo {

// Blank bytes of the standard rules; a full-width space arrives as ' '.
inline constexpr std::array<bool, 256> kStandardBlanks = [] {
    std::array<bool, 256> blanks{};
    for (unsigned char c : {' ', '\t', '\f', '\v', '\r'}) blanks[c] = true;
    return blanks;
}();

inline bool IsStandardBlank(unsigned char c) { return kStandardBlanks[c]; }

inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsAlphanumeric(unsigned char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Letters of other scripts may stand in identifiers, so every byte above
// ASCII counts as one.
inline bool IsWordByte(unsigned char c) { return IsAlphanumeric(c) || c == '_' || c == '$' || c >= 0x80; }

// R, u8R, uR, UR or LR: the whole word before a quote that makes it a C++
// raw string.
inline bool IsRawPrefix(const unsigned char* word, std::size_t length)
{
    if (length == 0 || length > 3 || word[length - 1] != 'R') return false;
    switch (length) {
    case 1:
        return true;
    case 2:
        return word[0] == 'u' || word[0] == 'U' || word[0] == 'L';
    default:
        return word[0] == 'u' && word[1] == '8';
    }
}

// Where the first `stop` from `from` on stands (count if none); `marked`
// is set when a non-blank character comes before it.
inline std::size_t FindMarking(const unsigned char* s, std::size_t from, std::size_t count, unsigned char stop,
                               bool& marked)
{
    std::size_t i = from;
    bool nonBlank = false;
    for (; i < count && s[i] != stop && !nonBlank; ++i) nonBlank = !IsStandardBlank(s[i]);
    if (nonBlank) marked = true;
    const auto* found = static_cast<const unsigned char*>(std::memchr(s + i, stop, count - i));
    return found != nullptr ? static_cast<std::size_t>(found - s) : count;
}

// Turns a file's bytes into the characters the standard rules look at: a
// full-width space becomes one ' ', a CP932 two-byte character becomes its
// lead byte alone (so that a second byte 0x5C is never a backslash), and
// every other byte stays itself, a NUL too. A character cut between two
// calls is held back until its last byte comes.
class StandardCharacters {
public:
    void Begin(TextEncoding encoding)
    {
        encoding_ = encoding;
        held_ = 0;
        lead_ = 0;
    }

    // Writes at most size + 2 characters to out and returns how many.
    std::size_t Decode(const unsigned char* data, std::size_t size, unsigned char* out)
    {
        return encoding_ == TextEncoding::Cp932 ? DecodeCp932(data, size, out) : DecodeUtf8(data, size, out);
    }

    // What is held back at the end of the file, as plain bytes: at most 2.
    std::size_t Flush(unsigned char* out)
    {
        std::size_t n = 0;
        if (held_ > 0) out[n++] = 0xE3;
        if (held_ > 1) out[n++] = 0x80;
        if (lead_ != 0) out[n++] = lead_;
        held_ = 0;
        lead_ = 0;
        return n;
    }

    // How many of the bytes at `data` (at least one) the character they
    // begin stands for, as Decode reads them.
    static std::size_t BytesOf(const unsigned char* data, std::size_t size, TextEncoding encoding)
    {
        if (encoding == TextEncoding::Cp932) return size > 1 && IsLead(data[0]) && IsSecond(data[1]) ? 2 : 1;
        return size > 2 && data[0] == 0xE3 && data[1] == 0x80 && data[2] == 0x80 ? 3 : 1;
    }

private:
    // Valid CP932 pairs only: a lead byte before anything else (a quote, a
    // line feed) stands alone, so a Latin-1 file read as CP932 keeps its
    // quotes.
    static bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
    static bool IsSecond(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

    // U+3000 is E3 80 80; held_ counts how much of it has come.
    std::size_t DecodeUtf8(const unsigned char* data, std::size_t size, unsigned char* out)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (held_ == 0) {
                const auto* lead = static_cast<const unsigned char*>(std::memchr(data + i, 0xE3, size - i));
                const std::size_t plain = (lead != nullptr ? static_cast<std::size_t>(lead - data) : size) - i;
                std::memcpy(out + n, data + i, plain);
                n += plain;
                i += plain;
                if (i < size) held_ = 1;
                continue;
            }
            const unsigned char b = data[i];
            if (b == 0x80) {
                if (held_ == 1) {
                    held_ = 2;
                } else {
                    out[n++] = ' ';
                    held_ = 0;
                }
                continue;
            }
            out[n++] = 0xE3;
            if (held_ == 2) out[n++] = 0x80;
            held_ = b == 0xE3 ? 1 : 0;
            if (held_ == 0) out[n++] = b;
        }
        return n;
    }

    std::size_t DecodeCp932(const unsigned char* data, std::size_t size, unsigned char* out)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned char b = data[i];
            if (lead_ != 0) {
                const unsigned char lead = lead_;
                lead_ = 0;
                if (IsSecond(b)) {
                    out[n++] = lead == 0x81 && b == 0x40 ? ' ' : lead;
                    continue;
                }
                out[n++] = lead;
            }
            if (IsLead(b)) {
                lead_ = b;
            } else {
                out[n++] = b;
            }
        }
        return n;
    }

    TextEncoding encoding_ = TextEncoding::Utf8;
    unsigned char held_ = 0;
    unsigned char lead_ = 0;
};

}  // namespace ruvo
