/*
 * Sorts the characters of C-like source into code and comment marks, line by line, with a state
 * machine that outlives both line ends and cuts between calls. Run first skips a stretch that
 * cannot change the mode, then gives the character that stopped it to Step, which moves the mode
 * on. EndLine must follow each line: it settles what is still undecided and closes what cannot
 * cross a line end. Begin comes before all else and Finish after the last Scan, while Opening and
 * Open pass the mode to and from another counter between lines.
 */
#include "engine/standard_c_rules.h"

#include <array>
#include <cstring>

#include "engine/standard_characters.h"

namespace ruvo {

namespace {

// What a raw string's delimiter may hold; the quote, too, is left out, so
// that `R"x"` without a parenthesis reads as an ordinary string.
bool IsDelimiterByte(unsigned char c) { return c > ' ' && c < 0x7F && c != '(' && c != ')' && c != '\\' && c != '"'; }

// Code characters after which the next one may mean something else.
constexpr std::array<bool, 256> kEndsCodeRun = [] {
    std::array<bool, 256> ends{};
    // The backtick stops a run in every dialect; where it opens no string, StepCode takes it as
    // ordinary code.
    for (unsigned char c : {'/', '"', '\'', '`'}) ends[c] = true;
    return ends;
}();

}  // namespace

void CFamilyRules::Begin(const CDialect& dialect)
{
    *this = CFamilyRules{};
    // Set after the reset, which puts every member back to its default, the dialect included.
    dialect_ = dialect;
}

// The mode and line_ outlive the call, so a line may be cut anywhere, even between a slash and its
// star.
void CFamilyRules::Scan(const unsigned char* characters, std::size_t count, LineTally& tally)
{
    ScanLines(
        characters, count, line_, tally, [this](const unsigned char* s, std::size_t n) { Run(s, n, line_); },
        [this] { EndLine(line_); });
}

void CFamilyRules::Finish(LineTally& tally)
{
    FinishLines(line_, tally, [this] { EndLine(line_); });
}

void CFamilyRules::Run(const unsigned char* s, std::size_t count, LineMarks& marks)
{
    std::size_t i = 0;
    while (i < count) {
        switch (mode_) {
        case Mode::Code:
            i = SkipCode(s, i, count, marks);
            break;
        case Mode::LineComment:
            i = SkipLineComment(s, i, count, marks);
            break;
        case Mode::BlockComment:
            i = FindMarking(s, i, count, '*', marks.comment);
            break;
        case Mode::Literal:
            // An escaped character must reach Step by itself. In "a\n" the skip would pass over
            // the n with escaped_ still set, and the closing quote would then be taken for the
            // escaped character.
            if (!escaped_) i = SkipLiteral(s, i, count, marks);
            break;
        // The remaining modes hang on each single character, so Step takes them one by one.
        default:
            break;
        }
        if (i < count) Step(s[i++], marks);
    }
}

std::size_t CFamilyRules::SkipCode(const unsigned char* s, std::size_t from, std::size_t count, LineMarks& marks)
{
    std::size_t i = from;
    bool nonBlank = false;
    for (; i < count && !kEndsCodeRun[s[i]]; ++i) nonBlank |= !IsStandardBlank(s[i]);
    if (nonBlank) marks.code = true;
    // The word matters only to raw string prefixes and digit separators, so the other dialects are
    // spared the tracking.
    if (i > from && (dialect_.rawStrings || dialect_.digitSeparators)) TrackWords(s + from, i - from);
    return i;
}

// Only the word the run ends in matters, and of it no more than its first
// bytes: a longer one is no prefix.
void CFamilyRules::TrackWords(const unsigned char* s, std::size_t count)
{
    std::size_t start = count;
    while (start > 0 && IsWordByte(s[start - 1])) --start;
    // Above 0, something stands before the last word, so the word carried in is over; at 0 the
    // whole run continues it, as when a call was cut inside u8R. Of "x = u8R" only u8R is tracked,
    // from start 4.
    if (start > 0) inWord_ = false;
    for (std::size_t k = start; k < count && !(inWord_ && wordLength_ > word_.size()); ++k) TrackWord(s[k]);
}

// To the line's end; what the last character but lone CRs is decides
// whether the comment goes on.
std::size_t CFamilyRules::SkipLineComment(const unsigned char* s, std::size_t from, std::size_t count,
                                          LineMarks& marks)
{
    bool nonBlank = false;
    for (std::size_t i = from; i < count && !nonBlank; ++i) nonBlank = !IsStandardBlank(s[i]);
    if (nonBlank) marks.comment = true;
    std::size_t last = count;
    while (last > from && s[last - 1] == '\r') --last;
    // A piece of CRs alone leaves splice_ as it was, so a backslash that ended the piece before
    // still counts.
    if (last > from) splice_ = s[last - 1] == '\\';
    return count;
}

std::size_t CFamilyRules::SkipLiteral(const unsigned char* s, std::size_t from, std::size_t count, LineMarks& marks)
{
    std::size_t i = from;
    bool nonBlank = false;
    bool onlyCr = true;
    for (; i < count && s[i] != quote_ && s[i] != '\\'; ++i) {
        nonBlank |= !IsStandardBlank(s[i]);
        onlyCr &= s[i] == '\r';
    }
    if (nonBlank) marks.code = true;
    if (!onlyCr) splice_ = false;
    return i;
}

void CFamilyRules::Step(unsigned char c, LineMarks& marks)
{
    switch (mode_) {
    case Mode::Code:
        StepCode(c, marks);
        return;
    case Mode::Slash:
        if (c == '/' && dialect_.lineComments) {
            marks.comment = true;
            mode_ = Mode::LineComment;
        } else if (c == '*') {
            marks.comment = true;
            mode_ = Mode::BlockComment;
        } else {
            marks.code = true;
            mode_ = Mode::Code;
            StepCode(c, marks);
        }
        return;
    case Mode::LineComment:  // Run takes the rest of the line at once
        return;
    case Mode::BlockComment:  // Run stops in a comment only at a '*'
        marks.comment = true;
        mode_ = Mode::BlockStar;
        return;
    case Mode::BlockStar:
        if (IsStandardBlank(c)) {
            mode_ = Mode::BlockComment;
            return;
        }
        marks.comment = true;
        if (c != '*') mode_ = c == '/' ? Mode::Code : Mode::BlockComment;
        return;
    case Mode::Literal:
        StepLiteral(c, marks);
        return;
    case Mode::MaybeSeparator:
        // In 1'000 the first 0 shows the quote to be a separator, and the word goes on as a
        // number, so 1'000'000 works too. Any other character makes the quote open a literal, with
        // c the first character after it.
        if (IsAlphanumeric(c)) {
            marks.code = true;
            mode_ = Mode::Code;
            TrackWord(c);
            return;
        }
        OpenLiteral('\'');
        StepLiteral(c, marks);
        return;
    case Mode::RawDelimiter:
        if (c == '(') {
            marks.code = true;
            mode_ = Mode::RawBody;
            closing_ = -1;
        } else if (IsDelimiterByte(c) && delimiterLength_ < kMaxDelimiter) {
            marks.code = true;
            delimiter_[delimiterLength_++] = c;
        } else {
            // Not a raw string after all, as with R"x" or a 17th delimiter character. Those stored
            // so far include no quote or backslash, so an ordinary string would have passed over
            // them too, and only c needs reading again.
            OpenLiteral('"');
            StepLiteral(c, marks);
        }
        return;
    case Mode::RawBody:
        StepRawBody(c, marks);
        return;
    case Mode::OpenQuote:
        if (c == '"') {
            marks.code = true;
            mode_ = Mode::EmptyString;
            return;
        }
        OpenLiteral('"');
        StepLiteral(c, marks);
        return;
    case Mode::EmptyString:
        if (c == '"') {
            marks.code = true;
            mode_ = Mode::TextBlockStart;
            return;
        }
        // The string ended at its second quote, so c is code again.
        mode_ = Mode::Code;
        StepCode(c, marks);
        return;
    case Mode::TextBlockStart:
        // Only blanks may follow the opening quotes; anything else makes
        // the third quote an ordinary string's.
        if (IsStandardBlank(c)) return;
        OpenLiteral('"');
        StepLiteral(c, marks);
        return;
    case Mode::TextBlock:
        StepTextBlock(c, marks);
        return;
    }
}

void CFamilyRules::EndLine(LineMarks& marks)
{
    switch (mode_) {
    case Mode::Slash:
        marks.code = true;
        mode_ = Mode::Code;
        break;
    case Mode::LineComment:
        if (!(splice_ && dialect_.lineCommentSplice)) mode_ = Mode::Code;
        break;
    case Mode::BlockStar:
        // A star and a slash on two different lines do not close the comment.
        mode_ = Mode::BlockComment;
        break;
    case Mode::Literal:
        // A backtick string runs on over line ends. The other quotes need a splice, so a stray
        // apostrophe costs no more than the rest of its line.
        if (quote_ != '`' && !(splice_ && dialect_.literalSplice)) mode_ = Mode::Code;
        break;
    // Each of these is a literal just opened, which the line end closes.
    case Mode::MaybeSeparator:
    case Mode::RawDelimiter:
    case Mode::OpenQuote:
    case Mode::EmptyString:
        mode_ = Mode::Code;
        break;
    case Mode::RawBody:
        // A delimiter holds no line feed, so a match cannot go on over one.
        closing_ = -1;
        break;
    case Mode::TextBlockStart:
        mode_ = Mode::TextBlock;
        // A text block that closed left the run at 3; counting on from there would miss closing
        // quotes right at the start of the next block.
        quoteRun_ = 0;
        break;
    case Mode::TextBlock:
        quoteRun_ = 0;
        break;
    case Mode::Code:
    case Mode::BlockComment:
        break;
    }
    escaped_ = false;
    // Cleared only after the switch has read it, so that one backslash carries over one line end.
    splice_ = false;
    inWord_ = false;
}

void CFamilyRules::StepCode(unsigned char c, LineMarks& marks)
{
    if (IsStandardBlank(c)) {
        inWord_ = false;
        return;
    }
    if (c == '/') {
        // Marked when the next character tells a comment from a slash.
        mode_ = Mode::Slash;
        inWord_ = false;
        return;
    }
    marks.code = true;
    if (c == '"') {
        OpenDoubleQuote();
    } else if (c == '\'') {
        // The word's first character decides: after 0x1F the quote may be a separator, while in
        // u'a' it opens a literal.
        if (dialect_.digitSeparators && inWord_ && wordIsNumber_) {
            mode_ = Mode::MaybeSeparator;
            return;
        }
        OpenLiteral('\'');
    } else if (c == '`' && dialect_.backtickStrings) {
        OpenLiteral('`');
    } else {
        TrackWord(c);
        return;
    }
    // Comes after OpenDoubleQuote, which still needs the word before the quote to know a raw
    // string.
    inWord_ = false;
}

void CFamilyRules::StepLiteral(unsigned char c, LineMarks& marks)
{
    if (!IsStandardBlank(c)) marks.code = true;
    // Cleared before the branches, so only a backslash sets it again; a CR leaves it alone, for
    // lines that end in CR LF.
    if (c != '\r') splice_ = false;
    if (escaped_) {
        escaped_ = false;
    } else if (c == '\\') {
        escaped_ = true;
        splice_ = true;
    } else if (c == quote_) {
        mode_ = Mode::Code;
    }
}

// The body ends at ")delim\"". A ')' never stands in the delimiter, so a
// failed match can only start again at a ')'.
void CFamilyRules::StepRawBody(unsigned char c, LineMarks& marks)
{
    if (!IsStandardBlank(c)) marks.code = true;
    // closing_ counts the delimiter characters matched since the last ')'. With the delimiter ab,
    // )ab" takes it through 0, 1 and 2, and the quote at 2 ends the string; in )a) the match fails
    // at 1 and starts again at 0. With an empty delimiter the quote may follow at 0.
    if (closing_ >= 0) {
        if (closing_ < delimiterLength_ && c == delimiter_[static_cast<std::size_t>(closing_)]) {
            ++closing_;
            return;
        }
        if (closing_ == delimiterLength_ && c == '"') {
            mode_ = Mode::Code;
            return;
        }
    }
    closing_ = c == ')' ? 0 : -1;
}

void CFamilyRules::StepTextBlock(unsigned char c, LineMarks& marks)
{
    if (!IsStandardBlank(c)) marks.code = true;
    // An escaped quote breaks the run: ""\""" ends with a run of 2 and the block still open.
    if (escaped_) {
        escaped_ = false;
        quoteRun_ = 0;
    } else if (c == '\\') {
        escaped_ = true;
        quoteRun_ = 0;
    } else if (c != '"') {
        quoteRun_ = 0;
    } else if (++quoteRun_ == 3) {
        mode_ = Mode::Code;
    }
}

void CFamilyRules::OpenLiteral(unsigned char quote)
{
    mode_ = Mode::Literal;
    quote_ = quote;
    escaped_ = false;
}

void CFamilyRules::OpenDoubleQuote()
{
    if (dialect_.rawStrings && AfterRawPrefix()) {
        mode_ = Mode::RawDelimiter;
        delimiterLength_ = 0;
    } else if (dialect_.textBlocks) {
        // Only the next two characters tell an ordinary string from a text block.
        mode_ = Mode::OpenQuote;
    } else {
        OpenLiteral('"');
    }
}

void CFamilyRules::TrackWord(unsigned char c)
{
    if (!IsWordByte(c)) {
        inWord_ = false;
        return;
    }
    if (!inWord_) {
        inWord_ = true;
        wordIsNumber_ = IsDigit(c);
        wordLength_ = 0;
    }
    if (wordLength_ < word_.size()) word_[wordLength_] = c;
    // Stops at 4, one more than word_ holds, which stands for too long. Counting on would wrap the
    // unsigned char, and a word of 259 bytes would pass for one of 3.
    if (wordLength_ <= word_.size()) ++wordLength_;
}

// A whole word only: fooR"x" is an identifier and a string.
bool CFamilyRules::AfterRawPrefix() const { return inWord_ && IsRawPrefix(word_.data(), wordLength_); }

// EndLine has settled the half-read modes by now, so Other means an open raw string, text block or
// backtick string, none of which Open can restore.
LineOpening CFamilyRules::Opening() const
{
    switch (mode_) {
    case Mode::Code:
        return LineOpening::Code;
    case Mode::LineComment:
        return LineOpening::LineComment;
    case Mode::BlockComment:
        return LineOpening::BlockComment;
    case Mode::Literal:
        return quote_ == '"' ? LineOpening::DoubleQuoted : quote_ == '\'' ? LineOpening::SingleQuoted : LineOpening::Other;
    default:
        return LineOpening::Other;
    }
}

// Sets little but the mode and the quote, and relies on EndLine or Begin to have cleared the
// splice and the word. Other would fall to Code and lose the literal still open.
void CFamilyRules::Open(LineOpening opening)
{
    switch (opening) {
    case LineOpening::LineComment:
        mode_ = Mode::LineComment;
        break;
    case LineOpening::BlockComment:
        mode_ = Mode::BlockComment;
        break;
    case LineOpening::DoubleQuoted:
        OpenLiteral('"');
        break;
    case LineOpening::SingleQuoted:
        OpenLiteral('\'');
        break;
    default:
        mode_ = Mode::Code;
        break;
    }
}

}  // namespace ruvo
