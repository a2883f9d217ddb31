/*
 * Compares the masks of each available kernel with those of the portable one on the same bytes,
 * and checks the portable one against masks worked out by hand, since a comparison alone would
 * miss a mistake they share. In a mask, bit i stands for byte i of the block, so the first byte is
 * the lowest bit. The last test moves a high byte through a plain buffer and expects the ASCII run
 * to end there.
 */
#include "engine/byte_masks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ruvo {
namespace {

// Every byte value at every place of a block.
std::vector<unsigned char> EveryByteAtEveryPlace()
{
    std::vector<unsigned char> bytes;
    // With blocks of 64, one round of 256 bytes puts four values at each place, 64 apart: place 0
    // gets 0, 192, 128 and 64 when shift is 0. The 64 shifts fill the gaps between them, so fewer
    // rounds would leave some values untried at some places.
    for (int shift = 0; shift < 64; ++shift) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<unsigned char>((b * 7 + shift) & 0xFF));
    }
    return bytes;
}

// Slashes and stars next to each other in every order, also across the
// blocks' edges, among a few other bytes.
std::vector<unsigned char> SlashesAndStars()
{
    const unsigned char alphabet[] = {'/', '*', '/', '*', ' ', '\n', '"', 'x'};
    std::vector<unsigned char> bytes;
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < 64 * kMaskBlock; ++i) {
        // The fixed seed gives the same bytes on every run, and unsigned arithmetic wraps without
        // harm. The pick uses bits 16 to 18, because the lowest bits of such a generator repeat
        // after a few steps.
        seed = seed * 1103515245 + 12345;
        bytes.push_back(alphabet[seed >> 16 & 7]);
    }
    return bytes;
}

TEST(ByteMasksTest, EveryKernelMarksTheSameBytesAsThePortableOne)
{
    for (const std::vector<unsigned char>& bytes : {EveryByteAtEveryPlace(), SlashesAndStars()}) {
        const std::size_t blocks = bytes.size() / kMaskBlock;
        for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932}) {
            std::vector<BlockMasks> expected(blocks);
            PairSearch expectedPairs;
            ClassifyBlocks(MaskKernel::Portable, bytes.data(), blocks, encoding, expectedPairs, expected.data());
            for (MaskKernel kernel : AvailableMaskKernels()) {
                SCOPED_TRACE(static_cast<int>(kernel));
                std::vector<BlockMasks> got(blocks);
                // Each kernel starts with a PairSearch of its own, so nothing carried over from
                // the portable run can hide a difference.
                PairSearch pairs;
                ClassifyBlocks(kernel, bytes.data(), blocks, encoding, pairs, got.data());
                for (std::size_t k = 0; k < blocks; ++k) {
                    EXPECT_EQ(got[k].lineFeed, expected[k].lineFeed);
                    EXPECT_EQ(got[k].blank, expected[k].blank);
                    EXPECT_EQ(got[k].slashOrStar, expected[k].slashOrStar);
                    EXPECT_EQ(got[k].rare, expected[k].rare);
                    EXPECT_EQ(got[k].pairs, expected[k].pairs);
                }
            }
        }
    }
}

TEST(ByteMasksTest, EveryKernelMarksTheSameBytesForTheStandardRules)
{
    for (const std::vector<unsigned char>& bytes : {EveryByteAtEveryPlace(), SlashesAndStars()}) {
        const std::size_t blocks = bytes.size() / kMaskBlock;
        for (const auto& [encoding, after] : {std::pair{TextEncoding::Utf8, '/'}, std::pair{TextEncoding::Cp932, '*'},
                                              std::pair{TextEncoding::Utf8, 'x'}}) {
            std::vector<StandardMasks> expected(blocks);
            ClassifyStandardBlocks(MaskKernel::Portable, bytes.data(), blocks, after, encoding, expected.data());
            for (MaskKernel kernel : AvailableMaskKernels()) {
                SCOPED_TRACE(static_cast<int>(kernel));
                std::vector<StandardMasks> got(blocks);
                ClassifyStandardBlocks(kernel, bytes.data(), blocks, after, encoding, got.data());
                for (std::size_t k = 0; k < blocks; ++k) {
                    EXPECT_EQ(got[k].lineFeed, expected[k].lineFeed);
                    EXPECT_EQ(got[k].blank, expected[k].blank);
                    EXPECT_EQ(got[k].quote, expected[k].quote);
                    EXPECT_EQ(got[k].rare, expected[k].rare);
                    EXPECT_EQ(got[k].opens, expected[k].opens);
                    EXPECT_EQ(got[k].lineOpens, expected[k].lineOpens);
                    EXPECT_EQ(got[k].closes, expected[k].closes);
                    // Where char is signed, '\xFF' is -1; the conversion to unsigned char turns it
                    // back into 0xFF.
                    for (unsigned char value : {'\\', '\0', '\xFF'}) {
                        EXPECT_EQ(BytesOf(kernel, bytes.data() + k * kMaskBlock, value),
                                  BytesOf(MaskKernel::Portable, bytes.data() + k * kMaskBlock, value));
                    }
                }
            }
        }
    }
}

TEST(ByteMasksTest, PortableKernelMarksEachClassOfByteForTheStandardRules)
{
    std::vector<unsigned char> block(kMaskBlock, 'x');
    const std::string marked = "\n \t\r\f\v\"'\\/*";
    for (std::size_t i = 0; i < marked.size(); ++i) block[i] = static_cast<unsigned char>(marked[i]);
    block[12] = 0xE3;
    block[13] = 0x81;
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932}) {
        StandardMasks m;
        ClassifyStandardBlocks(MaskKernel::Portable, block.data(), 1, 0, encoding, &m);
        EXPECT_EQ(m.lineFeed, 0b1u);
        // Bits 1 to 5 are space, tab, CR, form feed and vertical tab. The line feed at 0 has its
        // own mask and is not a blank.
        EXPECT_EQ(m.blank, 0b111110u);
        EXPECT_EQ(m.quote, 0b11u << 6);
        EXPECT_EQ(BytesOf(MaskKernel::Portable, block.data(), '\\'), 1u << 8);
        EXPECT_EQ(m.opens, 1u << 9);  // "/*"
        EXPECT_EQ(m.lineOpens | m.closes, 0u);
        // 0xE3 stands at 12 and 0x81 at 13. Under UTF-8 only the first is marked; under CP932 both
        // are, as either can lead a two-byte character.
        EXPECT_EQ(m.rare, encoding == TextEncoding::Utf8 ? 1u << 12 : 0b11u << 12);
    }
}

TEST(ByteMasksTest, PortableKernelMarksEachClassOfByte)
{
    std::vector<unsigned char> block(kMaskBlock, 'x');
    const std::string marked = "\n \t\"'/*";
    for (std::size_t i = 0; i < marked.size(); ++i) block[i] = static_cast<unsigned char>(marked[i]);
    // A NUL within the literal would have ended the string built from it, so it goes straight into
    // the block.
    block[10] = 0;
    block[11] = 0xE3;
    block[12] = 0x81;
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932}) {
        BlockMasks m;
        PairSearch pairs;
        ClassifyBlocks(MaskKernel::Portable, block.data(), 1, encoding, pairs, &m);
        EXPECT_EQ(m.lineFeed, 0b1u);
        EXPECT_EQ(m.blank, 0b110u);
        EXPECT_EQ(m.slashOrStar, 0b1100000u);
        // Bits 3 and 4 are the two quotes and bit 10 the NUL. The last bit depends on the
        // encoding: 0xE3 begins the full-width space in UTF-8, 0x81 begins it in CP932.
        EXPECT_EQ(m.rare, 0b11000u | (1u << 10) | (encoding == TextEncoding::Utf8 ? 1u << 11 : 1u << 12));
    }
}

TEST(ByteMasksTest, AsciiRunStopsAtTheFirstHighByteWithEveryKernel)
{
    for (MaskKernel kernel : AvailableMaskKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        // Longer than the widest step of any kernel, several times over.
        constexpr std::size_t kSize = 300;
        for (std::size_t at = 0; at <= kSize; ++at) {
            std::vector<unsigned char> bytes(kSize + 1, 'a');
            bytes[kSize] = '\0';
            if (at < kSize) bytes[at] = 0x80;
            EXPECT_EQ(AsciiRun(kernel, bytes.data(), kSize), at);
            // Here the run fills the whole input, for each length from 0 to 300, so tails shorter
            // than a kernel's step are tried too.
            EXPECT_EQ(AsciiRun(kernel, bytes.data(), at), at);
        }
    }
}

}  // namespace
}  // namespace ruvo
