#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/language_table.h"
#include "engine/standard_line_marks.h"

namespace ruvo {

// Characters [begin, end) of a line and whether they are comment.
struct MarkedStretch {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool comment = false;
    bool operator==(const MarkedStretch&) const = default;
};

// The standard rules of a language of the table over the characters of
// StandardCharacters: each line is taken whole when it ends, so that a
// marker may be looked at with what follows it, and the state it ends in
// is carried to the next.
class TableRules {
public:
    void Begin(const LexicalRules& rules);
    // A whole file's characters, in any number of calls, then Finish.
    void Scan(const unsigned char* characters, std::size_t count, LineTally& tally);
    void Finish(LineTally& tally);
    // One whole line (without its line feed), as Scan takes it; and with the
    // stretches of characters it was read in, each code or comment; what
    // no stretch holds is neither (a fixed form's outer columns).
    void TakeLine(const unsigned char* s, std::size_t n, LineTally& tally);
    void TakeLine(const unsigned char* s, std::size_t n, LineTally& tally, std::vector<MarkedStretch>& stretches);

private:
    enum class Mode : unsigned char {
        Code,
        BlockComment,      // blockComments[index_], depth_ deep
        LineStartComment,  // lineStartComments[index_]
        Pod,
        String,       // strings[index_]
        LongBracket,  // level_ equals signs; a comment when longComment_
        RawString,    // level_ hashes
    };

    template <bool kTell>
    void TakeLineTelling(const unsigned char* s, std::size_t n, LineTally& tally, std::vector<MarkedStretch>* stretches);
    bool StretchWasComment(Mode before, const unsigned char* s, std::size_t from, std::size_t start,
                           std::size_t end) const;
    const std::string* NotCommentAt(const unsigned char* s, std::size_t i, std::size_t end) const;
    const std::string* LineCommentAt(const unsigned char* s, std::size_t i, std::size_t start, std::size_t end) const;
    // Whether the whole line is decided before its characters are read.
    bool TakeWholeLine(const unsigned char* s, std::size_t n, LineMarks& marks);
    std::size_t StepCode(const unsigned char* s, std::size_t i, std::size_t start, std::size_t end, LineMarks& marks);
    std::size_t StepBlockComment(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks);
    std::size_t StepString(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks);
    std::size_t StepLongBracket(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks);
    std::size_t StepRawString(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks);
    bool CommentMayStart(const unsigned char* s, std::size_t i, std::size_t start) const;

    const LexicalRules* rules_ = nullptr;
    // The characters that may begin a marker, a string or anything else
    // the rules look at in code: the rest is skipped as code.
    std::array<bool, 256> codeStarts_{};
    std::vector<unsigned char> line_;  // the open line's characters, when a call ended in it
    Mode mode_ = Mode::Code;
    std::size_t index_ = 0;
    int depth_ = 0;
    std::size_t level_ = 0;
    bool longComment_ = false;
    bool docString_ = false;     // the open string is a doc string
    bool escapedEnd_ = false;    // the open line's last character was escaped by the line end
};

}  // namespace ruvo
