#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/byte_masks.h"
#include "engine/file_tables.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"
#include "engine/scan_states.h"
#include "engine/text_encoding.h"

namespace ruvo {

// Counts the lines of a C-family file from bit masks of its bytes, a region
// at a time. A block with no quote, NUL or full-width space in it is
// decided from the masks alone, its comments found from its pairs of
// slashes and stars; other blocks are read event by event, and a line the
// events cannot decide goes through PrepareLine and ScanCLine, which stay
// the rule.
class CRegionCounter {
public:
    explicit CRegionCounter(MaskKernel kernel = FastestMaskKernel());
    ~CRegionCounter();
    CRegionCounter(const CRegionCounter&) = delete;
    CRegionCounter& operator=(const CRegionCounter&) = delete;

    // `data` holds whole pieces, cut as SourceReader::NextPiece cuts them:
    // it ends after a line feed, at the end of the file, or after a piece of
    // kMaxLinePiece bytes. `state` goes on from the region before.
    void Count(const unsigned char* data, std::size_t size, TextEncoding encoding, CState& state,
               FileCounts& counts);

private:
    struct Line;
    struct Block;
    struct Tally {
        std::int64_t total = 0;
        std::int64_t blank = 0;
        std::int64_t source = 0;
        std::int64_t comment = 0;
    };

    // From block k of the batch on, as long as the blocks are quiet; gives
    // the first block that is not.
    std::size_t CountQuietRun(Line& line, std::size_t batch, std::size_t k, std::size_t blocks, CState state,
                              Tally& tally) const;
    // Count's work on the region it has set: built for more than one processor.
    void CountRegion(CState& state, FileCounts& counts);
    inline void CountPlainBlock(Line& line, const Block& block, CState& state, Tally& tally) const;
    inline void CountLoudBlock(Line& line, const Block& block, CState& state, Tally& tally);
    // A stretch with nothing in it but plain code or plain comment.
    inline static void TakeQuiet(Line& line, std::uint64_t nonBlank, CState state);
    // `endsLine`: a line feed follows the segment in the block.
    void Take(Line& line, const Block& block, std::uint64_t segment, bool endsLine, CState& state) const;
    // The bit of the single quote in `rest` that ends the one before it in a
    // comment; 0 when there is none.
    std::uint64_t ClosingSingleQuote(const Block& block, std::uint64_t rest) const;
    void TakeRestAsComment(Line& line, const Block& block, std::uint64_t rest, CState state) const;
    bool StartsFullWidthSpace(std::size_t i) const;
    // Whether the double quote at `quote` ends the string it stands in.
    bool ClosesString(std::size_t quote, std::size_t lineStart) const;
    // The last byte before `i` that is not a blank, not before the line's
    // start; SIZE_MAX when there is none.
    std::size_t PreviousNonBlank(std::size_t i, std::size_t lineStart) const;
    inline void Finish(const Line& line, std::size_t end, bool endsInLineFeed, CState& state, Tally& tally);
    void CountByRule(const unsigned char* piece, std::size_t size, CState& state, Tally& tally);

    static constexpr std::size_t kBatchBlocks = 64;

    MaskKernel kernel_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool literalsByMasks_ = true;
    std::unique_ptr<PreparedLine> prepared_;
    LineFlagsOutput output_;
    std::array<BlockMasks, kBatchBlocks> masks_{};
};

}  // namespace ruvo
