#include "engine/c_region_counter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/c_scanner.h"

namespace ruvo {

namespace {

std::uint64_t BitsBelow(unsigned i) { return i >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << i) - 1; }

// 0, 1 or 2 for none, one, or more than one bit set.
int UpToTwo(std::uint64_t bits) { return (bits != 0) + ((bits & (bits - 1)) != 0); }

// For every marked byte, the first byte after it that is not a blank. The
// carry of an addition runs through a run of blanks and stops on the byte
// behind it; shift and carry go on into the next block.
class NextNonBlank {
public:
    std::uint64_t After(std::uint64_t marks, std::uint64_t blank)
    {
        const std::uint64_t next = (marks << 1) | shiftedOut_;
        shiftedOut_ = marks >> 63;
        const std::uint64_t sum = blank + next;
        const std::uint64_t total = sum + carry_;
        carry_ = (sum < blank) || (total < sum);
        return total & ~blank;
    }

private:
    std::uint64_t shiftedOut_ = 0;
    std::uint64_t carry_ = 0;
};

}  // namespace

// What the masks have shown of the line being read.
struct CRegionCounter::Line {
    std::size_t start = 0;
    int nonBlank = 0;  // non-blank bytes so far, counted up to two
    bool byRule = false;
    bool lineComment = false;  // a "//" was met: the rest of the line is comment
    bool codeBeforeComment = false;
};

struct CRegionCounter::Block {
    std::size_t offset;
    const BlockMasks& masks;
    std::uint64_t nonBlank;
    std::uint64_t commentOpeners;  // the second byte of each "//" and "/*"
    std::uint64_t commentClosers;  // the slash of each "*/"
};

CRegionCounter::CRegionCounter(MaskKernel kernel) : kernel_(kernel), prepared_(std::make_unique<PreparedLine>()) {}

CRegionCounter::~CRegionCounter() = default;

void CRegionCounter::Count(const unsigned char* data, std::size_t size, TextEncoding encoding, CState& state,
                           FileCounts& counts)
{
    data_ = data;
    size_ = size;
    encoding_ = encoding;
    NextNonBlank afterSlash;
    NextNonBlank afterStar;
    Line line;
    constexpr std::size_t kBatchBytes = kBatchBlocks * kMaskBlock;
    for (std::size_t batch = 0; batch < size; batch += kBatchBytes) {
        const std::size_t bytes = std::min(size - batch, kBatchBytes);
        const std::size_t whole = bytes / kMaskBlock;
        ClassifyBlocks(kernel_, data + batch, whole, encoding, masks_.data());
        std::size_t blocks = whole;
        if (bytes % kMaskBlock != 0) {
            // Blanks after the end cannot open anything; their bits are cut off anyway.
            std::array<unsigned char, kMaskBlock> tail;
            tail.fill(' ');
            std::memcpy(tail.data(), data + batch + whole * kMaskBlock, bytes % kMaskBlock);
            ClassifyBlocks(kernel_, tail.data(), 1, encoding, &masks_[blocks++]);
        }
        for (std::size_t k = 0; k < blocks; ++k) {
            const BlockMasks& m = masks_[k];
            const std::size_t offset = batch + k * kMaskBlock;
            const std::uint64_t inside = BitsBelow(static_cast<unsigned>(std::min(kMaskBlock, size - offset)));
            const Block block{offset, m, ~(m.blank | m.lineFeed) & inside,
                              afterSlash.After(m.slash, m.blank) & (m.slash | m.star),
                              afterStar.After(m.star, m.blank) & m.slash};
            std::uint64_t lineFeeds = m.lineFeed & inside;
            unsigned from = 0;
            for (;;) {
                const unsigned to = lineFeeds != 0 ? static_cast<unsigned>(std::countr_zero(lineFeeds)) : 64;
                Take(line, block, BitsBelow(to) & ~BitsBelow(from), state);
                if (lineFeeds == 0) break;
                const std::size_t end = offset + to + 1;
                Finish(line, end, true, state, counts);
                line = Line{end};
                lineFeeds &= lineFeeds - 1;
                from = to + 1;
            }
        }
    }
    if (line.start < size) Finish(line, size, false, state, counts);
}

void CRegionCounter::Take(Line& line, const Block& block, std::uint64_t segment, CState state) const
{
    if (line.byRule || line.lineComment) return;
    const BlockMasks& m = block.masks;
    for (std::uint64_t special = m.special & segment; special != 0; special &= special - 1) {
        const std::size_t i = block.offset + static_cast<unsigned>(std::countr_zero(special));
        // A NUL cuts the line; a full-width space is a blank.
        const bool fullWidthSpace = encoding_ == TextEncoding::Cp932
                                        ? i + 1 < size_ && data_[i + 1] == 0x40
                                        : i + 2 < size_ && data_[i + 1] == 0x80 && data_[i + 2] == 0x80;
        if (data_[i] == 0 || fullWidthSpace) {
            line.byRule = true;
            return;
        }
    }
    std::uint64_t events;
    if (state == CState::Code) {
        events = (m.quote | block.commentOpeners) & segment;
    } else if (state == CState::BlockComment) {
        events = (m.quote | block.commentClosers) & segment;
    } else {
        line.byRule = true;
        return;
    }
    const std::uint64_t nonBlank = block.nonBlank & segment;
    if (events == 0) {
        line.nonBlank = std::min(2, line.nonBlank + UpToTwo(nonBlank));
        return;
    }
    const unsigned first = static_cast<unsigned>(std::countr_zero(events));
    if (state == CState::Code && data_[block.offset + first] == '/') {
        // The first slash of "//" is the last non-blank byte before `first`.
        line.codeBeforeComment = line.nonBlank + UpToTwo(nonBlank & BitsBelow(first)) >= 2;
        line.lineComment = true;
        return;
    }
    line.byRule = true;
}

void CRegionCounter::Finish(const Line& line, std::size_t end, bool endsInLineFeed, CState& state,
                            FileCounts& counts)
{
    const std::size_t length = end - line.start;
    if (line.byRule || length > kMaxLinePiece) {
        CountByRule(data_ + line.start, length, state, counts);
        return;
    }
    ++counts.totalLines;
    if (line.lineComment) {
        counts.sourceLines += line.codeBeforeComment;
        ++counts.commentLines;
    } else if (line.nonBlank == 0) {
        counts.blankLines += endsInLineFeed;
    } else if (state == CState::Code) {
        ++counts.sourceLines;
    } else {
        ++counts.commentLines;
    }
}

// A line's only line feed is its last byte, so its pieces are plain cuts.
void CRegionCounter::CountByRule(const unsigned char* piece, std::size_t size, CState& state, FileCounts& counts)
{
    while (size > 0) {
        const std::size_t n = std::min(size, kMaxLinePiece);
        ++counts.totalLines;
        if (PrepareLine(piece, n, {encoding_, false}, *prepared_)) {
            ++counts.blankLines;
        } else {
            output_.BeginFile();
            ScanCLine(*prepared_, state, output_);
            output_.FinishFile(counts.sourceLines, counts.commentLines);
        }
        piece += n;
        size -= n;
    }
}

}  // namespace ruvo
