#include "engine/c_region_counter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/c_scanner.h"

namespace ruvo {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

std::uint64_t LowestBit(std::uint64_t bits) { return bits & (~bits + 1); }

// The bit and every bit below it.
std::uint64_t UpToAndWith(std::uint64_t bit) { return bit | (bit - 1); }

// The bits from `index` on, and those below it; `index` may be 64.
std::uint64_t From(unsigned index) { return index < 64 ? ~std::uint64_t{0} << index : 0; }
std::uint64_t Below(unsigned index) { return ~From(index); }
// The same for the index of a bit, which is below 64: no test needed.
std::uint64_t FromBit(unsigned bit) { return ~std::uint64_t{0} << bit; }
std::uint64_t BelowBit(unsigned bit) { return (std::uint64_t{1} << bit) - 1; }

unsigned HighestIndex(std::uint64_t bits) { return 63 - static_cast<unsigned>(std::countl_zero(bits)); }

// For every marked byte, the first byte after it that is no filler, inside
// one block: a carry runs through the filler.
std::uint64_t NextAfter(std::uint64_t marks, std::uint64_t filler) { return (filler + (marks << 1)) & ~filler; }

bool IsQuote(unsigned char b) { return b == '"' || b == '\''; }

}  // namespace

// What the masks have shown of the line being read.
struct CRegionCounter::Line {
    std::size_t start = 0;
    CState startState = CState::Code;
    bool byRule = false;
    // After "//", or after a quote in a comment that nothing closes later on
    // the line: whatever follows is comment.
    bool restIsComment = false;
    bool plain = true;  // neither of the two, and in plain code or a block comment
    bool code = false;
    bool comment = false;
    bool codeSeen = false;  // a non-blank byte since the code last began, at codeFrom
    std::size_t codeFrom = 0;

    // Written field by field: a line built aside and copied in would be
    // read back in wide pieces from narrow stores, which stalls.
    void RestartPlain(std::size_t at, CState state)
    {
        start = at;
        codeFrom = at;
        startState = state;
        byRule = restIsComment = code = comment = codeSeen = false;
        plain = true;
    }
    // A line that goes on in a string is followed through the masks only
    // where a backslash is always a backslash.
    void Restart(std::size_t at, CState state, bool literalsByMasks)
    {
        RestartPlain(at, state);
        plain = state == CState::Code || state == CState::BlockComment;
        if (!plain && !(literalsByMasks && state == CState::StringLiteral)) GoByRule();
    }
    void GoByRule()
    {
        byRule = true;
        plain = false;
    }
    void LeaveRestToComment()
    {
        restIsComment = true;
        plain = false;
    }
};

struct CRegionCounter::Block {
    std::size_t offset;
    const BlockMasks& masks;
    std::uint64_t nonBlank;
};

CRegionCounter::CRegionCounter(MaskKernel kernel) : kernel_(kernel), prepared_(std::make_unique<PreparedLine>()) {}

CRegionCounter::~CRegionCounter() = default;

// Most blocks hold nothing but plain code or plain comment and line feeds,
// and they come in runs: in one, each line is decided by whether it holds
// a non-blank byte, and the line left open needs only that much.
[[gnu::always_inline]] inline std::size_t CRegionCounter::CountQuietRun(Line& line, std::size_t batch,
                                                                        std::size_t k, std::size_t blocks,
                                                                        CState state, Tally& tally) const
{
    const bool inCode = state == CState::Code;
    const std::size_t first = k;
    // The open line began before the run: it ends at the run's first line
    // feed, with what it held before.
    bool seen = false;  // a non-blank byte of it in the run
    for (; k < blocks; ++k) {
        const BlockMasks& m = masks_[k];
        const std::size_t offset = batch + k * kMaskBlock;
        if (k != first && ((m.rare | m.pairs) != 0 || offset + kMaskBlock - line.start > kMaxLinePiece)) {
            TakeQuiet(line, seen, state);
            return k;
        }
        const std::uint64_t nonBlank = ~(m.blank | m.lineFeed);
        if (m.lineFeed == 0) {
            seen = seen || nonBlank != 0;
            continue;
        }
        const bool has = seen || (nonBlank & (LowestBit(m.lineFeed) - 1)) != 0;
        const bool code = line.code || (inCode && (has || line.codeSeen));
        const bool comment = line.comment || (!inCode && has);
        tally.blank += !code && !comment;
        tally.source += code;
        tally.comment += comment;
        break;
    }
    if (k == blocks) {
        TakeQuiet(line, seen, state);
        return k;
    }
    // From there on every line lies in the run, blank or all on one side:
    // a line is blank when the first non-blank byte after its start is its
    // line feed, which a carry through the blanks finds. A batch is far
    // shorter than a piece, so no line here can be too long.
    static_assert(kBatchBlocks * kMaskBlock < kMaxLinePiece);
    std::int64_t lines = -1;  // the line ended above
    std::int64_t blankLines = 0;
    bool empty = false;  // the line now open holds only blanks so far
    const auto take = [&](const BlockMasks& m) {
        std::uint64_t landed;
        const bool through = __builtin_add_overflow(m.blank, (m.lineFeed << 1) | empty, &landed);
        lines += std::popcount(m.lineFeed);
        blankLines += std::popcount(m.lineFeed & landed);
        empty = through || (m.lineFeed >> 63) != 0;
    };
    take(masks_[k]);
    for (++k; k < blocks && (masks_[k].rare | masks_[k].pairs) == 0; ++k) take(masks_[k]);
    std::size_t lastFeed = k - 1;
    while (masks_[lastFeed].lineFeed == 0) --lastFeed;
    tally.total += lines + 1;
    tally.blank += blankLines;
    (inCode ? tally.source : tally.comment) += lines - blankLines;
    line.RestartPlain(batch + lastFeed * kMaskBlock + HighestIndex(masks_[lastFeed].lineFeed) + 1, state);
    TakeQuiet(line, !empty, state);
    return k;
}

RUVO_WITH_POPCOUNT void CRegionCounter::CountRegion(CState& state, FileCounts& counts)
{
    const unsigned char* data = data_;
    const std::size_t size = size_;
    const TextEncoding encoding = encoding_;
    CState current = state;  // worked on in a copy: the caller's may lie inside `counts`
    Tally tally;
    PairSearch pairs;
    Line line;
    line.Restart(0, current, literalsByMasks_);
    constexpr std::size_t kBatchBytes = kBatchBlocks * kMaskBlock;
    for (std::size_t batch = 0; batch < size; batch += kBatchBytes) {
        const std::size_t bytes = std::min(size - batch, kBatchBytes);
        const std::size_t whole = bytes / kMaskBlock;
        ClassifyBlocks(kernel_, data + batch, whole, encoding, pairs, masks_.data());
        std::size_t blocks = whole;
        if (bytes % kMaskBlock != 0) {
            // Blanks after the end: they end no line and open nothing.
            std::array<unsigned char, kMaskBlock> tail;
            tail.fill(' ');
            std::memcpy(tail.data(), data + batch + whole * kMaskBlock, bytes % kMaskBlock);
            ClassifyBlocks(kernel_, tail.data(), 1, encoding, pairs, &masks_[blocks++]);
        }
        for (std::size_t k = 0; k < blocks;) {
            const BlockMasks& m = masks_[k];
            const std::size_t offset = batch + k * kMaskBlock;
            // Every line that ends in a plain block fits in one piece.
            const bool plain = m.rare == 0 && line.plain && offset + kMaskBlock - line.start <= kMaxLinePiece;
            if (plain && m.pairs == 0) {
                k = CountQuietRun(line, batch, k, blocks, current, tally);
                continue;
            }
            const Block block{offset, m, ~(m.blank | m.lineFeed)};
            // A pair begun in an earlier block reaches the first byte that is
            // not a blank: it is read byte by byte.
            if (plain && (m.pairs & LowestBit(~m.blank)) == 0) {
                CountPlainBlock(line, block, current, tally);
            } else {
                CountLoudBlock(line, block, current, tally);
            }
            ++k;
        }
    }
    if (line.start < size) Finish(line, size, false, current, tally);
    state = current;
    counts.totalLines += tally.total;
    counts.blankLines += tally.blank;
    counts.sourceLines += tally.source;
    counts.commentLines += tally.comment;
}

void CRegionCounter::Count(const unsigned char* data, std::size_t size, TextEncoding encoding, CState& state,
                           FileCounts& counts)
{
    data_ = data;
    size_ = size;
    encoding_ = encoding;
    // In CP932 a 0x5C may be the second byte of a character.
    literalsByMasks_ = encoding == TextEncoding::Utf8;
    CountRegion(state, counts);
}

// A block with no quote, NUL or full-width space in it, entered in plain
// code or in a block comment: its comment bytes are marked from its pairs,
// and the lines ending in it are counted from the marks.
[[gnu::always_inline]] inline void CRegionCounter::CountPlainBlock(Line& line, const Block& block, CState& state,
                                                                   Tally& tally) const
{
    const unsigned char* bytes = data_ + block.offset;
    const std::uint64_t lineFeeds = block.masks.lineFeed;
    const std::uint64_t notBlank = ~block.masks.blank;  // line feeds too: no pair spans them
    const unsigned lineFrom = lineFeeds == 0 ? 0 : HighestIndex(lineFeeds) + 1;  // of the line left unfinished
    const CState entered = state;
    CState atLineFrom = state;
    std::uint64_t comment = 0;
    unsigned openedAt = 0;
    unsigned codeFrom = 0;  // 0 also when the code began before the block
    unsigned read = 0;
    bool lineComment = false;
    for (std::uint64_t events = block.masks.pairs; events != 0; events &= events - 1) {
        const unsigned at = static_cast<unsigned>(std::countr_zero(events));
        if (at < read) continue;
        // Pairs that began in an earlier block do not come here.
        const unsigned first = HighestIndex(notBlank & BelowBit(at));
        if (state == CState::Code) {
            if (first < read || bytes[first] != '/') continue;
            if (bytes[at] == '*') {
                state = CState::BlockComment;
                openedAt = first;
                read = at + 1;
                if (at < lineFrom) atLineFrom = state;
                continue;
            }
            const std::uint64_t feeds = lineFeeds & FromBit(at);
            if (feeds == 0) {
                comment |= FromBit(first);
                lineComment = true;
                break;
            }
            const unsigned feed = static_cast<unsigned>(std::countr_zero(feeds));
            comment |= FromBit(first) & BelowBit(feed);
            read = codeFrom = feed + 1;
            continue;
        }
        if (bytes[at] != '/' || bytes[first] != '*') continue;
        // A star right behind a slash closes nothing: "/*/" is still open.
        const std::uint64_t beforeStar = notBlank & BelowBit(first);
        if (beforeStar != 0 && bytes[HighestIndex(beforeStar)] == '/') continue;
        comment |= FromBit(openedAt) & Below(at + 1);
        state = CState::Code;
        read = codeFrom = at + 1;
        if (at < lineFrom) atLineFrom = state;
    }
    if (state == CState::BlockComment) comment |= FromBit(openedAt);

    const std::uint64_t code = block.nonBlank & ~comment;
    const std::uint64_t commented = block.nonBlank & comment;
    // Code of the unfinished line that no comment can take back any more.
    const bool carriedCode = line.code || (entered == CState::Code && line.codeSeen);
    bool priorCode = carriedCode;
    if (lineFeeds != 0) {
        const std::uint64_t firstFeed = LowestBit(lineFeeds);
        const std::uint64_t firstLine = UpToAndWith(firstFeed);
        const bool firstCode = carriedCode || (code & firstLine) != 0;
        const bool firstComment = line.comment || (commented & firstLine) != 0;
        const std::uint64_t later = lineFeeds ^ firstFeed;
        tally.total += std::popcount(lineFeeds);
        tally.source += firstCode + std::popcount(later & NextAfter(code, ~(code | lineFeeds)));
        tally.comment += firstComment + std::popcount(later & NextAfter(commented, ~(commented | lineFeeds)));
        tally.blank += (!firstCode && !firstComment) + std::popcount(later & NextAfter(lineFeeds, block.masks.blank));
        line.RestartPlain(block.offset + lineFrom, atLineFrom);
        priorCode = false;
    }
    const std::uint64_t rest = From(lineFrom);
    line.comment = line.comment || (commented & rest) != 0;
    if (lineComment) line.LeaveRestToComment();
    if (state != CState::Code || lineComment) {
        line.code = priorCode || (code & rest) != 0;
    } else if (lineFeeds == 0 && codeFrom == 0) {
        line.codeSeen = line.codeSeen || block.nonBlank != 0;
    } else {
        const unsigned from = std::max(codeFrom, lineFrom);
        line.code = priorCode || (code & rest & Below(from)) != 0;
        line.codeSeen = (block.nonBlank & From(from)) != 0;
        line.codeFrom = block.offset + from;
    }
}

[[gnu::always_inline]] inline void CRegionCounter::CountLoudBlock(Line& line, const Block& block, CState& state, Tally& tally)
{
    const std::uint64_t loud = block.masks.rare | block.masks.pairs;
    std::uint64_t lineFeeds = block.masks.lineFeed;
    std::uint64_t unread = ~std::uint64_t{0};
    for (;;) {
        const std::uint64_t lineFeed = LowestBit(lineFeeds);
        const std::uint64_t segment = unread & (lineFeed - 1);  // all that is left when no line feed is
        if ((loud & segment) == 0 && line.plain) {
            TakeQuiet(line, block.nonBlank & segment, state);
        } else {
            Take(line, block, segment, lineFeed != 0, state);
        }
        if (lineFeed == 0) return;
        const std::size_t end = block.offset + static_cast<unsigned>(std::countr_zero(lineFeed)) + 1;
        Finish(line, end, true, state, tally);
        line.Restart(end, state, literalsByMasks_);
        lineFeeds ^= lineFeed;
        unread &= ~(segment | lineFeed);
    }
}

[[gnu::always_inline]] inline void CRegionCounter::TakeQuiet(Line& line, std::uint64_t nonBlank, CState state)
{
    if (state == CState::BlockComment) {
        line.comment = line.comment || nonBlank != 0;
    } else {
        line.codeSeen = line.codeSeen || nonBlank != 0;
    }
}

// After "//" nothing on the line matters any more. After a quote in a
// comment, an "*/" may close it or not, and so may a star and a slash with
// a full-width space between them: such a line goes by the rule.
void CRegionCounter::TakeRestAsComment(Line& line, const Block& block, std::uint64_t rest, CState state) const
{
    if (state != CState::BlockComment) return;
    bool mayClose = (block.masks.pairs & rest) != 0;
    for (std::uint64_t rare = block.masks.rare & rest; rare != 0 && !mayClose; rare &= rare - 1) {
        mayClose = StartsFullWidthSpace(block.offset + static_cast<unsigned>(std::countr_zero(rare)));
    }
    if (mayClose) line.GoByRule();
}

// Inside a comment a single quote hides everything up to the next one on
// the line, the comment's end too; a NUL cuts the line before any.
std::uint64_t CRegionCounter::ClosingSingleQuote(const Block& block, std::uint64_t rest) const
{
    for (std::uint64_t rare = block.masks.rare & rest; rare != 0; rare &= rare - 1) {
        const unsigned char b = data_[block.offset + static_cast<unsigned>(std::countr_zero(rare))];
        if (b == '\'') return LowestBit(rare);
        if (b == 0) return 0;
    }
    return 0;
}

bool CRegionCounter::StartsFullWidthSpace(std::size_t i) const
{
    return encoding_ == TextEncoding::Cp932
               ? data_[i] == 0x81 && i + 1 < size_ && data_[i + 1] == 0x40
               : data_[i] == 0xE3 && i + 2 < size_ && data_[i + 1] == 0x80 && data_[i + 2] == 0x80;
}

bool CRegionCounter::ClosesString(std::size_t quote, std::size_t lineStart) const
{
    const std::size_t previous = PreviousNonBlank(quote, lineStart);
    return previous != kNone && data_[previous] != '\\';
}

std::size_t CRegionCounter::PreviousNonBlank(std::size_t i, std::size_t lineStart) const
{
    while (i > lineStart) {
        --i;
        if (data_[i] != ' ' && data_[i] != '\t') return i;
    }
    return kNone;
}

void CRegionCounter::Take(Line& line, const Block& block, std::uint64_t segment, bool endsLine, CState& state) const
{
    if (line.byRule) return;
    std::uint64_t rest = segment;
    if (line.restIsComment) {
        TakeRestAsComment(line, block, rest, state);
        return;
    }
    for (;;) {
        const bool inLiteral = state == CState::StringLiteral || state == CState::CharLiteral;
        const std::uint64_t nonBlank = block.nonBlank & rest;
        const std::uint64_t events = (block.masks.rare | (inLiteral ? 0 : block.masks.pairs)) & rest;
        if (events == 0) {
            TakeQuiet(line, nonBlank, state);
            return;
        }
        const std::uint64_t event = LowestBit(events);
        const std::size_t at = block.offset + static_cast<unsigned>(std::countr_zero(event));
        const unsigned char b = data_[at];
        const std::uint64_t before = nonBlank & (event - 1);
        rest &= ~UpToAndWith(event);
        if (!IsQuote(b) && b != '/' && b != '*') {
            // A NUL cuts the line and a full-width space is a blank; any
            // other first byte is a plain byte.
            if (b == 0 || StartsFullWidthSpace(at)) {
                line.GoByRule();
                return;
            }
            TakeQuiet(line, before | event, state);
            continue;
        }
        if (inLiteral) {
            // Everything in a literal is code. A character literal ends at
            // the next single quote; a string at the next double quote with
            // no backslash right before it, though never at the very first
            // byte of a line it goes on in.
            TakeQuiet(line, before | event, state);
            if (state == CState::CharLiteral ? b == '\'' : b == '"' && ClosesString(at, line.start)) {
                state = CState::Code;
                line.plain = true;
            }
            continue;
        }
        if (state == CState::Code) {
            if (IsQuote(b)) {
                if (!literalsByMasks_) {
                    line.GoByRule();
                    return;
                }
                TakeQuiet(line, before | event, state);
                state = b == '"' ? CState::StringLiteral : CState::CharLiteral;
                line.plain = false;
                continue;
            }
            // The pair opens a comment when its first byte is a slash that
            // did not just close one (that one lies before the code began).
            const std::size_t origin = PreviousNonBlank(at, line.start);
            if (data_[origin] != '/' || origin < line.codeFrom) {
                TakeQuiet(line, before | event, state);
                continue;
            }
            line.code = line.code || PreviousNonBlank(origin, line.codeFrom) != kNone;
            line.comment = true;
            if (b == '/') {
                line.LeaveRestToComment();
                return;
            }
            state = CState::BlockComment;
            continue;
        }
        line.comment = true;
        if (b == '\'') {
            const std::uint64_t close = ClosingSingleQuote(block, rest);
            if (close != 0) {
                rest &= ~UpToAndWith(close);
                continue;
            }
            if (endsLine) {
                line.LeaveRestToComment();
                return;
            }
        }
        if (IsQuote(b)) {
            line.LeaveRestToComment();
            TakeRestAsComment(line, block, rest, state);
            return;
        }
        if (b != '/') continue;
        const std::size_t starAt = PreviousNonBlank(at, line.start);
        if (data_[starAt] != '*') continue;
        // A star right behind a slash closes nothing: "/*/" is still open.
        const std::size_t behindStar = PreviousNonBlank(starAt, line.start);
        if (behindStar != kNone && data_[behindStar] == '/') continue;
        state = CState::Code;
        line.codeFrom = at + 1;
        line.codeSeen = false;
    }
}

[[gnu::always_inline]] inline void CRegionCounter::Finish(const Line& line, std::size_t end, bool endsInLineFeed, CState& state, Tally& tally)
{
    const std::size_t length = end - line.start;
    if (line.byRule || length > kMaxLinePiece) {
        state = line.startState;
        CountByRule(data_ + line.start, length, state, tally);
        return;
    }
    ++tally.total;
    const bool code = line.code || (state != CState::BlockComment && !line.restIsComment && line.codeSeen);
    // A character literal never outlives its line.
    if (state == CState::CharLiteral) state = CState::Code;
    if (!code && !line.comment) {
        tally.blank += endsInLineFeed;
        return;
    }
    tally.source += code;
    tally.comment += line.comment;
}

// A line's only line feed is its last byte, so its pieces are plain cuts.
void CRegionCounter::CountByRule(const unsigned char* piece, std::size_t size, CState& state, Tally& tally)
{
    while (size > 0) {
        const std::size_t n = std::min(size, kMaxLinePiece);
        ++tally.total;
        if (PrepareLine(piece, n, {encoding_, false}, *prepared_)) {
            ++tally.blank;
        } else {
            output_.BeginFile();
            ScanCLine(*prepared_, state, output_);
            output_.FinishFile(tally.source, tally.comment);
        }
        piece += n;
        size -= n;
    }
}

}  // namespace ruvo
