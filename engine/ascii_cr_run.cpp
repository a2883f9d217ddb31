#include "engine/ascii_cr_run.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RUVO_X86 1
#endif

namespace ruvo {

namespace {

// XOR with CR turns a CR into 0 and leaves a high byte negative, so one
// signed "below 1" finds both.
constexpr unsigned char kCr = '\r';

std::size_t RunPortable(const unsigned char* data, std::size_t size)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        const std::uint64_t x = word ^ (kOnes * kCr);
        // Subtracting one sets the top bit of the lowest byte that was 0;
        // while none was, no other byte borrows.
        if (((x - kOnes) | x) & kHigh) break;
    }
    while (i < size && data[i] < 0x80 && data[i] != kCr) ++i;
    return i;
}

#ifdef RUVO_X86

__m128i Flagged16(const unsigned char* at)
{
    const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8(kCr));
    return _mm_cmplt_epi8(x, _mm_set1_epi8(1));
}

unsigned Bits16(__m128i flagged) { return static_cast<unsigned>(_mm_movemask_epi8(flagged)); }

std::size_t RunSse2(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(Flagged16(data + i), Flagged16(data + i + 16)),
                                         _mm_or_si128(Flagged16(data + i + 32), Flagged16(data + i + 48)));
        if (Bits16(any) != 0) break;
    }
    for (; i + 16 <= size; i += 16) {
        const unsigned bits = Bits16(Flagged16(data + i));
        if (bits != 0) return i + static_cast<unsigned>(std::countr_zero(bits));
    }
    return i + RunPortable(data + i, size - i);
}

__attribute__((target("avx2"))) __m256i Xored32(const unsigned char* at)
{
    return _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8(kCr));
}

// A bit for each byte at or below 0 (the saturating step keeps -128 below).
__attribute__((target("avx2"))) unsigned Bits32(__m256i xored)
{
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_subs_epi8(xored, _mm256_set1_epi8(1))));
}

__attribute__((target("avx2"))) __m256i Lowest(const unsigned char* at, std::size_t vectors)
{
    __m256i low = Xored32(at);
    for (std::size_t k = 1; k < vectors; ++k) low = _mm256_min_epi8(low, Xored32(at + 32 * k));
    return low;
}

__attribute__((target("avx2"))) std::size_t RunAvx2(const unsigned char* data, std::size_t size)
{
    std::size_t i = 0;
    // Many vectors at a time, through their signed minimum, then fewer.
    for (; i + 512 <= size; i += 512) {
        if (Bits32(Lowest(data + i, 16)) != 0) break;
    }
    for (; i + 128 <= size; i += 128) {
        if (Bits32(Lowest(data + i, 4)) != 0) break;
    }
    for (; i + 32 <= size; i += 32) {
        const unsigned bits = Bits32(Xored32(data + i));
        if (bits != 0) return i + static_cast<unsigned>(std::countr_zero(bits));
    }
    if (i == size || size < 32) return i + RunPortable(data + i, size - i);
    // The tail as the last whole vector, the bytes it shares with those
    // already passed shifted out: most files end in one.
    const std::size_t last = size - 32;
    const unsigned bits = Bits32(Xored32(data + last)) >> (i - last);
    return bits != 0 ? i + static_cast<unsigned>(std::countr_zero(bits)) : size;
}

#endif

}  // namespace

std::size_t AsciiRunWithoutCr(MaskKernel kernel, const unsigned char* data, std::size_t size)
{
    switch (kernel) {
#ifdef RUVO_X86
    case MaskKernel::Avx512:
    case MaskKernel::Avx2:
        return RunAvx2(data, size);
    case MaskKernel::Sse2:
        return RunSse2(data, size);
#endif
    default:
        return RunPortable(data, size);
    }
}

}  // namespace ruvo
