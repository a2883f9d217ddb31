#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text_encoding.h"

// The x86-64 baseline has no popcount instruction: the counting loops get
// a version that has it, and one for x86-64-v3 (shifts by any count, bit
// scans that take zero), chosen when the program is loaded. Not under
// ThreadSanitizer, whose runtime is not ready when the loader makes that
// choice.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__SANITIZE_THREAD__)
#define RUVO_WITH_POPCOUNT [[gnu::target_clones("arch=x86-64-v3", "popcnt", "default")]]
#else
#define RUVO_WITH_POPCOUNT
#endif

namespace ruvo {

// The bytes of 64 in a row that a C-family line may turn on, one bit per
// byte (bit i for byte i).
struct BlockMasks {
    std::uint64_t lineFeed = 0;
    std::uint64_t blank = 0;        // space, tab
    std::uint64_t slashOrStar = 0;  // the bytes of "//", "/*" and "*/"
    // Quotes, NUL, and the first byte of a full-width space as the encoding
    // writes it (0xE3 in UTF-8, 0x81 in CP932): a line with one of these
    // needs a closer look.
    std::uint64_t rare = 0;
    // The second byte of each pair of slashes and stars, blanks between
    // them left out: "//", "/*", "*/" and "**". Only a pair begun in an
    // earlier block can end at a block's first byte that is not a blank.
    std::uint64_t pairs = 0;
};

// Finds the pairs from block to block: for every slash or star, the first
// byte after it that is not a blank. The carry of an addition runs through
// a run of blanks and stops on the byte behind it; shift and carry go on
// into the next block.
class PairSearch {
public:
    void Mark(BlockMasks& m)
    {
        const std::uint64_t next = (m.slashOrStar << 1) | shiftedOut_;
        shiftedOut_ = m.slashOrStar >> 63;
        std::uint64_t sum;
        // No sum of three overflows twice: one carry out holds it.
        const bool over = __builtin_add_overflow(m.blank, next, &sum);
        carry_ = over | __builtin_add_overflow(sum, carry_, &sum);
        m.pairs = sum & ~m.blank & m.slashOrStar;
    }

private:
    std::uint64_t shiftedOut_ = 0;
    std::uint64_t carry_ = 0;
};

inline constexpr std::size_t kMaskBlock = 64;

// Ways of classifying; which ones the processor offers is decided at run
// time, the portable one is always there. Avx512 classifies the standard
// rules' blocks with AVX-512BW, a mask per compare, and does the rest as
// Avx2 does.
enum class MaskKernel { Portable, Sse2, Avx2, Avx512 };
inline constexpr std::size_t kMaskKernels = static_cast<std::size_t>(MaskKernel::Avx512) + 1;

std::vector<MaskKernel> AvailableMaskKernels();
MaskKernel FastestMaskKernel();

// The bytes of 64 in a row that the standard rules look at, one bit per
// byte (bit i for byte i).
struct StandardMasks {
    std::uint64_t lineFeed = 0;
    std::uint64_t blank = 0;  // space, tab, CR, form feed, vertical tab
    std::uint64_t quote = 0;  // double and single
    // The first byte of each "/*" and "//", of each "//" alone, and the star
    // of each "*/": which of them count, the order of the bytes decides.
    std::uint64_t opens = 0;
    std::uint64_t lineOpens = 0;
    std::uint64_t closes = 0;
    // What the masks cannot read alone: the first byte of a full-width
    // space in UTF-8 (0xE3), every byte above ASCII in CP932.
    std::uint64_t rare = 0;
};

// How many bytes from `data` on are ASCII (below 0x80).
std::size_t AsciiRun(MaskKernel kernel, const unsigned char* data, std::size_t size);

// Classifies `blocks` whole blocks of 64 bytes from `data`; `pairs` goes
// on from the blocks before.
void ClassifyBlocks(MaskKernel kernel, const unsigned char* data, std::size_t blocks, TextEncoding encoding,
                    PairSearch& pairs, BlockMasks* masks);

// Classifies `blocks` whole blocks of 64 bytes from `data` for the
// standard rules, `after` being the byte that follows them (0 at the end);
// backslashes, which only literals need, are left to BytesOf.
void ClassifyStandardBlocks(MaskKernel kernel, const unsigned char* data, std::size_t blocks, unsigned char after,
                            TextEncoding encoding, StandardMasks* masks);

// The bytes equal to `value` in the block of 64 bytes at `data`.
std::uint64_t BytesOf(MaskKernel kernel, const unsigned char* data, unsigned char value);

}  // namespace ruvo
