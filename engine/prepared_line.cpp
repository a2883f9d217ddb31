#include "engine/prepared_line.h"

#include <array>

namespace ruvo {

namespace {

// Per-byte tables of one preparation: what the byte becomes, whether it is
// kept at all, and whether it needs a closer look (NUL, the start of a
// two-byte character or of a UTF-8 full-width space).
struct ByteTables {
    std::array<unsigned char, 256> map{};
    std::array<unsigned char, 256> keep{};
    std::array<bool, 256> special{};
};

constexpr ByteTables MakeTables(TextEncoding encoding, bool lowerCase)
{
    ByteTables t;
    for (int b = 0; b < 256; ++b) {
        t.map[b] = static_cast<unsigned char>(lowerCase && b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
        t.keep[b] = b == ' ' || b == '\t' ? 0 : 1;
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        t.special[b] = b == 0 || (encoding == TextEncoding::Cp932 ? lead : b == 0xE3);
    }
    return t;
}

constexpr bool IsCp932SecondByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Copies the piece up to its first NUL, leaving out blanks. A CP932 line is
// walked character by character from its start, so that a lead byte takes
// its partner before any blank is dropped. Plain bytes take no branch:
// blanks are written and then overwritten, which keeps indentation cheap.
// With kOrigins, `origin[k]` is where the prepared byte k stood in `raw`.
template <TextEncoding encoding, bool lowerCase, bool kOrigins>
std::size_t Copy(const unsigned char* raw, std::size_t size, PreparedLine& line, bool& stoppedAtNul,
                 std::size_t* origin)
{
    static constexpr ByteTables tables = MakeTables(encoding, lowerCase);
    unsigned char* out = line.bytes.data();
    bool* second = line.secondByte.data();
    std::size_t n = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = raw[i];
        if constexpr (kOrigins) origin[n] = i;
        if (!tables.special[b]) {
            out[n] = tables.map[b];
            second[n] = false;
            n += tables.keep[b];
            continue;
        }
        if (b == 0) {
            stoppedAtNul = true;
            break;
        }
        if constexpr (encoding == TextEncoding::Cp932) {
            out[n] = b;
            second[n++] = false;
            if (i + 1 < size && IsCp932SecondByte(raw[i + 1])) {
                const unsigned char trail = raw[++i];
                if (b == 0x81 && trail == 0x40) {  // full-width space
                    --n;
                } else {
                    if constexpr (kOrigins) origin[n] = i;
                    out[n] = tables.map[trail];
                    second[n++] = true;
                }
            }
        } else if (i + 2 < size && raw[i + 1] == 0x80 && raw[i + 2] == 0x80) {  // U+3000
            i += 2;
        } else {
            out[n] = b;
            second[n++] = false;
        }
    }
    return n;
}

template <bool kOrigins>
bool Prepare(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line,
             std::size_t* origin)
{
    const bool endsInLineFeed = size > 0 && raw[size - 1] == '\n';
    const std::size_t body = endsInLineFeed ? size - 1 : size;
    bool stoppedAtNul = false;
    if (options.encoding == TextEncoding::Cp932) {
        line.length = options.lowerCase
                          ? Copy<TextEncoding::Cp932, true, kOrigins>(raw, body, line, stoppedAtNul, origin)
                          : Copy<TextEncoding::Cp932, false, kOrigins>(raw, body, line, stoppedAtNul, origin);
    } else {
        line.length = options.lowerCase
                          ? Copy<TextEncoding::Utf8, true, kOrigins>(raw, body, line, stoppedAtNul, origin)
                          : Copy<TextEncoding::Utf8, false, kOrigins>(raw, body, line, stoppedAtNul, origin);
    }
    line.bytes[line.length] = '\n';
    line.secondByte[line.length] = false;
    return line.length == 0 && endsInLineFeed && !stoppedAtNul;
}

}  // namespace

bool PrepareLine(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line)
{
    return Prepare<false>(raw, size, options, line, nullptr);
}

bool PrepareLine(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line,
                 std::vector<std::size_t>& origins)
{
    origins.resize(size);
    const bool blank = Prepare<true>(raw, size, options, line, origins.data());
    origins.resize(line.length);
    return blank;
}

}  // namespace ruvo
