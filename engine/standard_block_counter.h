#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/byte_masks.h"
#include "engine/standard_counter.h"

namespace ruvo {

// Counts a file by the standard rules exactly as StandardLineCounter does,
// from bit masks of 64 bytes at a time: the comments of a block are found
// event by event (an opening, a closing, a quote, a backslash in a literal,
// a line feed where one may end something), and the lines of the block are
// tallied from the masks all at once. A line that holds what the masks
// leave alone (a full-width space, a CP932 character, a C++ raw string or
// digit separator, a Java text block) goes to the reference, as do lines
// cut between two calls, the whole of an HTML file and of a file of a
// language of the table.
class StandardBlockCounter {
public:
    explicit StandardBlockCounter(MaskKernel kernel = FastestMaskKernel());

    void Begin(SourceLanguage language, TextEncoding encoding);
    void Begin(const CountedExtension& counted, TextEncoding encoding);
    // True for the C family, whose rules take a CR for a blank and end a
    // line at the LF after it: its files are read with CR LF as it stands,
    // sparing a pass over every byte.
    static bool TakesCrLf(const CountedExtension& counted);
    // Pieces cut anywhere; fastest on regions that end after a line feed,
    // as SourceReader::NextRegion cuts them.
    void Feed(const unsigned char* data, std::size_t size);
    StandardCounts Finish();

private:
    struct Pass;
    struct Stop {
        std::size_t at;  // a line start, where the reference goes on
        LineOpening opening;
    };

    // From the line start `from` on, as far as the masks can go: to the end
    // of the data, or where a line needs the reference.
    Stop CountByMasks(const unsigned char* data, std::size_t size, std::size_t from);
    // One block, `bytes` its 64 bytes; false when a line of it needs the
    // reference, from `stop`.
    bool TakeBlock(Pass& pass, const StandardMasks& m, const unsigned char* bytes, std::size_t offset, Stop& stop);
    // Tallies the lines that end `within` the block, `comment` holding its
    // comment bytes.
    void TallyLines(const StandardMasks& m, std::uint64_t comment, std::uint64_t within, Pass& pass);
    template <bool kCode>
    std::size_t CountQuietRun(Pass& pass, std::size_t batch, std::size_t k, std::size_t blocks);
    // Its lines, kOtherBefore when the line open before it has the other
    // side; gives the first block that is not one of the run.
    template <bool kCode, bool kOtherBefore>
    std::size_t TallyQuietRun(Pass& pass, std::size_t k, std::size_t blocks);
    bool NeedsReference(const unsigned char* data, std::size_t size, std::size_t quote) const;

    static constexpr std::size_t kBatchBlocks = 16;

    MaskKernel kernel_;
    StandardLineCounter reference_;
    CDialect dialect_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool referenceOnly_ = false;  // HTML and the table's languages
    // The open line is the reference's, up to its line feed.
    bool byReference_ = false;
    LineOpening opening_ = LineOpening::Code;  // of the line the masks go on with
    LineTally tally_;
    std::array<StandardMasks, kBatchBlocks> masks_{};
    // The last bytes of the data, and blanks after them.
    std::array<unsigned char, kMaskBlock> tail_{};
};

}  // namespace ruvo
