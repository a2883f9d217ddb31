#include "engine/standard_block_counter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ruvo {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

// The bits from `index` on, and those below it; `index` may pass 64.
std::uint64_t From(unsigned index) { return index < 64 ? ~std::uint64_t{0} << index : 0; }
std::uint64_t Below(unsigned index) { return ~From(index); }

unsigned Lowest(std::uint64_t bits) { return static_cast<unsigned>(std::countr_zero(bits)); }
unsigned Highest(std::uint64_t bits) { return 63 - static_cast<unsigned>(std::countl_zero(bits)); }

}  // namespace

// What the masks carry from block to block within one call of Feed.
struct StandardBlockCounter::Pass {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    LineOpening mode = LineOpening::Code;
    std::size_t lineStart = 0;                // of the line open at the block
    LineOpening lineMode = LineOpening::Code;  // what that line began in
    std::size_t escapeAt = kNone;  // the literal's last backslash that escapes
    unsigned skip = 0;         // bytes of the next block that the last one has read
    unsigned commentHead = 0;  // bytes of the next block that end a comment
    // The open line has shown no code, no comment yet.
    bool noCode = true;
    bool noComment = true;
    LineTally tally;  // of the lines ended
    // What the line after the block's last line feed so far began in, and
    // the byte of the block after which the mode last changed.
    LineOpening feedMode = LineOpening::Code;
    unsigned changedAfter = 0;

    unsigned char Byte(std::size_t i) const { return i < size ? data[i] : 0; }
    // The last byte before `i` that is not a CR; kNone if none is.
    std::size_t LastNonCrBefore(std::size_t i) const
    {
        while (i > 0 && data[i - 1] == '\r') --i;
        return i > 0 ? i - 1 : kNone;
    }
    // After byte `after` of the block the mode is `to`: the line feeds
    // before it, since the last change, begin lines in the mode before.
    void Change(unsigned after, LineOpening to, std::uint64_t lineFeeds)
    {
        TakeFeeds(lineFeeds & Below(after));
        changedAfter = after;
        mode = to;
    }
    void TakeFeeds(std::uint64_t lineFeeds)
    {
        if ((lineFeeds & From(changedAfter)) != 0) feedMode = mode;
    }
};

StandardBlockCounter::StandardBlockCounter(MaskKernel kernel) : kernel_(kernel) {}

void StandardBlockCounter::Begin(SourceLanguage language, TextEncoding encoding)
{
    reference_.Begin(language, encoding);
    dialect_ = DialectOf(language);
    encoding_ = encoding;
    referenceOnly_ = language == SourceLanguage::Html;
    byReference_ = referenceOnly_;
    opening_ = LineOpening::Code;
    tally_ = LineTally{};
}

// The languages of the table have no masks of their own: the reference
// counts them whole.
void StandardBlockCounter::Begin(const CountedExtension& counted, TextEncoding encoding)
{
    if (counted.language != SourceLanguage::Table) {
        Begin(counted.language, encoding);
        return;
    }
    reference_.Begin(counted, encoding);
    referenceOnly_ = byReference_ = true;
    tally_ = LineTally{};
}

bool StandardBlockCounter::TakesCrLf(const CountedExtension& counted)
{
    return counted.language != SourceLanguage::Html && counted.language != SourceLanguage::Table;
}

// A block with anything in it that may change the mode: one event after
// the other.
[[gnu::always_inline]] inline bool StandardBlockCounter::TakeBlock(Pass& pass, const StandardMasks& m,
                                                                   const unsigned char* bytes, std::size_t offset,
                                                                   Stop& stop)
{
    const std::uint64_t opens = m.opens;
    const std::uint64_t closes = m.closes;
    const unsigned reach = m.rare != 0 ? Lowest(m.rare) : kMaskBlock;
    const std::uint64_t inReach = Below(reach);
    std::uint64_t comment = Below(pass.commentHead);
    unsigned commentFrom = 0;  // where the comment the block is in began in it
    std::uint64_t backslashes = 0;
    bool backslashesKnown = false;
    unsigned p = pass.skip;
    unsigned needed = kMaskBlock;  // where a byte needs the reference
    pass.changedAfter = 0;
    pass.skip = 0;
    pass.commentHead = 0;
    for (bool more = true; more;) {
        switch (pass.mode) {
        case LineOpening::Code: {
            const std::uint64_t events = (m.quote | opens) & From(p) & inReach;
            if (events == 0) {
                more = false;
                break;
            }
            const unsigned e = Lowest(events);
            if ((opens >> e & 1) != 0) {
                const bool line = (m.lineOpens >> e & 1) != 0;
                pass.Change(e + 1, line ? LineOpening::LineComment : LineOpening::BlockComment, m.lineFeed);
                commentFrom = e;
                p = e + 2;
                break;
            }
            if (NeedsReference(pass.data, pass.size, offset + e)) {
                needed = e;
                more = false;
                break;
            }
            pass.Change(e, bytes[e] == '"' ? LineOpening::DoubleQuoted : LineOpening::SingleQuoted, m.lineFeed);
            pass.escapeAt = kNone;
            p = e + 1;
            break;
        }
        case LineOpening::LineComment: {
            const std::uint64_t feeds = m.lineFeed & From(p) & inReach;
            if (feeds == 0) {
                comment |= From(commentFrom);
                more = false;
                break;
            }
            const unsigned f = Lowest(feeds);
            comment |= From(commentFrom) & Below(f);
            const std::size_t last = pass.LastNonCrBefore(offset + f);
            if (!(dialect_.lineCommentSplice && last != kNone && pass.data[last] == '\\')) {
                pass.Change(f, LineOpening::Code, m.lineFeed);
            }
            commentFrom = f + 1;
            p = f + 1;
            break;
        }
        case LineOpening::BlockComment: {
            const std::uint64_t ends = closes & From(p) & inReach;
            if (ends == 0) {
                comment |= From(commentFrom);
                more = false;
                break;
            }
            const unsigned c = Lowest(ends);
            comment |= From(commentFrom) & Below(c + 2);
            pass.Change(c + 1, LineOpening::Code, m.lineFeed);
            if (c + 2 > kMaskBlock) pass.commentHead = c + 2 - kMaskBlock;
            p = c + 2;
            break;
        }
        default: {  // in a literal
            if (!backslashesKnown) {
                backslashes = BytesOf(kernel_, bytes, '\\');
                backslashesKnown = true;
            }
            const std::uint64_t events = (m.quote | backslashes | m.lineFeed) & From(p) & inReach;
            if (events == 0) {
                more = false;
                break;
            }
            const unsigned e = Lowest(events);
            const unsigned char quote = pass.mode == LineOpening::DoubleQuoted ? '"' : '\'';
            if ((m.quote >> e & 1) != 0 && bytes[e] != quote) {  // the other quote
                p = e + 1;
                break;
            }
            if (bytes[e] == '\\') {
                pass.escapeAt = offset + e;
                // An escaped line feed still ends the line.
                p = pass.Byte(offset + e + 1) == '\n' ? e + 1 : e + 2;
                break;
            }
            const bool spliced = (m.lineFeed >> e & 1) != 0 && dialect_.literalSplice &&
                                 pass.escapeAt != kNone && pass.LastNonCrBefore(offset + e) == pass.escapeAt;
            if (!spliced) pass.Change(e, LineOpening::Code, m.lineFeed);
            p = e + 1;
            break;
        }
        }
    }
    if (p > kMaskBlock) pass.skip = p - kMaskBlock;

    if (needed == kMaskBlock && reach < kMaskBlock) needed = reach;
    if (needed < kMaskBlock) {
        // The lines before the one that needs the reference are the masks'.
        const std::uint64_t before = m.lineFeed & Below(needed);
        if (before == 0) {
            stop = {pass.lineStart, pass.lineMode};
            return false;
        }
        pass.TakeFeeds(before);
        const unsigned start = Highest(before) + 1;
        stop = {offset + start, pass.feedMode};
        TallyLines(m, comment, Below(start), pass);
        return false;
    }
    TallyLines(m, comment, ~std::uint64_t{0}, pass);
    if (m.lineFeed != 0) {
        pass.TakeFeeds(m.lineFeed);
        pass.lineStart = offset + Highest(m.lineFeed) + 1;
        pass.lineMode = pass.feedMode;
    }
    return true;
}

// For every line that ends in the block, whether it has a byte of a kind:
// a carry from the line's start runs through the bytes of other kinds and
// lands on the first of the kind, or on the line feed if there is none.
[[gnu::always_inline]] inline void StandardBlockCounter::TallyLines(const StandardMasks& m, std::uint64_t comment,
                                                                    std::uint64_t within, Pass& pass)
{
    const std::uint64_t feeds = m.lineFeed & within;
    const std::uint64_t marked = ~(m.blank | m.lineFeed) & within;
    const std::uint64_t starts = feeds << 1;
    const auto endingWithout = [feeds, starts](std::uint64_t kind, bool& none) {
        std::uint64_t landed;
        const bool through = __builtin_add_overflow(~(kind | feeds), starts | std::uint64_t{none}, &landed);
        none = through || (feeds >> 63) != 0;
        return feeds & landed;
    };
    const std::uint64_t withoutCode = endingWithout(marked & ~comment, pass.noCode);
    const std::uint64_t withoutComment = endingWithout(marked & comment, pass.noComment);
    const int lines = std::popcount(feeds);
    pass.tally.totalLines += lines;
    pass.tally.sourceLines += lines - std::popcount(withoutCode);
    pass.tally.commentLines += lines - std::popcount(withoutComment);
    pass.tally.blankLines += std::popcount(withoutCode & withoutComment);
}

// From block k of the batch at `batch` on, the blocks all on one side, code
// (kCode) or comment: only the line open before them can have anything of
// the other side. Gives the first block that is not one of them.
template <bool kCode>
[[gnu::always_inline]] inline std::size_t StandardBlockCounter::CountQuietRun(Pass& pass, std::size_t batch,
                                                                              std::size_t k, std::size_t blocks)
{
    bool& noOther = kCode ? pass.noComment : pass.noCode;
    const std::size_t first = k;
    // Most runs begin on a line without the other side: all the lines they
    // end are blank but for those with their side.
    k = noOther ? TallyQuietRun<kCode, false>(pass, k, blocks) : TallyQuietRun<kCode, true>(pass, k, blocks);
    std::size_t fed = k;  // after the run's last block with a line feed
    while (fed > first && masks_[fed - 1].lineFeed == 0) --fed;
    if (fed > first) {
        noOther = true;
        pass.lineStart = batch + (fed - 1) * kMaskBlock + Highest(masks_[fed - 1].lineFeed) + 1;
        pass.lineMode = pass.mode;
    }
    return k;
}

template <bool kCode, bool kOtherBefore>
[[gnu::always_inline]] inline std::size_t StandardBlockCounter::TallyQuietRun(Pass& pass, std::size_t k,
                                                                              std::size_t blocks)
{
    bool noSide = kCode ? pass.noCode : pass.noComment;
    bool firstLine = kOtherBefore;  // the open line, with the other side, not yet ended
    std::int64_t lines = 0;
    std::int64_t withoutSide = 0;
    std::int64_t blankLines = 0;
    for (; k < blocks; ++k) {
        const StandardMasks& m = masks_[k];
        if ((m.rare | (kCode ? m.quote | m.opens : m.closes)) != 0) break;
        const std::uint64_t feeds = m.lineFeed;
        std::uint64_t landed;
        const bool through = __builtin_add_overflow(m.blank, feeds << 1 | std::uint64_t{noSide}, &landed);
        noSide = through || (feeds >> 63) != 0;
        const std::uint64_t without = feeds & landed;
        lines += std::popcount(feeds);
        withoutSide += std::popcount(without);
        if constexpr (kOtherBefore) {
            blankLines += std::popcount(without & (firstLine ? feeds & (feeds - 1) : feeds));
            firstLine = firstLine && feeds == 0;
        }
    }
    if constexpr (!kOtherBefore) blankLines = withoutSide;
    (kCode ? pass.noCode : pass.noComment) = noSide;
    pass.tally.totalLines += lines;
    pass.tally.blankLines += blankLines;
    (kCode ? pass.tally.sourceLines : pass.tally.commentLines) += lines - withoutSide;
    (kCode ? pass.tally.commentLines : pass.tally.sourceLines) += kOtherBefore && lines > 0 ? 1 : 0;
    return k;
}

// Quotes that the masks do not follow: a Java text block's, a C++ raw
// string's and a C++ digit separator. The word before a quote lies in the
// data: the masks go on only from a line's start.
bool StandardBlockCounter::NeedsReference(const unsigned char* data, std::size_t size, std::size_t quote) const
{
    const unsigned char q = data[quote];
    if (dialect_.textBlocks) return q == '"' && quote + 2 < size && data[quote + 1] == '"' && data[quote + 2] == '"';
    if (!dialect_.rawStrings && !dialect_.digitSeparators) return false;
    std::size_t start = quote;
    while (start > 0 && IsWordByte(data[start - 1])) --start;
    if (start == quote) return false;
    if (q == '\'') return dialect_.digitSeparators && IsDigit(data[start]);
    return dialect_.rawStrings && IsRawPrefix(data + start, quote - start);
}

RUVO_WITH_POPCOUNT StandardBlockCounter::Stop StandardBlockCounter::CountByMasks(const unsigned char* data,
                                                                               std::size_t size, std::size_t from)
{
    Pass pass;
    pass.data = data;
    pass.size = size;
    pass.mode = pass.lineMode = opening_;
    pass.lineStart = from;
    Stop stop{};
    for (std::size_t offset = from; offset < size;) {
        const std::size_t left = size - offset;
        std::size_t blocks = std::min(left / kMaskBlock, kBatchBlocks);
        const std::size_t whole = blocks * kMaskBlock;
        ClassifyStandardBlocks(kernel_, data + offset, blocks, pass.Byte(offset + whole), encoding_, masks_.data());
        if (blocks < kBatchBlocks && left % kMaskBlock != 0) {
            // Blanks after the end: they end no line and open nothing.
            tail_.fill(' ');
            std::memcpy(tail_.data(), data + offset + whole, left % kMaskBlock);
            ClassifyStandardBlocks(kernel_, tail_.data(), 1, 0, encoding_, &masks_[blocks++]);
        }
        const std::size_t batch = offset;
        for (std::size_t k = 0; k < blocks;) {
            // Most blocks hold nothing that changes the mode they begin in.
            if ((pass.skip | pass.commentHead) == 0) {
                const std::size_t quiet = pass.mode == LineOpening::Code ? CountQuietRun<true>(pass, batch, k, blocks)
                                          : pass.mode == LineOpening::BlockComment
                                              ? CountQuietRun<false>(pass, batch, k, blocks)
                                              : k;
                if (quiet != k) {
                    k = quiet;
                    continue;
                }
            }
            const StandardMasks& m = masks_[k];
            offset = batch + k * kMaskBlock;
            const unsigned char* bytes = offset + kMaskBlock <= size ? data + offset : tail_.data();
            if (!TakeBlock(pass, m, bytes, offset, stop)) {
                tally_.Add(pass.tally);
                return stop;
            }
            ++k;
        }
        offset = batch + blocks * kMaskBlock;
    }
    tally_.Add(pass.tally);
    // A line cut off at the end is the reference's: what follows it may
    // reach back into it.
    return {pass.lineStart, pass.lineMode};
}

void StandardBlockCounter::Feed(const unsigned char* data, std::size_t size)
{
    if (referenceOnly_) {
        reference_.Feed(data, size);
        return;
    }
    std::size_t at = 0;
    while (at < size) {
        if (byReference_) {
            const auto* lineFeed = static_cast<const unsigned char*>(std::memchr(data + at, '\n', size - at));
            const std::size_t end = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - data) + 1 : size;
            reference_.Feed(data + at, end - at);
            at = end;
            if (lineFeed == nullptr) return;
            opening_ = reference_.Opening();
            byReference_ = opening_ == LineOpening::Other;
            continue;
        }
        const Stop stop = CountByMasks(data, size, at);
        opening_ = stop.opening;
        if (stop.at == size) return;
        reference_.Open(stop.opening);
        byReference_ = true;
        at = stop.at;
    }
}

StandardCounts StandardBlockCounter::Finish()
{
    tally_.Add(reference_.Finish());
    return tally_;
}

}  // namespace ruvo
