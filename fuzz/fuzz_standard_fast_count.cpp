// The standard rules' counter of masks against their plain reference: the
// same counts for any bytes, with every classifier the processor has, fed
// in regions as the reader cuts them or in pieces cut anywhere. The first
// byte chooses the language, the encoding, the cuts and whether the input
// is spelled in the bytes the rules look at (so that comments, quotes,
// escapes and full-width spaces come often). A C-family text counts the
// same with its CR LF as with LF alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/byte_masks.h"
#include "engine/standard_block_counter.h"
#include "engine/standard_counter.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr std::array<unsigned char, 32> kSpelling = {
    '/', '*', '"', '\'', '\\', '\n', ' ', '\r', '\t', 'R', 'u', '8', '1', 'x', '(', ')',
    '/', '*', '"', '\n', 0xE3, 0x80, 0x81, 0x40, 0x95, 0x5C, '_', 'L', '\f', '0', ';', '\n'};

// Regions end after every `every`-th line feed; with `anywhere`, pieces of
// 1 to `every` bytes instead.
ruvo::StandardCounts CountByMasks(ruvo::StandardBlockCounter& counter, const std::vector<unsigned char>& text,
                                  ruvo::SourceLanguage language, ruvo::TextEncoding encoding, unsigned every,
                                  bool anywhere)
{
    counter.Begin(language, encoding);
    std::size_t from = 0;
    unsigned feeds = 0;
    for (std::size_t i = 0; every != 0 && i < text.size(); ++i) {
        if (anywhere) {
            if (++feeds % every != 0) continue;
        } else {
            const auto* lf = static_cast<const unsigned char*>(std::memchr(text.data() + i, '\n', text.size() - i));
            if (lf == nullptr) break;
            i = static_cast<std::size_t>(lf - text.data());
            if (++feeds % every != 0) continue;
        }
        counter.Feed(text.data() + from, i + 1 - from);
        from = i + 1;
    }
    counter.Feed(text.data() + from, text.size() - from);
    return counter.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const unsigned choice = data[0];
    const auto language = static_cast<ruvo::SourceLanguage>(choice & 3);
    const auto encoding = (choice & 4) != 0 ? ruvo::TextEncoding::Cp932 : ruvo::TextEncoding::Utf8;
    const bool spelled = (choice & 8) != 0;
    const bool anywhere = (choice & 16) != 0;
    const unsigned every = choice >> 5;
    std::vector<unsigned char> text(data + 1, data + size);
    if (spelled) {
        for (unsigned char& b : text) b = kSpelling[b % kSpelling.size()];
    }

    static ruvo::StandardLineCounter reference;
    reference.Begin(language, encoding);
    reference.Feed(text.data(), text.size());
    const ruvo::StandardCounts expected = reference.Finish();

    // A C-family file is read with CR LF as it stands, any other with each
    // CR before a line feed taken out: the CRs must change nothing.
    if (language != ruvo::SourceLanguage::Html) {
        std::vector<unsigned char> lineFeeds;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') lineFeeds.push_back(text[i]);
        }
        reference.Begin(language, encoding);
        reference.Feed(lineFeeds.data(), lineFeeds.size());
        FUZZ_CHECK(reference.Finish() == expected);
    }

    static std::vector<std::unique_ptr<ruvo::StandardBlockCounter>> counters;
    if (counters.empty()) {
        for (ruvo::MaskKernel kernel : ruvo::AvailableMaskKernels()) {
            counters.push_back(std::make_unique<ruvo::StandardBlockCounter>(kernel));
        }
    }
    for (const auto& counter : counters) {
        FUZZ_CHECK(CountByMasks(*counter, text, language, encoding, every, anywhere) == expected);
    }
    return 0;
}
