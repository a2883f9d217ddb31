#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/source_reader.h"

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
};

inline constexpr std::size_t kMaskBlock = 64;

// Ways of classifying; which ones the processor offers is decided at run
// time, the portable one is always there.
enum class MaskKernel { Portable, Sse2, Avx2 };

std::vector<MaskKernel> AvailableMaskKernels();
MaskKernel FastestMaskKernel();

// How many bytes from `data` on are ASCII (below 0x80).
std::size_t AsciiRun(MaskKernel kernel, const unsigned char* data, std::size_t size);

// Classifies `blocks` whole blocks of 64 bytes from `data`.
void ClassifyBlocks(MaskKernel kernel, const unsigned char* data, std::size_t blocks, TextEncoding encoding,
                    BlockMasks* masks);

}  // namespace ruvo
