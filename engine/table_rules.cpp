/*
 * Sorts the lines of a file into code, comment and blank as a LexicalRules table directs. Begin
 * comes first, since it stores the rules and prepares the lookup of first bytes; Scan then gathers
 * whole lines and Finish takes an unended last one. Each line is first offered to TakeWholeLine,
 * and if that declines, it is read in steps, each continuing from the index the last one returned.
 * What is open between steps and between lines lives in mode_, with index_, level_, depth_,
 * docString_ and longComment_ giving its details, so lines must be taken in file order.
 */
#include "engine/table_rules.h"

#include <algorithm>
#include <cstring>

#include "engine/standard_characters.h"

namespace ruvo {

namespace {

// Its first character is compared first: most characters begin no marker.
bool Matches(const unsigned char* s, std::size_t i, std::size_t end, const std::string& marker)
{
    // An empty marker matches nothing, so a match always moves the reader forward. i < end is
    // tested before s[i] is read and before the subtraction, which is unsigned.
    return !marker.empty() && i < end && s[i] == static_cast<unsigned char>(marker[0]) && end - i >= marker.size() &&
           std::memcmp(s + i, marker.data(), marker.size()) == 0;
}

bool AnyNonBlank(const unsigned char* s, std::size_t from, std::size_t to)
{
    return std::any_of(s + from, s + to, [](unsigned char c) { return !IsStandardBlank(c); });
}

// `[`, as many `=` as it has, `[`: how many, or -1 if no long bracket opens at i.
long LongBracketAt(const unsigned char* s, std::size_t i, std::size_t end)
{
    if (i >= end || s[i] != '[') return -1;
    std::size_t j = i + 1;
    while (j < end && s[j] == '=') ++j;
    // `[[` gives 0 and `[==[` gives 2, while `[=x` gives -1.
    return j < end && s[j] == '[' ? static_cast<long>(j - i - 1) : -1;
}

// A character literal closes after one character, or after an escape and
// the few characters it may take (\u{1F600}).
bool ClosesSoon(const unsigned char* s, std::size_t from, std::size_t end, unsigned char quote)
{
    std::size_t k = from;
    if (k < end && s[k] == '\\') {
        const std::size_t limit = std::min(end, k + 12);
        for (k += 2; k < limit; ++k) {
            if (s[k] == quote) return true;
        }
        return false;
    }
    if (k >= end) return false;
    // A UTF-8 character is one character, whatever its bytes.
    ++k;
    while (k < end && (s[k] & 0xC0) == 0x80) ++k;
    // With 'a' the quote follows at once; with 'a> it does not, and the first quote opens nothing.
    return k < end && s[k] == quote;
}

bool IsWordStartAfter(unsigned char previous)
{
    return IsStandardBlank(previous) || std::strchr(";|&()<>", previous) != nullptr;
}

bool QuoteMayStartAfter(unsigned char previous)
{
    return IsStandardBlank(previous) || std::strchr("([{,:=", previous) != nullptr;
}

// REM, in any case, as the line's first word.
bool StartsWithRem(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && IsStandardBlank(s[i])) ++i;
    if (n - i < 3) return false;
    for (std::size_t k = 0; k < 3; ++k) {
        if ((s[i + k] | 0x20) != "rem"[k]) return false;
    }
    // The word has to end here: REMARK is no comment, a bare REM is one.
    return n - i == 3 || IsStandardBlank(s[i + 3]);
}

const std::string kPodEnd = "=cut";

void Mark(bool comment, LineMarks& marks) { (comment ? marks.comment : marks.code) = true; }

}  // namespace

void TableRules::Begin(const LexicalRules& rules)
{
    // Only the address is kept, so the rules must outlive the counting.
    rules_ = &rules;
    // StepCode skips every byte not set here without testing it, so each marker it looks for must
    // have its first byte in this table. Markers that TakeWholeLine tests need no entry.
    codeStarts_.fill(false);
    const auto starts = [this](const std::string& marker) {
        if (!marker.empty()) codeStarts_[static_cast<unsigned char>(marker[0])] = true;
    };
    for (const std::string& marker : rules.lineComments) starts(marker);
    for (const std::string& marker : rules.notComments) starts(marker);
    for (const CommentPair& pair : rules.blockComments) starts(pair.open);
    for (const StringRule& string : rules.strings) starts(string.open);
    if (rules.longBrackets) codeStarts_['['] = true;
    // The b is there for br"…", whose first byte is not the r.
    if (rules.rawStrings) codeStarts_['r'] = codeStarts_['b'] = true;
    line_.clear();
    mode_ = Mode::Code;
    escapedEnd_ = false;
}

void TableRules::Scan(const unsigned char* characters, std::size_t count, LineTally& tally)
{
    while (count > 0) {
        const auto* lineFeed = static_cast<const unsigned char*>(std::memchr(characters, '\n', count));
        const std::size_t length = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - characters) : count;
        if (lineFeed == nullptr) {
            // The rules look both back and ahead within a line, so an unfinished line is stored
            // and not read until its line feed or Finish comes.
            line_.insert(line_.end(), characters, characters + length);
            return;
        }
        // A line that began in an earlier call is read from where it was gathered.
        if (line_.empty()) {
            TakeLine(characters, length, tally);
        } else {
            line_.insert(line_.end(), characters, characters + length);
            TakeLine(line_.data(), line_.size(), tally);
            line_.clear();
        }
        characters += length + 1;
        count -= length + 1;
    }
}

// A last line without a line feed counts if it has any character.
void TableRules::Finish(LineTally& tally)
{
    if (!line_.empty()) TakeLine(line_.data(), line_.size(), tally);
    line_.clear();
    // A comment or string still open at the end of the file must not run on into the next one.
    mode_ = Mode::Code;
}

void TableRules::TakeLine(const unsigned char* s, std::size_t n, LineTally& tally)
{
    TakeLineTelling<false>(s, n, tally, nullptr);
}

void TableRules::TakeLine(const unsigned char* s, std::size_t n, LineTally& tally,
                          std::vector<MarkedStretch>& stretches)
{
    stretches.clear();
    TakeLineTelling<true>(s, n, tally, &stretches);
}

// A count asks for no stretches, and pays nothing for them.
template <bool kTell>
void TableRules::TakeLineTelling(const unsigned char* s, std::size_t n, LineTally& tally,
                                 std::vector<MarkedStretch>* stretches)
{
    LineMarks marks;
    marks.any = n > 0;
    if (TakeWholeLine(s, n, marks)) {
        // A line taken whole is one stretch, even when it is empty.
        if constexpr (kTell) stretches->push_back({0, n, marks.comment});
    } else {
        // COBOL's fixed form reads columns 8 to 72 only.
        const std::size_t start = rules_->fixedForm ? std::min<std::size_t>(n, 7) : 0;
        // Both bounds are cut to n: a line of 5 characters gives 5 and 5, takes no step and counts
        // as blank, while one of 80 is read from index 7 to 71.
        const std::size_t end = rules_->fixedForm ? std::min<std::size_t>(n, 72) : n;
        escapedEnd_ = false;
        // Every step returns an index beyond the one it was given and at most end, which is what
        // ends this loop.
        for (std::size_t i = start; i < end;) {
            [[maybe_unused]] const Mode before = mode_;
            [[maybe_unused]] const std::size_t from = i;
            switch (mode_) {
            case Mode::Code: i = StepCode(s, i, start, end, marks); break;
            case Mode::BlockComment: i = StepBlockComment(s, i, end, marks); break;
            case Mode::String: i = StepString(s, i, end, marks); break;
            case Mode::LongBracket: i = StepLongBracket(s, i, end, marks); break;
            case Mode::RawString: i = StepRawString(s, i, end, marks); break;
            case Mode::LineStartComment:
            case Mode::Pod: i = end; break;  // taken as whole lines
            }
            if constexpr (kTell) stretches->push_back({from, i, StretchWasComment(before, s, from, start, end)});
        }
        // A single-line string left open ends with its line, unless an escape was the last
        // character. An empty line after such an escape closes the string, since escapedEnd_ was
        // reset and no step set it again.
        if (mode_ == Mode::String && !rules_->strings[index_].multiline && !escapedEnd_) mode_ = Mode::Code;
    }
    tally.Add(marks);
}

bool TableRules::TakeWholeLine(const unsigned char* s, std::size_t n, LineMarks& marks)
{
    const LexicalRules& rules = *rules_;
    if (rules.prose) {
        marks.code = AnyNonBlank(s, 0, n);
        return true;
    }
    const auto comment = [&] {
        // A blank line inside a comment marks nothing, so it counts as blank and not as comment.
        marks.comment = AnyNonBlank(s, 0, n);
        return true;
    };
    if (mode_ == Mode::LineStartComment) {
        // The closing line is still comment; code can resume only on the next line.
        if (Matches(s, 0, n, rules.lineStartComments[index_].close)) mode_ = Mode::Code;
        return comment();
    }
    if (mode_ == Mode::Pod) {
        if (Matches(s, 0, n, kPodEnd)) mode_ = Mode::Code;
        return comment();
    }
    // Inside a string, block comment, long bracket or raw string none of the openers below may
    // count, so the line goes to the steps.
    if (mode_ != Mode::Code) return false;
    if (rules.pod && n >= 2 && s[0] == '=' && ((s[1] | 0x20) >= 'a' && (s[1] | 0x20) <= 'z')) {
        // A =cut with no block open is a comment line by itself and opens nothing.
        if (!Matches(s, 0, n, kPodEnd)) mode_ = Mode::Pod;
        return comment();
    }
    for (std::size_t k = 0; k < rules.lineStartComments.size(); ++k) {
        if (Matches(s, 0, n, rules.lineStartComments[k].open)) {
            mode_ = Mode::LineStartComment;
            // The index is kept so that only the close of this same pair ends the comment.
            index_ = k;
            return comment();
        }
    }
    if (rules.fixedForm && n > 6 && (s[6] == '*' || s[6] == '/')) return comment();
    // strchr also finds the terminating NUL of its string, so without the last test a line
    // beginning with a NUL would be a comment.
    if (rules.fixedFormFortran && n > 0 && std::strchr("Cc*!", s[0]) != nullptr && s[0] != 0) return comment();
    if (rules.rem && StartsWithRem(s, n)) return comment();
    return false;
}

// What one step of TakeLine read, from the mode it began and ended in.
bool TableRules::StretchWasComment(Mode before, const unsigned char* s, std::size_t from, std::size_t start,
                                   std::size_t end) const
{
    // A step that left Code read an opener, which belongs to the mode it opened. A step that began
    // in another mode belongs to that one, even if it read the closer and went back to Code. This
    // must be asked right after the step, while mode_, docString_ and longComment_ still describe
    // it.
    switch (before == Mode::Code ? mode_ : before) {
    case Mode::BlockComment:
    case Mode::LineStartComment:
    case Mode::Pod:
        return true;
    case Mode::String:
        return docString_;
    case Mode::LongBracket:
        return longComment_;
    case Mode::RawString:
        return false;
    case Mode::Code:
        // A comment to the line's end leaves the mode as it was.
        return codeStarts_[s[from]] && NotCommentAt(s, from, end) == nullptr &&
               LineCommentAt(s, from, start, end) != nullptr;
    }
    return false;
}

const std::string* TableRules::NotCommentAt(const unsigned char* s, std::size_t i, std::size_t end) const
{
    for (const std::string& notComment : rules_->notComments) {
        if (Matches(s, i, end, notComment)) return &notComment;
    }
    return nullptr;
}

const std::string* TableRules::LineCommentAt(const unsigned char* s, std::size_t i, std::size_t start,
                                             std::size_t end) const
{
    for (const std::string& marker : rules_->lineComments) {
        if (Matches(s, i, end, marker) && CommentMayStart(s, i, start)) return &marker;
    }
    return nullptr;
}

bool TableRules::CommentMayStart(const unsigned char* s, std::size_t i, std::size_t start) const
{
    if (rules_->commentAtLineStart) return !AnyNonBlank(s, start, i);
    // With # as the marker, a #b holds a comment and a#b does not. The test of i == start also
    // keeps s[i - 1] from reaching before the part of the line that is read.
    return !rules_->commentStartsWord || i == start || IsWordStartAfter(s[i - 1]);
}

std::size_t TableRules::StepCode(const unsigned char* s, std::size_t i, std::size_t start, std::size_t end,
                                 LineMarks& marks)
{
    const LexicalRules& rules = *rules_;
    if (!codeStarts_[s[i]]) {
        // Most of a line: nothing the rules look at.
        std::size_t j = i;
        // Blanks are tested only until the line is known to hold code; the loop after this one
        // then just looks for the next byte that may begin a marker.
        for (; j < end && !codeStarts_[s[j]] && !marks.code; ++j) marks.code = !IsStandardBlank(s[j]);
        while (j < end && !codeStarts_[s[j]]) ++j;
        return j;
    }
    const unsigned char c = s[i];
    // Tested before the comment markers, so that a longer text beginning like one of them is
    // passed over whole as code.
    if (const std::string* notComment = NotCommentAt(s, i, end)) {
        marks.code = true;
        return i + notComment->size();
    }
    if (const std::string* marker = LineCommentAt(s, i, start, end)) {
        marks.comment = true;
        // A long bracket right after the marker turns the line comment into one that may span
        // lines. With the marker --, the text --[==[ has level 2 and reading resumes 2 + 2 + 2 = 6
        // characters on.
        const long level = rules.longBrackets ? LongBracketAt(s, i + marker->size(), end) : -1;
        if (level < 0) return end;
        mode_ = Mode::LongBracket;
        level_ = static_cast<std::size_t>(level);
        longComment_ = true;
        return i + marker->size() + level_ + 2;
    }
    for (std::size_t k = 0; k < rules.blockComments.size(); ++k) {
        if (Matches(s, i, end, rules.blockComments[k].open)) {
            marks.comment = true;
            mode_ = Mode::BlockComment;
            index_ = k;
            depth_ = 1;
            return i + rules.blockComments[k].open.size();
        }
    }
    // The first character read counts as following a blank, so words and quotes may begin there.
    const unsigned char previous = i > start ? s[i - 1] : ' ';
    if (rules.longBrackets) {
        const long level = LongBracketAt(s, i, end);
        if (level >= 0) {
            marks.code = true;
            mode_ = Mode::LongBracket;
            level_ = static_cast<std::size_t>(level);
            longComment_ = false;
            return i + level_ + 2;
        }
    }
    // After a word byte the r or b is the tail of a name, not a prefix.
    if (rules.rawStrings && !IsWordByte(previous)) {
        // r"…", r#"…"#, and the same after a b.
        std::size_t j = c == 'b' ? i + 1 : i;
        if (j < end && s[j] == 'r') {
            const std::size_t hashes = ++j;
            while (j < end && s[j] == '#') ++j;
            if (j < end && s[j] == '"') {
                marks.code = true;
                mode_ = Mode::RawString;
                // For br##"…, hashes is i + 2 and j stops at the quote, i + 4, so the level is 2
                // and reading resumes at i + 5. Without a quote there, as in r#name, nothing was
                // changed and the tests below go on from i.
                level_ = j - hashes;
                return j + 1;
            }
        }
    }
    for (std::size_t k = 0; k < rules.strings.size(); ++k) {
        const StringRule& rule = rules.strings[k];
        if (!Matches(s, i, end, rule.open)) continue;
        // Leaving the loop here, as on the next line, makes the quote plain code and tries no
        // later string rule: the apostrophe in don't opens nothing.
        if (rules.quotesStartWords && !QuoteMayStartAfter(previous)) break;
        if (rule.shortOnly && !ClosesSoon(s, i + rule.open.size(), end, static_cast<unsigned char>(rule.close[0]))) break;
        // Only a string with neither code nor comment before it on its line is documentation. This
        // is worked out before Mark, which would change the answer.
        docString_ = rule.doc && !marks.code && !marks.comment;
        Mark(docString_, marks);
        mode_ = Mode::String;
        index_ = k;
        return i + rule.open.size();
    }
    marks.code = true;
    return i + 1;
}

std::size_t TableRules::StepBlockComment(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks)
{
    const CommentPair& pair = rules_->blockComments[index_];
    for (; i < end; ++i) {
        if (rules_->nested && Matches(s, i, end, pair.open)) {
            marks.comment = true;
            ++depth_;
            return i + pair.open.size();
        }
        if (Matches(s, i, end, pair.close)) {
            marks.comment = true;
            if (--depth_ == 0) mode_ = Mode::Code;
            return i + pair.close.size();
        }
        if (!IsStandardBlank(s[i])) marks.comment = true;
    }
    return end;
}

std::size_t TableRules::StepString(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks)
{
    const StringRule& rule = rules_->strings[index_];
    const unsigned char escape = rule.escape == StringEscape::Backslash ? '\\'
                                 : rule.escape == StringEscape::Backtick ? '`'
                                                                         : 0;
    for (; i < end; ++i) {
        const unsigned char c = s[i];
        // Zero stands for no escape character, so it is ruled out first, or a NUL in the text
        // would act as one.
        if (escape != 0 && c == escape) {
            Mark(docString_, marks);
            if (i + 1 >= end) {
                escapedEnd_ = true;
                return end;
            }
            // The escaped character is passed over unseen, so an escaped quote cannot close the
            // string.
            ++i;
            continue;
        }
        if (Matches(s, i, end, rule.close)) {
            Mark(docString_, marks);
            const std::size_t after = i + rule.close.size();
            if (rule.escape == StringEscape::Doubled && Matches(s, after, end, rule.close)) {
                // In 'it''s' the quote at 3 is followed by one at 4, so i becomes 4, the loop
                // moves on to the s at 5, and the quote at 6 closes.
                i = after + rule.close.size() - 1;
                continue;
            }
            mode_ = Mode::Code;
            return after;
        }
        if (!IsStandardBlank(c)) Mark(docString_, marks);
    }
    return end;
}

std::size_t TableRules::StepLongBracket(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks)
{
    for (; i < end; ++i) {
        // The closer has to be of the same level: at level 2 only ]==] ends it, and ]] or ]=] is
        // content. The length is checked first so that s[i + level_ + 1] stays inside the line.
        if (s[i] == ']' && end - i >= level_ + 2 && s[i + level_ + 1] == ']' &&
            std::all_of(s + i + 1, s + i + 1 + level_, [](unsigned char c) { return c == '='; })) {
            Mark(longComment_, marks);
            mode_ = Mode::Code;
            return i + level_ + 2;
        }
        if (!IsStandardBlank(s[i])) Mark(longComment_, marks);
    }
    return end;
}

std::size_t TableRules::StepRawString(const unsigned char* s, std::size_t i, std::size_t end, LineMarks& marks)
{
    for (; i < end; ++i) {
        // The quote and its level_ hashes must all fit before end. At level 0 the range is empty,
        // so the first quote closes; a backslash has no effect here.
        if (s[i] == '"' && end - i > level_ &&
            std::all_of(s + i + 1, s + i + 1 + level_, [](unsigned char c) { return c == '#'; })) {
            marks.code = true;
            mode_ = Mode::Code;
            return i + 1 + level_;
        }
        if (!IsStandardBlank(s[i])) marks.code = true;
    }
    return end;
}

}  // namespace ruvo
