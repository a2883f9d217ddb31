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
    CState startState = CState::Code;
    bool byRule = false;
    // After "//", or after a quote in a comment that nothing closes later on
    // the line: whatever follows is comment.
    bool restIsComment = false;
    bool code = false;
    bool comment = false;
    int codeNonBlank = 0;  // non-blank bytes since the code last began, counted up to two
    std::size_t closedAt = SIZE_MAX;  // the slash of the last "*/"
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
    Line line{0, state};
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
            const std::uint64_t loud = (m.quote | m.special | block.commentOpeners | block.commentClosers) & inside;
            // A line too long for one piece that ends here is left to the rule.
            const bool longLineEnds =
                lineFeeds != 0 && offset + static_cast<unsigned>(std::countr_zero(lineFeeds)) + 1 - line.start >
                                      kMaxLinePiece;
            if (loud == 0 && !longLineEnds && !line.byRule && !line.restIsComment &&
                (state == CState::Code || state == CState::BlockComment)) {
                CountQuietBlock(line, block, lineFeeds, state, counts);
                continue;
            }
            unsigned from = 0;
            for (;;) {
                const unsigned to = lineFeeds != 0 ? static_cast<unsigned>(std::countr_zero(lineFeeds)) : 64;
                const std::uint64_t segment = BitsBelow(to) & ~BitsBelow(from);
                if ((loud & segment) == 0 && !line.byRule && !line.restIsComment &&
                    (state == CState::Code || state == CState::BlockComment)) {
                    TakeQuiet(line, block.nonBlank & segment, state);
                } else {
                    Take(line, block, segment, state);
                }
                if (lineFeeds == 0) break;
                const std::size_t end = offset + to + 1;
                Finish(line, end, true, state, counts);
                line = Line{end, state};
                lineFeeds &= lineFeeds - 1;
                from = to + 1;
            }
        }
    }
    if (line.start < size) Finish(line, size, false, state, counts);
}

// Most blocks hold nothing but plain code or plain comment and line feeds:
// each line ending here is decided by whether it holds a non-blank byte.
void CRegionCounter::CountQuietBlock(Line& line, const Block& block, std::uint64_t lineFeeds, CState state,
                                     FileCounts& counts)
{
    const bool inCode = state == CState::Code;
    std::uint64_t nonBlank = block.nonBlank;
    for (; lineFeeds != 0; lineFeeds &= lineFeeds - 1) {
        const std::uint64_t below = (lineFeeds & (~lineFeeds + 1)) - 1;
        const bool any = (nonBlank & below) != 0;
        nonBlank &= ~below;
        const bool code = line.code || (inCode && (any || line.codeNonBlank > 0));
        const bool comment = line.comment || (!inCode && any);
        ++counts.totalLines;
        counts.sourceLines += code;
        counts.commentLines += comment;
        counts.blankLines += !code && !comment;
        line = Line{block.offset + static_cast<unsigned>(std::countr_zero(lineFeeds)) + 1, state};
    }
    TakeQuiet(line, nonBlank, state);
}

void CRegionCounter::TakeQuiet(Line& line, std::uint64_t nonBlank, CState state)
{
    if (state == CState::Code) {
        line.codeNonBlank = std::min(2, line.codeNonBlank + UpToTwo(nonBlank));
    } else {
        line.comment = line.comment || nonBlank != 0;
    }
}

std::size_t CRegionCounter::PreviousNonBlank(std::size_t i, std::size_t lineStart) const
{
    while (i > lineStart) {
        --i;
        if (data_[i] != ' ' && data_[i] != '\t') return i;
    }
    return SIZE_MAX;
}

void CRegionCounter::Take(Line& line, const Block& block, std::uint64_t segment, CState& state) const
{
    if (line.byRule) return;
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
    std::uint64_t rest = segment;
    if (line.restIsComment) {
        // Only a quote in a comment leaves an "*/" to look at.
        line.byRule = state == CState::BlockComment && (block.commentClosers & rest) != 0;
        return;
    }
    for (;;) {
        if (state != CState::Code && state != CState::BlockComment) {
            line.byRule = true;
            return;
        }
        const std::uint64_t nonBlank = block.nonBlank & rest;
        const bool inCode = state == CState::Code;
        const std::uint64_t events = (m.quote | (inCode ? block.commentOpeners : block.commentClosers)) & rest;
        if (events == 0) {
            TakeQuiet(line, nonBlank, state);
            return;
        }
        const unsigned first = static_cast<unsigned>(std::countr_zero(events));
        const std::size_t at = block.offset + first;
        const std::uint64_t before = nonBlank & BitsBelow(first);
        rest &= ~BitsBelow(first + 1);
        if (inCode) {
            if ((m.quote >> first) & 1) {
                line.byRule = true;
                return;
            }
            // The slash is the last non-blank byte before `at`; one that
            // closed a comment opens none.
            if (PreviousNonBlank(at, line.start) == line.closedAt) {
                line.codeNonBlank = std::min(2, line.codeNonBlank + UpToTwo(before | (std::uint64_t{1} << first)));
                continue;
            }
            line.code = line.code || line.codeNonBlank + UpToTwo(before) >= 2;
            line.comment = true;
            if (data_[at] == '/') {
                line.restIsComment = true;
                return;
            }
            state = CState::BlockComment;
            continue;
        }
        line.comment = true;
        if ((m.quote >> first) & 1) {
            line.restIsComment = true;
            line.byRule = (block.commentClosers & rest) != 0;
            return;
        }
        // A star right behind a slash closes nothing: "/*/" is still open.
        const std::size_t starAt = PreviousNonBlank(at, line.start);
        const std::size_t behindStar = PreviousNonBlank(starAt, line.start);
        if (behindStar != SIZE_MAX && data_[behindStar] == '/') continue;
        state = CState::Code;
        line.closedAt = at;
        line.codeNonBlank = 0;
    }
}

void CRegionCounter::Finish(const Line& line, std::size_t end, bool endsInLineFeed, CState& state,
                            FileCounts& counts)
{
    const std::size_t length = end - line.start;
    if (line.byRule || length > kMaxLinePiece) {
        state = line.startState;
        CountByRule(data_ + line.start, length, state, counts);
        return;
    }
    ++counts.totalLines;
    const bool code = line.code || (state == CState::Code && !line.restIsComment && line.codeNonBlank > 0);
    if (!code && !line.comment) {
        counts.blankLines += endsInLineFeed;
        return;
    }
    counts.sourceLines += code;
    counts.commentLines += line.comment;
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
