#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/counting_rules.h"

namespace ruvo {

// How a string's closing quote is kept from closing it.
enum class StringEscape : std::uint8_t {
    Backslash,  // a backslash escapes the character after it
    Doubled,    // the closing quote twice stands for one
    Backtick,   // a backtick escapes the character after it
    None,
};

struct StringRule {
    std::string open;
    std::string close;
    StringEscape escape = StringEscape::Backslash;
    bool multiline = false;
    // The first thing on its line, such a string is a doc string: comment.
    bool doc = false;
    // A character literal: a quote that no closing quote follows within a
    // character or an escape is code (a Rust lifetime, a Scala symbol).
    bool shortOnly = false;
};

struct CommentPair {
    std::string open;
    std::string close;
};

// The lexical rules a language of the table is counted by. Blanks are
// those of the standard rules; a line of blanks alone is blank wherever
// it stands.
struct LexicalRules {
    std::vector<std::string> lineComments;
    std::vector<std::string> notComments;  // begin like a comment and are none
    std::vector<CommentPair> blockComments;
    bool nested = false;  // block comments nest
    // Lines that begin with the opening begin a comment that a line
    // beginning with the closing ends, both lines included.
    std::vector<CommentPair> lineStartComments;
    // A line comment begins only where a word may: at the line's start,
    // after a blank or one of ; | & ( ) < >.
    bool commentStartsWord = false;
    bool commentAtLineStart = false;  // only before anything else on its line
    // A quote opens a string only at the line's start, after a blank or
    // one of ( [ { , : =.
    bool quotesStartWords = false;
    std::vector<StringRule> strings;  // the longest opening first
    // Rules beyond the fields, named in the table's "quirks".
    bool rawStrings = false;        // Rust's r"…", r#"…"#, br"…"
    bool longBrackets = false;      // Lua's and CMake's [[…]], [==[…]==]; after a line comment's marker a block comment
    bool pod = false;               // Perl: from a line "=word" to a line "=cut"
    bool rem = false;               // Visual Basic: REM as a line's first word
    bool fixedForm = false;         // COBOL: * or / in column 7, only columns 8 to 72 read
    bool fixedFormFortran = false;  // C, c, * or ! in column 1
    bool prose = false;             // every line that is not blank is source
};

struct TableLanguage {
    std::string name;
    std::vector<std::string> extensions;  // lower case, the dot included
    std::vector<std::string> fileNames;
    std::vector<std::string> interpreters;
    // Table: read by `lexical`; else by those hand-written rules.
    SourceLanguage rules = SourceLanguage::Table;
    LexicalRules lexical;
};

// The languages of the table in its order, read from it once, on first
// use. The C family and HTML are not among them: their rules are code of
// their own.
const std::vector<TableLanguage>& TableLanguages();

}  // namespace ruvo
