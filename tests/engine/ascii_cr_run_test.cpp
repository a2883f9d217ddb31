#include "engine/ascii_cr_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruvo {
namespace {

// Every place in and around the widest step of each kernel, for a CR and
// for a high byte, with the bytes before and after them left plain.
TEST(AsciiCrRunTest, StopsAtTheFirstCrOrHighByteWithEveryKernel)
{
    constexpr std::size_t kSize = 600;
    for (MaskKernel kernel : AvailableMaskKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        for (unsigned char stop : {static_cast<unsigned char>('\r'), static_cast<unsigned char>(0x80),
                                   static_cast<unsigned char>(0xFF)}) {
            SCOPED_TRACE(static_cast<int>(stop));
            for (std::size_t at = 0; at <= kSize; ++at) {
                // Bytes next to CR in value, and the line ends, never stop it.
                std::vector<unsigned char> bytes(kSize + 1);
                for (std::size_t k = 0; k < kSize; ++k) bytes[k] = "\x0C\x0E\n\x7F a"[k % 6];
                bytes[kSize] = '\r';
                if (at < kSize) bytes[at] = stop;
                EXPECT_EQ(AsciiRunWithoutCr(kernel, bytes.data(), kSize), at);
                EXPECT_EQ(AsciiRunWithoutCr(kernel, bytes.data(), at), at);
                if (at < kSize) {
                    EXPECT_EQ(AsciiRunWithoutCr(kernel, bytes.data() + at + 1, kSize - at - 1), kSize - at - 1);
                }
            }
        }
    }
}

// With both there, the earlier one ends the run.
TEST(AsciiCrRunTest, TheEarlierOfCrAndHighByteEndsTheRun)
{
    for (MaskKernel kernel : AvailableMaskKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        for (std::size_t first : {5u, 31u, 32u, 63u, 200u, 255u, 256u, 290u}) {
            std::vector<unsigned char> bytes(300, 'x');
            bytes[first] = '\r';
            bytes[first + 3] = 0xE3;
            EXPECT_EQ(AsciiRunWithoutCr(kernel, bytes.data(), bytes.size()), first);
            bytes[first] = 0xC2;
            bytes[first + 3] = '\r';
            EXPECT_EQ(AsciiRunWithoutCr(kernel, bytes.data(), bytes.size()), first);
        }
    }
}

}  // namespace
}  // namespace ruvo
