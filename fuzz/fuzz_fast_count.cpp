// The mask-driven counter of C-family lines against the rule it must keep:
// the input, cut into pieces as the reader cuts them, prepared line by line
// and scanned. The first byte chooses the encoding, the state the file goes
// on in and how the input is cut into regions, the second whether a run of
// filler makes a line longer than one piece; every classifier the processor has
// must agree with the portable one on every block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/byte_masks.h"
#include "engine/c_region_counter.h"
#include "fuzz/fuzz_check.h"
#include "tests/engine/count_by_rule.h"

namespace {

// Regions end after a line feed; which ones is chosen by the input.
ruvo::FileCounts CountByMasks(const std::vector<unsigned char>& text, ruvo::TextEncoding encoding,
                              ruvo::CState& state, unsigned cutEvery, ruvo::MaskKernel kernel)
{
    static std::unique_ptr<ruvo::CRegionCounter> counters[ruvo::kMaskKernels];
    std::unique_ptr<ruvo::CRegionCounter>& counter = counters[static_cast<int>(kernel)];
    if (counter == nullptr) counter = std::make_unique<ruvo::CRegionCounter>(kernel);
    ruvo::FileCounts counts;
    std::size_t from = 0;
    unsigned feeds = 0;
    for (std::size_t i = 0; cutEvery != 0 && i < text.size(); ++i) {
        const auto* lf = static_cast<const unsigned char*>(std::memchr(text.data() + i, '\n', text.size() - i));
        if (lf == nullptr) break;
        i = static_cast<std::size_t>(lf - text.data());
        if (++feeds % cutEvery == 0) {
            counter->Count(text.data() + from, i + 1 - from, encoding, state, counts);
            from = i + 1;
        }
    }
    if (from < text.size()) counter->Count(text.data() + from, text.size() - from, encoding, state, counts);
    return counts;
}

void CheckKernelsAgree(const std::vector<unsigned char>& text, ruvo::TextEncoding encoding)
{
    std::vector<unsigned char> padded(text);
    padded.resize((text.size() / ruvo::kMaskBlock + 1) * ruvo::kMaskBlock, ' ');
    const std::size_t blocks = padded.size() / ruvo::kMaskBlock;
    std::vector<ruvo::BlockMasks> expected(blocks);
    std::vector<ruvo::BlockMasks> got(blocks);
    ruvo::PairSearch expectedPairs;
    ruvo::ClassifyBlocks(ruvo::MaskKernel::Portable, padded.data(), blocks, encoding, expectedPairs, expected.data());
    for (ruvo::MaskKernel kernel : ruvo::AvailableMaskKernels()) {
        ruvo::PairSearch pairs;
        ruvo::ClassifyBlocks(kernel, padded.data(), blocks, encoding, pairs, got.data());
        for (std::size_t k = 0; k < blocks; ++k) {
            FUZZ_CHECK(got[k].lineFeed == expected[k].lineFeed);
            FUZZ_CHECK(got[k].blank == expected[k].blank);
            FUZZ_CHECK(got[k].slashOrStar == expected[k].slashOrStar);
            FUZZ_CHECK(got[k].rare == expected[k].rare);
            FUZZ_CHECK(got[k].pairs == expected[k].pairs);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const unsigned choice = data[0];
    const auto encoding = (choice & 1) != 0 ? ruvo::TextEncoding::Cp932 : ruvo::TextEncoding::Utf8;
    const auto start = static_cast<ruvo::CState>((choice >> 1) % 5);
    const unsigned cutEvery = (choice >> 4) & 3;
    std::vector<unsigned char> text(data + 2, data + size);
    // One input in sixteen gets a stretch of filler around the piece
    // length, so that lines cross it.
    const bool longLine = (data[1] >> 4) == 0xF;
    if (longLine) {
        const std::size_t at = std::min<std::size_t>(data[1] & 7, text.size());
        const unsigned char filler = (data[1] & 8) != 0 ? ' ' : 'x';
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), ruvo::kMaxLinePiece - 4 + (choice >> 6) * 2, filler);
    }
    ruvo::CState ruled = start;
    const ruvo::FileCounts expected =
        ruvo::test::CountByRule({reinterpret_cast<const char*>(text.data()), text.size()}, encoding, ruled);
    for (ruvo::MaskKernel kernel : ruvo::AvailableMaskKernels()) {
        ruvo::CState state = start;
        const ruvo::FileCounts got = CountByMasks(text, encoding, state, cutEvery, kernel);
        FUZZ_CHECK(got.totalLines == expected.totalLines);
        FUZZ_CHECK(got.blankLines == expected.blankLines);
        FUZZ_CHECK(got.sourceLines == expected.sourceLines);
        FUZZ_CHECK(got.commentLines == expected.commentLines);
        FUZZ_CHECK(state == ruled);
    }
    if (!longLine) CheckKernelsAgree(text, encoding);
    return 0;
}
