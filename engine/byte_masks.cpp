#include "engine/byte_masks.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RUVO_X86 1
#endif

namespace ruvo {

namespace {

unsigned char FullWidthLead(TextEncoding encoding) { return encoding == TextEncoding::Cp932 ? 0x81 : 0xE3; }

void ClassifyPortable(const unsigned char* data, std::size_t blocks, TextEncoding encoding, PairSearch& pairs,
                      BlockMasks* masks)
{
    const unsigned char lead = FullWidthLead(encoding);
    PairSearch search = pairs;  // in registers: the masks written might alias it
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        BlockMasks m;
        for (std::size_t i = 0; i < kMaskBlock; ++i) {
            const unsigned char b = data[i];
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (b == '\n') m.lineFeed |= bit;
            if (b == ' ' || b == '\t') m.blank |= bit;
            if (b == '/' || b == '*') m.slashOrStar |= bit;
            if (b == '"' || b == '\'' || b == 0 || b == lead) m.rare |= bit;
        }
        search.Mark(m);
        masks[k] = m;
    }
    pairs = search;
}

// The pairs of a block from its slashes and stars, of which the last may
// end in the next block's first byte, `next`.
inline void MarkPairs(StandardMasks& m, std::uint64_t slash, std::uint64_t star, unsigned char next)
{
    const std::uint64_t slashNext = slash >> 1 | std::uint64_t{next == '/'} << 63;
    m.lineOpens = slash & slashNext;
    m.opens = m.lineOpens | (slash & (star >> 1 | std::uint64_t{next == '*'} << 63));
    m.closes = star & slashNext;
}

void ClassifyStandardPortable(const unsigned char* data, std::size_t blocks, unsigned char after,
                              TextEncoding encoding, StandardMasks* masks)
{
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        StandardMasks m;
        std::uint64_t slash = 0;
        std::uint64_t star = 0;
        for (std::size_t i = 0; i < kMaskBlock; ++i) {
            const unsigned char b = data[i];
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (b == '\n') m.lineFeed |= bit;
            if (b == ' ' || b == '\t' || b == '\r' || b == '\f' || b == '\v') m.blank |= bit;
            if (b == '"' || b == '\'') m.quote |= bit;
            if (b == '/') slash |= bit;
            if (b == '*') star |= bit;
            if (encoding == TextEncoding::Cp932 ? b >= 0x80 : b == 0xE3) m.rare |= bit;
        }
        MarkPairs(m, slash, star, k + 1 < blocks ? data[kMaskBlock] : after);
        masks[k] = m;
    }
}

std::uint64_t BytesOfPortable(const unsigned char* data, unsigned char value)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kMaskBlock; ++i) bits |= std::uint64_t{data[i] == value} << i;
    return bits;
}

std::size_t AsciiRunPortable(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
    }
    while (i < size && data[i] < 0x80) ++i;
    return i;
}

#ifdef RUVO_X86

std::size_t AsciiRunSse2(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (high != 0) return i + static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(high)));
    }
    return i + AsciiRunPortable(data + i, size - i);
}

__attribute__((target("avx2"))) std::size_t AsciiRunAvx2(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    // Four vectors at a time tested as one: files are mostly ASCII.
    for (; i + 128 <= size; i += 128) {
        const auto* v = reinterpret_cast<const __m256i*>(data + i);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(v), _mm256_loadu_si256(v + 1)),
                                            _mm256_or_si256(_mm256_loadu_si256(v + 2), _mm256_loadu_si256(v + 3)));
        if (_mm256_movemask_epi8(any) != 0) break;
    }
    for (; i + 32 <= size; i += 32) {
        const int high = _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i)));
        if (high != 0) return i + static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(high)));
    }
    return i + AsciiRunPortable(data + i, size - i);
}

std::uint64_t Bits16(__m128i match) { return static_cast<std::uint16_t>(_mm_movemask_epi8(match)); }

void ClassifySse2(const unsigned char* data, std::size_t blocks, TextEncoding encoding, PairSearch& pairs,
                  BlockMasks* masks)
{
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i dquote = _mm_set1_epi8('"');
    const __m128i squote = _mm_set1_epi8('\'');
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i star = _mm_set1_epi8('*');
    const __m128i zero = _mm_setzero_si128();
    const __m128i lead = _mm_set1_epi8(static_cast<char>(FullWidthLead(encoding)));
    PairSearch search = pairs;  // in registers: the masks written might alias it
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        BlockMasks m;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            const unsigned shift = 16 * part;
            m.lineFeed |= Bits16(_mm_cmpeq_epi8(v, lineFeed)) << shift;
            m.blank |= Bits16(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab))) << shift;
            m.slashOrStar |= Bits16(_mm_or_si128(_mm_cmpeq_epi8(v, slash), _mm_cmpeq_epi8(v, star))) << shift;
            const __m128i quote = _mm_or_si128(_mm_cmpeq_epi8(v, dquote), _mm_cmpeq_epi8(v, squote));
            const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, lead));
            m.rare |= Bits16(_mm_or_si128(quote, special)) << shift;
        }
        search.Mark(m);
        masks[k] = m;
    }
    pairs = search;
}

void ClassifyStandardSse2(const unsigned char* data, std::size_t blocks, unsigned char after, TextEncoding encoding,
                          StandardMasks* masks)
{
    const auto same = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const bool cp932 = encoding == TextEncoding::Cp932;
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        StandardMasks m;
        std::uint64_t slash = 0;
        std::uint64_t star = 0;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            const unsigned shift = 16 * part;
            // Tab, LF, VT, FF and CR are 9 to 13: the blanks are that range
            // and the space, less the line feed.
            const __m128i fromTab = _mm_sub_epi8(v, _mm_set1_epi8(9));
            const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
            const __m128i lineFeed = same(v, '\n');
            m.lineFeed |= Bits16(lineFeed) << shift;
            m.blank |= Bits16(_mm_or_si128(_mm_andnot_si128(lineFeed, controls), same(v, ' '))) << shift;
            m.quote |= Bits16(_mm_or_si128(same(v, '"'), same(v, '\''))) << shift;
            slash |= Bits16(same(v, '/')) << shift;
            star |= Bits16(same(v, '*')) << shift;
            m.rare |= Bits16(cp932 ? v : same(v, static_cast<char>(0xE3))) << shift;
        }
        MarkPairs(m, slash, star, k + 1 < blocks ? data[kMaskBlock] : after);
        masks[k] = m;
    }
}

std::uint64_t BytesOfSse2(const unsigned char* data, unsigned char value)
{
    const __m128i c = _mm_set1_epi8(static_cast<char>(value));
    std::uint64_t bits = 0;
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
        bits |= Bits16(_mm_cmpeq_epi8(v, c)) << (16 * part);
    }
    return bits;
}

// A byte is of a class when it equals the entry of the class's table that
// its low nibble picks: one shuffle and one comparison per class. An entry
// that no byte should match holds another low nibble.
struct NibbleTable {
    unsigned char entry[16];
};

constexpr NibbleTable MakeNibbleTable(std::initializer_list<unsigned char> members)
{
    NibbleTable table{};
    for (unsigned i = 0; i < 16; ++i) table.entry[i] = static_cast<unsigned char>(i ^ 1);
    for (unsigned char b : members) table.entry[b & 15] = b;
    return table;
}

constexpr NibbleTable kBlankTable = MakeNibbleTable({' ', '\t'});
constexpr NibbleTable kSlashOrStarTable = MakeNibbleTable({'/', '*'});
constexpr NibbleTable kStandardBlankTable = MakeNibbleTable({' ', '\t', '\r', '\f', '\v'});
constexpr NibbleTable kQuoteTable = MakeNibbleTable({'"', '\''});
constexpr NibbleTable kUtf8RareTable = MakeNibbleTable({'"', '\'', 0, 0xE3});
constexpr NibbleTable kCp932RareTable = MakeNibbleTable({'"', '\'', 0, 0x81});

__attribute__((target("avx2"))) __m256i LoadTable(const NibbleTable& table)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.entry)));
}

__attribute__((target("avx2"))) std::uint64_t Bits32(__m256i match)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(match));
}

__attribute__((target("avx2"))) std::uint64_t Members(__m256i table, __m256i v, __m256i lowNibbles)
{
    return Bits32(_mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, lowNibbles)));
}

__attribute__((target("avx2"))) void ClassifyAvx2(const unsigned char* data, std::size_t blocks,
                                                  TextEncoding encoding, PairSearch& pairs, BlockMasks* masks)
{
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i blank = LoadTable(kBlankTable);
    const __m256i slashOrStar = LoadTable(kSlashOrStarTable);
    const __m256i rare = LoadTable(encoding == TextEncoding::Cp932 ? kCp932RareTable : kUtf8RareTable);
    PairSearch search = pairs;  // in registers: the masks written might alias it
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        BlockMasks m;
        for (unsigned part = 0; part < 2; ++part) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32 * part));
            const __m256i low = _mm256_and_si256(v, nibble);
            const unsigned shift = 32 * part;
            m.lineFeed |= Bits32(_mm256_cmpeq_epi8(v, lineFeed)) << shift;
            m.blank |= Members(blank, v, low) << shift;
            m.slashOrStar |= Members(slashOrStar, v, low) << shift;
            m.rare |= Members(rare, v, low) << shift;
        }
        search.Mark(m);
        masks[k] = m;
    }
    pairs = search;
}

__attribute__((target("avx2"))) std::uint64_t Same(__m256i v, char c)
{
    return Bits32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(c)));
}

__attribute__((target("avx2"))) std::uint64_t BytesOfAvx2(const unsigned char* data, unsigned char value)
{
    const __m256i* v = reinterpret_cast<const __m256i*>(data);
    const auto c = static_cast<char>(value);
    return Same(_mm256_loadu_si256(v), c) | Same(_mm256_loadu_si256(v + 1), c) << 32;
}

template <bool kCp932>
__attribute__((target("avx2"))) void ClassifyStandardAvx2(const unsigned char* data, std::size_t blocks,
                                                          unsigned char after, StandardMasks* masks)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i blank = LoadTable(kStandardBlankTable);
    const __m256i quote = LoadTable(kQuoteTable);
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        StandardMasks m;
        std::uint64_t slash = 0;
        std::uint64_t star = 0;
        for (unsigned part = 0; part < 2; ++part) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32 * part));
            const unsigned shift = 32 * part;
            const __m256i low = _mm256_and_si256(v, nibble);
            m.lineFeed |= Same(v, '\n') << shift;
            m.blank |= Members(blank, v, low) << shift;
            m.quote |= Members(quote, v, low) << shift;
            slash |= Same(v, '/') << shift;
            star |= Same(v, '*') << shift;
            m.rare |= (kCp932 ? Bits32(v) : Same(v, static_cast<char>(0xE3))) << shift;
        }
        MarkPairs(m, slash, star, k + 1 < blocks ? data[kMaskBlock] : after);
        masks[k] = m;
    }
}

#define RUVO_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))

RUVO_AVX512 __m512i LoadTable512(const NibbleTable& table)
{
    // The zeroing form: the plain one trips GCC 12's -Wuninitialized.
    return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.entry)));
}

RUVO_AVX512 std::uint64_t Same512(__m512i v, char c) { return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(c)); }

RUVO_AVX512 std::uint64_t Members512(__m512i table, __m512i v, __m512i lowNibbles)
{
    return _mm512_cmpeq_epi8_mask(v, _mm512_shuffle_epi8(table, lowNibbles));
}

// As ClassifyStandardAvx2, a block in one vector: each compare gives its
// mask whole, without the movemasks and the joins of two halves that took
// most of the Avx2 kernel's time.
template <bool kCp932>
RUVO_AVX512 void ClassifyStandardAvx512(const unsigned char* data, std::size_t blocks, unsigned char after,
                                        StandardMasks* masks)
{
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i blank = LoadTable512(kStandardBlankTable);
    const __m512i quote = LoadTable512(kQuoteTable);
    for (std::size_t k = 0; k < blocks; ++k, data += kMaskBlock) {
        const __m512i v = _mm512_loadu_si512(data);
        const __m512i low = _mm512_and_si512(v, nibble);
        StandardMasks m;
        m.lineFeed = Same512(v, '\n');
        m.blank = Members512(blank, v, low);
        m.quote = Members512(quote, v, low);
        m.rare = kCp932 ? _mm512_movepi8_mask(v) : Same512(v, static_cast<char>(0xE3));
        MarkPairs(m, Same512(v, '/'), Same512(v, '*'), k + 1 < blocks ? data[kMaskBlock] : after);
        masks[k] = m;
    }
}

#endif

}  // namespace

std::vector<MaskKernel> AvailableMaskKernels()
{
    std::vector<MaskKernel> kernels{MaskKernel::Portable};
#ifdef RUVO_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) kernels.push_back(MaskKernel::Sse2);
    if (__builtin_cpu_supports("avx2")) kernels.push_back(MaskKernel::Avx2);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw")) {
        kernels.push_back(MaskKernel::Avx512);
    }
#endif
    return kernels;
}

MaskKernel FastestMaskKernel()
{
    static const MaskKernel fastest = AvailableMaskKernels().back();
    return fastest;
}

std::size_t AsciiRun(MaskKernel kernel, const unsigned char* data, std::size_t size)
{
    switch (kernel) {
#ifdef RUVO_X86
    case MaskKernel::Avx512:
    case MaskKernel::Avx2:
        return AsciiRunAvx2(data, size);
    case MaskKernel::Sse2:
        return AsciiRunSse2(data, size);
#endif
    default:
        return AsciiRunPortable(data, size);
    }
}

void ClassifyBlocks(MaskKernel kernel, const unsigned char* data, std::size_t blocks, TextEncoding encoding,
                    PairSearch& pairs, BlockMasks* masks)
{
    switch (kernel) {
#ifdef RUVO_X86
    case MaskKernel::Avx512:
    case MaskKernel::Avx2:
        ClassifyAvx2(data, blocks, encoding, pairs, masks);
        return;
    case MaskKernel::Sse2:
        ClassifySse2(data, blocks, encoding, pairs, masks);
        return;
#endif
    default:
        ClassifyPortable(data, blocks, encoding, pairs, masks);
        return;
    }
}

void ClassifyStandardBlocks(MaskKernel kernel, const unsigned char* data, std::size_t blocks, unsigned char after,
                            TextEncoding encoding, StandardMasks* masks)
{
    switch (kernel) {
#ifdef RUVO_X86
    case MaskKernel::Avx512:
        if (encoding == TextEncoding::Cp932) {
            ClassifyStandardAvx512<true>(data, blocks, after, masks);
        } else {
            ClassifyStandardAvx512<false>(data, blocks, after, masks);
        }
        break;
    case MaskKernel::Avx2:
        if (encoding == TextEncoding::Cp932) {
            ClassifyStandardAvx2<true>(data, blocks, after, masks);
        } else {
            ClassifyStandardAvx2<false>(data, blocks, after, masks);
        }
        break;
    case MaskKernel::Sse2:
        ClassifyStandardSse2(data, blocks, after, encoding, masks);
        break;
#endif
    default:
        ClassifyStandardPortable(data, blocks, after, encoding, masks);
        break;
    }
}

std::uint64_t BytesOf(MaskKernel kernel, const unsigned char* data, unsigned char value)
{
    switch (kernel) {
#ifdef RUVO_X86
    case MaskKernel::Avx512:
    case MaskKernel::Avx2:
        return BytesOfAvx2(data, value);
    case MaskKernel::Sse2:
        return BytesOfSse2(data, value);
#endif
    default:
        return BytesOfPortable(data, value);
    }
}

}  // namespace ruvo
