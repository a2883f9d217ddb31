#include "engine/comment_marker.h"

#include <algorithm>

#include "engine/html_scanner.h"
#include "engine/language_table.h"
#include "engine/prepared_line.h"
#include "engine/standard_characters.h"

namespace ruvo {

namespace {

// Scanner output that notes the side of each prepared byte, in order.
template <class Side>
struct SidesOutput {
    std::vector<Side>& sides;
    Side code;
    Side comment;
    void Code(unsigned char) { sides.push_back(code); }
    void Comment(unsigned char) { sides.push_back(comment); }
    void CodeRun(const unsigned char*, std::size_t n) { sides.insert(sides.end(), n, code); }
    void CommentRun(const unsigned char*, std::size_t n) { sides.insert(sides.end(), n, comment); }
    void EndLine() {}
};

struct NoOutput {
    void Code(unsigned char) {}
    void Comment(unsigned char) {}
    void CodeRun(const unsigned char*, std::size_t) {}
    void CommentRun(const unsigned char*, std::size_t) {}
    void EndLine() {}
};

}  // namespace

CommentMarker::CommentMarker() : prepared_(std::make_unique<PreparedLine>()) {}

CommentMarker::~CommentMarker() = default;

void CommentMarker::Begin(const CountedExtension& counted, CountingRules rules, TextEncoding encoding)
{
    state_ = CommentMarkerState{};
    state_.rules = rules;
    state_.encoding = encoding;
    state_.counted = &counted;
    if (rules == CountingRules::Compatible) return;
    switch (counted.language) {
    case SourceLanguage::Table:
        state_.table.Begin(counted.table->lexical);
        break;
    case SourceLanguage::Html:
        state_.html.Begin();
        break;
    default:
        state_.c.Begin(DialectOf(counted.language));
        break;
    }
}

void CommentMarker::Skip(std::string_view line, bool lineFeed)
{
    if (state_.rules == CountingRules::Compatible) {
        MarkCompatible(line, lineFeed, false);
    } else {
        MarkStandard(line, lineFeed, false);
    }
}

// A stretch runs from a comment byte to the last one before the next code
// byte: the blanks a count passes over between comment bytes belong to it.
// By the compatible rules a blank is a byte they drop, so on no side.
void CommentMarker::Mark(std::string_view line, bool lineFeed, std::vector<ByteSpan>& comments)
{
    comments.clear();
    sides_.assign(line.size(), kNeither);
    if (state_.rules == CountingRules::Compatible) {
        MarkCompatible(line, lineFeed, true);
    } else {
        MarkStandard(line, lineFeed, true);
        UnmarkBlanks();
    }
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t open = kNone;
    std::size_t last = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (sides_[i] == kCode) {
            if (open != kNone) comments.push_back({open, last});
            open = kNone;
        } else if (sides_[i] == kComment) {
            if (open == kNone) open = i;
            last = i + 1;
        }
    }
    if (open != kNone) comments.push_back({open, last});
}

// A blank character (a full-width space too) is on no side: a stretch
// neither begins nor ends with one, as the rules mark none.
void CommentMarker::UnmarkBlanks()
{
    std::size_t at = 0;
    for (std::size_t k = 0; k < characters_.size() && k < widths_.size(); ++k) {
        if (IsStandardBlank(characters_[k])) {
            std::fill_n(sides_.begin() + static_cast<std::ptrdiff_t>(at), widths_[k], kNeither);
        }
        at += widths_[k];
    }
}

// The compatible rules see the line without its blanks; each byte they
// kept is put back where it stood.
void CommentMarker::MarkCompatible(std::string_view line, bool lineFeed, bool keepSides)
{
    withLineFeed_.assign(line);
    if (lineFeed) withLineFeed_ += '\n';
    const auto* raw = reinterpret_cast<const unsigned char*>(withLineFeed_.data());
    const bool html = state_.counted->family == FileFamily::Html;
    const PreparationOptions options{state_.encoding, html};
    // The offsets of the bytes kept, only where the sides are put back.
    if (keepSides ? PrepareLine(raw, withLineFeed_.size(), options, *prepared_, origins_)
                  : PrepareLine(raw, withLineFeed_.size(), options, *prepared_)) {
        return;
    }
    const auto scan = [&](auto& output) {
        if (html) {
            ScanHtmlLine(*prepared_, state_.htmlState, state_.cState, output);
        } else {
            ScanCLine(*prepared_, state_.cState, output);
        }
    };
    if (!keepSides) {
        NoOutput output;
        scan(output);
        return;
    }
    characterSides_.clear();
    SidesOutput<Side> output{characterSides_, kCode, kComment};
    scan(output);
    for (std::size_t k = 0; k < std::min(characterSides_.size(), origins_.size()); ++k) {
        sides_[origins_[k]] = characterSides_[k];
    }
}

// The line's characters as StandardCharacters makes them, and, where the
// sides are kept, how many bytes each stands for. No character reaches
// over a line feed.
void CommentMarker::Decode(std::string_view line, bool withWidths)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    StandardCharacters decoder;
    decoder.Begin(state_.encoding);
    characters_.resize(line.size() + 4);
    std::size_t n = decoder.Decode(bytes, line.size(), characters_.data());
    n += decoder.Flush(characters_.data() + n);
    characters_.resize(n);
    widths_.clear();
    for (std::size_t at = 0; withWidths && at < line.size();) {
        widths_.push_back(StandardCharacters::BytesOf(bytes + at, line.size() - at, state_.encoding));
        at += widths_.back();
    }
}

void CommentMarker::MarkStandard(std::string_view line, bool lineFeed, bool keepSides)
{
    Decode(line, keepSides);
    const std::size_t n = characters_.size();
    // A last line without a line feed is a line only with a byte in it.
    const bool ends = lineFeed || n > 0;
    if (state_.counted->language == SourceLanguage::Table) {
        LineTally tally;
        if (!ends) return;
        if (!keepSides) {
            state_.table.TakeLine(characters_.data(), n, tally);
            return;
        }
        state_.table.TakeLine(characters_.data(), n, tally, stretches_);
        characterSides_.assign(n, kNeither);
        for (const MarkedStretch& stretch : stretches_) {
            std::fill(characterSides_.begin() + static_cast<std::ptrdiff_t>(stretch.begin),
                      characterSides_.begin() + static_cast<std::ptrdiff_t>(stretch.end),
                      stretch.comment ? kComment : kCode);
        }
        std::size_t at = 0;
        for (std::size_t k = 0; k < n && k < widths_.size(); ++k) {
            std::fill_n(sides_.begin() + static_cast<std::ptrdiff_t>(at), widths_[k], characterSides_[k]);
            at += widths_[k];
        }
        return;
    }
    const bool html = state_.counted->language == SourceLanguage::Html;
    const auto run = [&](const unsigned char* s, std::size_t count, LineMarks& marks) {
        if (html) {
            state_.html.Run(s, count, marks);
        } else {
            state_.c.Run(s, count, marks);
        }
    };
    const auto endLine = [&](LineMarks& marks) {
        if (html) {
            state_.html.EndLine(marks);
        } else {
            state_.c.EndLine(marks);
        }
    };
    if (!keepSides) {
        LineMarks marks;
        if (n > 0) run(characters_.data(), n, marks);
        if (ends) endLine(marks);
        return;
    }
    // A character that marks nothing yet (a slash, a tag's '<', a blank)
    // takes the side of the next one that marks: the rule decided them
    // together. What no mark follows is neither.
    std::size_t pendingAt = 0;  // the first byte without a side
    std::size_t at = 0;
    // Both at once (HTML giving back an end tag it held) counts as comment.
    const auto side = [&](const LineMarks& marks, std::size_t endAt) {
        if (!marks.code && !marks.comment) return;
        std::fill(sides_.begin() + static_cast<std::ptrdiff_t>(pendingAt),
                  sides_.begin() + static_cast<std::ptrdiff_t>(endAt), marks.comment ? kComment : kCode);
        pendingAt = endAt;
    };
    for (std::size_t k = 0; k < n; ++k) {
        LineMarks marks;
        run(&characters_[k], 1, marks);
        at += k < widths_.size() ? widths_[k] : 0;
        side(marks, at);
    }
    if (ends) {
        LineMarks marks;
        endLine(marks);
        side(marks, line.size());
    }
}

}  // namespace ruvo
