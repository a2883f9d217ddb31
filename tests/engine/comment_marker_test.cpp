/*
 * Checks the marker that finds the comment bytes of a line. A reader hands each line of a file to
 * a visitor, which records the line's kind and has the marker give the spans; the two must agree
 * on which lines have a comment, under both rule sets. Further tests check that a marker resumed
 * from a saved state goes on like one that read from the start, and that character widths match
 * what the decoder produces.
 */
#include "engine/comment_marker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file_lines.h"
#include "engine/standard_characters.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// Each line's kind as the reader gives it, beside its comment bytes as the
// marker gives them, joined by "|".
struct MarkedLines : FileLineVisitor {
    // The reader and the extension are held by reference, so both must outlive the visitor. The
    // reader has to be the one that calls Line, as its encoding is used for the marker.
    const FileLineReader& reader;
    const CountedExtension& counted;
    CountingRules rules;
    CommentMarker marker;
    bool begun = false;
    std::vector<LineKind> kinds;
    std::vector<std::string> comments;

    MarkedLines(const FileLineReader& r, const CountedExtension& c, CountingRules k) : reader(r), counted(c), rules(k) {}
    void Line(const FileLine& line) override
    {
        // Begin waits for the first line because the visitor is built before Read is called, and
        // the reader is shared by all cases: until then its encoding cannot be that of this file.
        if (!begun) marker.Begin(counted, rules, reader.Encoding());
        begun = true;
        kinds.push_back(line.kind);
        std::vector<ByteSpan> spans;
        // Every line has to be marked, in file order, since a comment may go on from one line to
        // the next in the marker's state.
        marker.Mark(line.text, line.lineFeed, spans);
        std::string joined;
        for (const ByteSpan& span : spans) {
            if (!joined.empty()) joined += '|';
            // A span is half open, with end one past its last byte, so the length is end - begin.
            joined += line.text.substr(span.begin, span.end - span.begin);
        }
        comments.push_back(joined);
    }
};

bool HasComment(LineKind kind) { return kind == LineKind::Comment || kind == LineKind::Both; }

struct MarkCase {
    const char* label;
    // The extension chooses the language. The names differ from case to case because all files go
    // into one folder.
    const char* name;
    std::string content;
    // Empty: only the agreement with the kinds is checked (or the rules
    // count no such file).
    std::vector<std::string> standard;
    std::vector<std::string> compatible;
};

// The comment bytes of each line are those its rules read as comment: a
// line has some exactly when it counted as having a comment, and they stand
// where the comment does, in either encoding.
TEST(CommentMarkerTest, CommentBytesAreWhereTheCountFoundComments)
{
    const std::vector<MarkCase> cases = {
        {"block and line comment after code", "a.c", "int a; /* b */ c; // d\n",
         {"/* b */|// d"}, {"/* b */|// d"}},
        {"a block comment over a blank line", "b.c", "/* a\n\n   b */ x;\n", {"/* a", "", "b */"}, {"/* a", "", "b */"}},
        {"apostrophe in a comment", "c.c", "/* don't */\nint b;\n", {"/* don't */", ""}, {"/* don't */", "int b;"}},
        {"division by a dereference", "d.c", "x = a / *p;\n y = 1;\n", {"", ""}, {"/ *p;", "y = 1;"}},
        {"a line comment spliced", "e.c", "// a \\\nb;\n", {"// a \\", "b;"}, {"// a \\", ""}},
        {"raw string holding a comment's marker", "f.cpp", "auto s = R\"(// no)\"; // yes\n", {"// yes"}, {}},
        {"text block holding a comment's marker", "g.java", "s = \"\"\"\n /* not */\n\"\"\";\n", {"", "", ""}, {}},
        {"HTML comment and a script's", "h.html", "<p>x</p> <!-- c -->\n<script>\nvar a; // j\n</script>\n",
         {"<!-- c -->", "", "// j", ""}, {"<!-- c -->", "", "// j", ""}},
        {"Python doc string and comment", "i.py", "\"\"\"doc\n\"\"\"\nx = 1  # y\ns = '# no'\n",
         {"\"\"\"doc", "\"\"\"", "# y", ""}, {}},
        {"Lua long comment", "j.lua", "--[[ a\n b ]] x = 1\n", {"--[[ a", "b ]]"}, {}},
        {"a full-width space alone in a long comment", "q.lua", "--[[\n\xE3\x80\x80\n]]\n", {"--[[", "", "]]"}, {}},
        {"shell comment only where a word starts", "k.sh", "echo a#b # c\n", {"# c"}, {}},
        {"CP932 comment", "l.c", "x; // \x93\xFA\x96\x7B\n", {"// \x93\xFA\x96\x7B"}, {"// \x93\xFA\x96\x7B"}},
        {"CP932 0x5C as a second byte in a string", "m.c", "s = \"\x95\x5C\"; // c\n", {"// c"}, {"// c"}},
        {"UTF-8 full-width spaces in a comment", "n.c", "x; /*\xE3\x80\x80\xE6\x97\xA5\xE3\x80\x80*/\n",
         {"/*\xE3\x80\x80\xE6\x97\xA5\xE3\x80\x80*/"}, {"/*\xE3\x80\x80\xE6\x97\xA5\xE3\x80\x80*/"}},
        {"last line without a line feed", "o.c", "a;\n// end", {"", "// end"}, {"", "// end"}},
    };
    test::TempFolder folder;
    FileLineReader reader;
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder.Write(c.name, c.content);
        for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
            SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
            const std::vector<std::string>& expected = rules == CountingRules::Standard ? c.standard : c.compatible;
            const CountedExtension* counted = CountedExtensionOf(path, rules);
            // A null result means these rules do not count such a file, as with .py under the
            // compatible rules, so there is nothing to read.
            if (counted == nullptr) continue;
            MarkedLines lines(reader, *counted, rules);
            FileError error;
            ASSERT_TRUE(reader.Read(path, *counted, rules, lines, error));
            if (!expected.empty()) {
                EXPECT_EQ(lines.comments, expected);
            }
            // The loop below uses one index for both lists, so unequal lengths must stop the test
            // here.
            ASSERT_EQ(lines.kinds.size(), lines.comments.size());
            for (std::size_t k = 0; k < lines.kinds.size(); ++k) {
                // A blank line inside a block comment must have no comment bytes, as it is not
                // counted as comment either.
                EXPECT_EQ(HasComment(lines.kinds[k]), !lines.comments[k].empty()) << "line " << k + 1;
            }
        }
    }
}

// Started again from a state taken between two lines, the marker goes on
// as if it had read the lines before: a view marks any stretch of lines.
TEST(CommentMarkerTest, ResumedStateMarksAsTheWholeRead)
{
    const CountedExtension& c = *CountedExtensionOf("x.c", CountingRules::Standard);
    CommentMarker whole;
    whole.Begin(c, CountingRules::Standard, TextEncoding::Utf8);
    std::vector<ByteSpan> spans;
    // Skip moves the state past a line without giving spans; here it ends inside the open comment.
    whole.Skip("int a; /* open", true);
    const CommentMarkerState between = whole.State();
    whole.Mark("still */ b;", true, spans);

    CommentMarker resumed;
    // Resume receives only the state between lines, so the language, rules and encoding have to be
    // set by Begin first.
    resumed.Begin(c, CountingRules::Standard, TextEncoding::Utf8);
    resumed.Resume(between);
    std::vector<ByteSpan> again;
    resumed.Mark("still */ b;", true, again);
    EXPECT_EQ(again, spans);
    EXPECT_EQ(again, (std::vector<ByteSpan>{{0, 8}}));
}

// Each character the standard rules read stands for the bytes BytesOf says.
TEST(CommentMarkerTest, CharacterWidthsAddUpToTheDecodedLine)
{
    struct WidthCase {
        const char* label;
        std::string bytes;
        TextEncoding encoding;
    };
    const std::vector<WidthCase> cases = {
        {"full-width space and a cut one", "a\xE3\x80\x80z\xE3\x80", TextEncoding::Utf8},
        {"CP932 pairs, a full-width space, a lone lead", "\x93\xFA\x81\x40x\x95\x5C\x81", TextEncoding::Cp932},
        {"a lead before a lead", "\x93\x93\xFA", TextEncoding::Cp932},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        StandardCharacters decoder;
        decoder.Begin(c.encoding);
        // The spare bytes give Flush room to write behind the decoded text.
        std::vector<unsigned char> out(c.bytes.size() + 4);
        std::size_t decoded = decoder.Decode(bytes, c.bytes.size(), out.data());
        // The input may end in the middle of a character, as with \xE3\x80, so what the decoder
        // still holds is written and counted too.
        decoded += decoder.Flush(out.data() + decoded);
        std::size_t characters = 0;
        for (std::size_t at = 0; at < c.bytes.size(); ++characters) {
            // Passing the bytes that are left keeps a cut character from reaching past the end.
            // Each width must be at least 1, or the loop would not finish.
            at += StandardCharacters::BytesOf(bytes + at, c.bytes.size() - at, c.encoding);
        }
        // The decoder writes one byte for each character it reads, so its output length is the
        // number of characters to expect.
        EXPECT_EQ(characters, decoded);
    }
}

}  // namespace
}  // namespace ruvo
