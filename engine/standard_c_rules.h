#pragma once

#include <array>
#include <cstddef>

#include "engine/counting_rules.h"
#include "engine/standard_line_marks.h"

namespace ruvo {

// Where the C-like languages differ in what the counting must see.
struct CDialect {
    bool lineComments = true;
    // A backslash as the last byte before the line end (lone CRs aside)
    // carries a // comment, or a literal, onto the next line.
    bool lineCommentSplice = false;
    bool literalSplice = false;
    bool rawStrings = false;
    bool digitSeparators = false;
    bool textBlocks = false;
    bool backtickStrings = false;
};

inline constexpr CDialect kCDialect{.lineCommentSplice = true, .literalSplice = true};
inline constexpr CDialect kCppDialect{
    .lineCommentSplice = true, .literalSplice = true, .rawStrings = true, .digitSeparators = true};
inline constexpr CDialect kJavaDialect{.textBlocks = true};
inline constexpr CDialect kJavaScriptDialect{.literalSplice = true, .backtickStrings = true};
inline constexpr CDialect kCssDialect{.lineComments = false, .literalSplice = true};

// What a line begins in, for a counter that hands lines to these rules or
// takes them back.
enum class LineOpening : unsigned char { Code, LineComment, BlockComment, DoubleQuoted, SingleQuoted, Other };

inline const CDialect& DialectOf(SourceLanguage language)
{
    switch (language) {
    case SourceLanguage::Cpp:
        return kCppDialect;
    case SourceLanguage::Java:
        return kJavaDialect;
    default:
        return kCDialect;
    }
}

// The standard rules of a C-like language over the characters of
// StandardCharacters, one at a time, with the state carried from line to
// line.
class CFamilyRules {
public:
    void Begin(const CDialect& dialect);

    // A whole file's characters, in any number of calls, then Finish.
    void Scan(const unsigned char* characters, std::size_t count, LineTally& tally);
    void Finish(LineTally& tally);

    // For a language inside another one: characters of a line (never a
    // line feed), and the end of the line.
    void Run(const unsigned char* characters, std::size_t count, LineMarks& marks);
    void EndLine(LineMarks& marks);

    // Between two lines only: what the next line begins in, and a line
    // that begins in `opening`, which is not Other.
    LineOpening Opening() const;
    void Open(LineOpening opening);

private:
    enum class Mode : unsigned char {
        Code,
        Slash,  // after a '/' in code, which the next character decides
        LineComment,
        BlockComment,
        BlockStar,  // after a '*' in a block comment
        Literal,
        MaybeSeparator,  // after a quote that follows a number
        RawDelimiter,
        RawBody,
        OpenQuote,       // Java, after '"'
        EmptyString,     // Java, after '""'
        TextBlockStart,  // Java, after '"""'
        TextBlock,
    };

    // Runs of characters that change nothing but the marks and the word,
    // taken whole; each returns where the run ends.
    std::size_t SkipCode(const unsigned char* s, std::size_t from, std::size_t count, LineMarks& marks);
    std::size_t SkipLineComment(const unsigned char* s, std::size_t from, std::size_t count, LineMarks& marks);
    std::size_t SkipLiteral(const unsigned char* s, std::size_t from, std::size_t count, LineMarks& marks);

    void Step(unsigned char c, LineMarks& marks);
    void StepCode(unsigned char c, LineMarks& marks);
    void StepLiteral(unsigned char c, LineMarks& marks);
    void StepRawBody(unsigned char c, LineMarks& marks);
    void StepTextBlock(unsigned char c, LineMarks& marks);
    void OpenLiteral(unsigned char quote);
    void OpenDoubleQuote();
    void TrackWord(unsigned char c);
    void TrackWords(const unsigned char* s, std::size_t count);
    bool AfterRawPrefix() const;

    CDialect dialect_;
    Mode mode_ = Mode::Code;
    LineMarks line_;
    unsigned char quote_ = 0;
    bool escaped_ = false;
    bool splice_ = false;  // the last character but lone CRs was a backslash that may continue the line
    // The word (identifier or number) the last code characters belong to:
    // a raw string's prefix must be a whole word, a digit separator must
    // stand in a number.
    bool inWord_ = false;
    bool wordIsNumber_ = false;
    unsigned char wordLength_ = 0;  // up to 4: longer words are no prefix
    std::array<unsigned char, 3> word_{};
    static constexpr std::size_t kMaxDelimiter = 16;
    std::array<unsigned char, kMaxDelimiter> delimiter_{};
    unsigned char delimiterLength_ = 0;
    signed char closing_ = -1;  // characters of ")delim" matched, -1 for none
    unsigned char quoteRun_ = 0;
};

}  // namespace ruvo
