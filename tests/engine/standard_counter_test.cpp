/*
 * Feeds short source texts to two line counters and compares the source, comment, blank and total
 * lines they report with the expected ones. Each table of Case goes through ExpectCounts, and
 * CountPieces drives one counter through Begin, Feed for each piece and Finish. The texts are cut,
 * moved and given other line ends on the way, and the counts must stay the same. The counters live
 * for a whole table, so whatever Begin fails to reset can show in a later case.
 */
#include "engine/standard_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/standard_block_counter.h"

namespace ruvo {
namespace {

using enum SourceLanguage;
using Counts = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;  // source, comment, blank, total

// A line holding both code and comment counts as each, so the first three numbers may add up to
// more than the total: "x; // c" expects {1, 1, 0, 1}.
struct Case {
    const char* name;
    SourceLanguage language;
    std::string text;
    Counts expected;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Needs nothing of a counter but Begin, Feed and Finish, so it drives both kinds. The cuts are
// ascending offsets into c.text, without the indent: for "x;\ny" and the cut 3 it feeds three
// bytes, then one.
template <class Counter>
Counts CountPieces(Counter& counter, const Case& c, const std::vector<std::size_t>& cuts, std::size_t indent = 0)
{
    counter.Begin(c.language, c.encoding);
    // The blanks join the first line and leave its kind as it is. An empty text would gain a blank
    // line by them, which is why ExpectCounts indents only texts that hold something.
    const std::string text = std::string(indent, ' ') + c.text;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        // A cut smaller than the one before would make this unsigned length wrap round to a huge
        // one.
        counter.Feed(data + from, cut + indent - from);
        from = cut + indent;
    }
    counter.Feed(data + from, text.size() - from);
    const StandardCounts counts = counter.Finish();
    // The order must be that of Counts; its four elements share a type, so the compiler would not
    // notice two of them swapped.
    return {counts.sourceLines, counts.commentLines, counts.blankLines, counts.totalLines};
}

// Gives the offset behind each line feed except one that ends the text: {3} for "x;\ny", nothing
// for "x;\n".
std::vector<std::size_t> EveryLineEnd(const std::string& text)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size(); at = text.find('\n', at + 1)) {
        ends.push_back(at + 1);
    }
    return ends;
}

// Each text whole, in pieces of one byte, and cut in two at every place (at
// every 50021st only in the long ones): state must carry over every cut,
// with one counter for all of them, so Begin must leave nothing behind.
// The counter of masks, with every classifier, also gets each text moved
// by blanks across a whole block, so that every rule meets the blocks' edges,
// and in regions of a line each, as the reader may cut them; a C-family
// text also with CR LF for every line feed.
void ExpectCounts(const std::vector<Case>& cases)
{
    StandardLineCounter counter;
    // One block counter for each kernel in the list. The loops over cuts use just the last one
    // through back(), so the list must hold at least one.
    std::vector<StandardBlockCounter> blockCounters;
    for (MaskKernel kernel : AvailableMaskKernels()) blockCounters.emplace_back(kernel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountPieces(counter, c, {}), c.expected);
        std::vector<std::size_t> everyByte;
        for (std::size_t at = 1; at < c.text.size(); ++at) everyByte.push_back(at);
        EXPECT_EQ(CountPieces(counter, c, everyByte), c.expected) << "in pieces of one byte";
        EXPECT_EQ(CountPieces(blockCounters.back(), c, everyByte), c.expected) << "by masks in pieces of one byte";
        // Each cut counts the whole text again, so trying all of them costs the square of its
        // length. A text of 250,001 bytes is cut at five places: 1, 50022, 100043, 150064 and
        // 200085.
        const std::size_t step = c.text.size() > 2000 ? 50021 : 1;
        for (std::size_t at = 1; at < c.text.size(); at += step) {
            // A failure here leaves ExpectCounts at once, so a broken rule is reported for its
            // first cut only; the cases behind it are then not run.
            ASSERT_EQ(CountPieces(counter, c, {at}), c.expected) << "cut at " << at;
            ASSERT_EQ(CountPieces(blockCounters.back(), c, {at}), c.expected) << "by masks, cut at " << at;
        }
        if (c.text.empty()) continue;
        for (std::size_t k = 0; k < blockCounters.size(); ++k) {
            SCOPED_TRACE("classifier " + std::to_string(k));
            // With a step of 1, going up to a whole block brings each byte of the text to every
            // position within a block.
            for (std::size_t indent = 0; indent <= kMaskBlock; indent += step) {
                ASSERT_EQ(CountPieces(blockCounters[k], c, {}, indent), c.expected) << "moved by " << indent;
            }
            EXPECT_EQ(CountPieces(blockCounters[k], c, EveryLineEnd(c.text)), c.expected) << "a line at a time";
        }
        if (c.language == Html) continue;
        // A C-family file is read with CR LF as it stands: the CR before
        // each line feed must change nothing, at any cut.
        Case crLf = c;
        // Language, encoding and expected counts stay. A line feed that already has a CR gets a
        // second one, so a backslash before CR LF is also tried before CR CR LF and must still
        // continue the line.
        crLf.text.clear();
        for (char b : c.text) crLf.text += b == '\n' ? std::string("\r\n") : std::string(1, b);
        EXPECT_EQ(CountPieces(counter, crLf, {}), c.expected) << "with CR LF";
        for (std::size_t at = 1; at < crLf.text.size(); at += step) {
            ASSERT_EQ(CountPieces(blockCounters.back(), crLf, {at}), c.expected) << "by masks with CR LF, cut at " << at;
        }
        for (auto& blockCounter : blockCounters) {
            EXPECT_EQ(CountPieces(blockCounter, crLf, {}), c.expected) << "by masks with CR LF";
        }
    }
}

const std::string kLongLine(250000, 'x');

TEST(StandardLineCounterTest, FaultsOfTheOldRulesCountAsTheCodeIs)
{
    ExpectCounts({
        {"apostrophe in a comment", C, "int a;\n/* don't */\nint b;\nint c;\n", {3, 1, 0, 4}},
        {"division by a dereference", C, "return a / *p;\nint b;\n/* c */\n", {2, 1, 0, 3}},
        {"escaped backslash ends the string", C, "s = \"C:\\\\\";\nint b;\n// c\n", {2, 1, 0, 3}},
        {"escaped quote in a character literal", C, "c = '\\'';\nint b; // x\n", {2, 1, 0, 2}},
        {"a line of 250,000 bytes", C, kLongLine + "\n", {1, 0, 0, 1}},
        {"a long line with a comment at its end", Cpp, kLongLine + "// c\n" + kLongLine, {2, 1, 0, 2}},
    });
}

// The total is the number of line feeds, plus one when bytes follow the last of them: "x;\n  " has
// two lines, the second blank, and an empty file has none.
TEST(StandardLineCounterTest, LinesAndBlanks)
{
    // The text with NULs needs its length of 12 given, since a string built from the pointer alone
    // would end at the first NUL.
    ExpectCounts({
        {"empty file", C, "", {0, 0, 0, 0}},
        {"one line feed", C, "\n", {0, 0, 1, 1}},
        {"last line without a line feed", C, "x;\ny", {2, 0, 0, 2}},
        {"blank last line without a line feed", C, "x;\n  ", {1, 0, 1, 2}},
        {"space, tab, form feed, vertical tab", C, " \t\f\v\n", {0, 0, 1, 1}},
        {"lone CR is blank", C, "\r\n\r\r\nx\ry\n", {1, 0, 2, 3}},
        {"NUL is an ordinary byte", C, std::string("\0\nx\0/* c */\n", 12), {2, 1, 0, 2}},
        {"blank lines inside a block comment", C, "/* a\n\n \t\n */\n", {0, 2, 2, 4}},
        {"code and comment on one line", C, "x; // c\n", {1, 1, 0, 1}},
        {"blanks separate the slash and the star", C, "a = b / *p; x / / y;\n", {1, 0, 0, 1}},
        {"slash at the line end is code", C, "a /\n/ b\n", {2, 0, 0, 2}},
        {"utf-8 full-width space is blank", C, "\xE3\x80\x80\t\n", {0, 0, 1, 1}},
        {"utf-8 full-width space separates", C, "/\xE3\x80\x80* x\n", {1, 0, 0, 1}},
        {"utf-8 other characters are code", C, "\xE3\x80\x81\n\xE3\x80\n\xE3\n", {3, 0, 0, 3}},
        {"utf-8 full-width space in a comment", C, "/*\n\xE3\x80\x80\n\xE3\x80\x80*/\n", {0, 2, 1, 3}},
        {"cp932 full-width space is blank", C, "\x81\x40 \n", {0, 0, 1, 1}, TextEncoding::Cp932},
        {"0x81 0x40 is code in utf-8", C, "\x81\x40\n", {1, 0, 0, 1}},
        {"cp932 pair hides a full-width space", C, "\x82\x81\x40/ /c\n", {1, 0, 0, 1}, TextEncoding::Cp932},
        {"cp932 lead byte at the line end", C, "x\x95\n\x40\n", {2, 0, 0, 2}, TextEncoding::Cp932},
    });
}

TEST(StandardLineCounterTest, Comments)
{
    // The bytes 0x95 0x5C are one CP932 character, so nothing is continued and x; is code. In
    // UTF-8 the 0x5C is a backslash of its own, which draws x; into the comment.
    ExpectCounts({
        {"block comment over lines", C, "/* a\n * b\n */ x;\n", {1, 3, 0, 3}},
        {"star behind the opening slash closes nothing", C, "/*/ x\n*/\n", {0, 2, 0, 2}},
        {"blanks separate the star and the slash", C, "/* a * / b\n*/\n", {0, 2, 0, 2}},
        {"comments are not nested", C, "/* /* */ x; */\n", {1, 1, 0, 1}},
        {"quotes in a comment change nothing", C, "/* \" ' */ x;\n// \"\ny;\n", {2, 2, 0, 3}},
        {"code between two comments", C, "/* a */ /* b\n c */ d;\n", {1, 2, 0, 2}},
        {"backslash continues a line comment", C, "// a \\\nstill\nx;\n", {1, 2, 0, 3}},
        {"also with a lone CR behind it", Cpp, "// a \\\r\nstill\nx;\n", {1, 2, 0, 3}},
        {"a blank behind it continues nothing", C, "// a \\ \nx;\n", {1, 1, 0, 2}},
        {"no continued line comment in java", Java, "// a \\\nx;\n", {1, 1, 0, 2}},
        {"cp932 second byte 0x5C continues nothing", C, "// \x95\x5C\nx;\n", {1, 1, 0, 2},
         TextEncoding::Cp932},
        {"the same bytes in utf-8 do", C, "// \x95\x5C\nx;\n", {0, 2, 0, 2}},
    });
}

// A literal that is still open shows in what a comment marker behind it counts as. An unclosed one
// ends with its line, so a comment on the next line is seen again.
TEST(StandardLineCounterTest, Literals)
{
    // With 0x95 0x5C before the closing quote, CP932 lets the quote close and the comment counts;
    // in UTF-8 the backslash escapes the quote and the open literal swallows the comment.
    ExpectCounts({
        {"comment opener in a string", C, "s = \"/* no\"; x\n", {1, 0, 0, 1}},
        {"double quote in a character literal", C, "c = '\"'; // c\n", {1, 1, 0, 1}},
        {"escaped quote keeps the string open", C, "s = \"a\\\"b // no\";\n", {1, 0, 0, 1}},
        {"escaped backslash in a character literal", C, "c = '\\\\'; // c\n", {1, 1, 0, 1}},
        {"unclosed literal ends at the line end", C, "s = \"open\nx; // c\n", {2, 1, 0, 2}},
        {"backslash continues a literal", C, "s = \"a\\\n// in\";\nx;\n", {3, 0, 0, 3}},
        {"also with a lone CR behind it", C, "s = \"a\\\r\n/* in */\";\n", {2, 0, 0, 2}},
        {"but not with more after the CR", C, "s = \"a\\\rb\n// c\n", {1, 1, 0, 2}},
        {"no continued literal in java", Java, "s = \"a\\\n// c\";\nx;\n", {2, 1, 0, 3}},
        {"cp932 second byte 0x5C escapes nothing", C, "s = \"\x95\x5C\"; // c\nx;\n", {2, 1, 0, 2},
         TextEncoding::Cp932},
        {"the same bytes in utf-8 escape the quote", C, "s = \"\x95\x5C\"; // c\nx;\n", {2, 0, 0, 2}},
        {"cp932 lead byte before a quote stands alone", C, "s = \"\x95\"; // c\n", {1, 1, 0, 1},
         TextEncoding::Cp932},
    });
}

TEST(StandardLineCounterTest, CppRawStringsAndDigitSeparators)
{
    // In 1' ' a blank follows the first quote, so it opens a character literal; taken as a digit
    // separator, it would leave the second quote to open one and hide the comment.
    ExpectCounts({
        {"quotes and backslashes in a raw string", Cpp, "s = R\"(a\\\\\" /* b)\"; // c\nx;\n", {2, 1, 0, 2}},
        {"the same text in c", C, "s = R\"(a\\\\\" /* b)\"; // c\nx;\n", {1, 2, 0, 2}},
        {"raw string over lines with a delimiter", Cpp, "s = R\"xy(a\n)\" // in\n)xy\"; // c\n", {3, 1, 0, 3}},
        {"closing parenthesis twice", Cpp, "R\"x(a)x)x\" /* c */\n", {1, 1, 0, 1}},
        {"blank line in a raw string", Cpp, "R\"(\n \t\n)\";\n", {2, 0, 1, 3}},
        {"every prefix", Cpp, "a = u8R\"(/*)\";\nb = uR\"(/*)\";\nc = UR\"(/*)\";\nd = LR\"(/*)\";\n",
         {4, 0, 0, 4}},
        {"R ending an identifier", Cpp, "fooR\"(\" /* c */\n", {1, 1, 0, 1}},
        {"u8R ending an identifier", Cpp, "xu8R\"(\" /* c */\n", {1, 1, 0, 1}},
        {"quote in the delimiter makes a string", Cpp, "R\"a\" /* c */\n", {1, 1, 0, 1}},
        {"digit separators", Cpp, "n = 1'000'000; // c\n", {1, 1, 0, 1}},
        {"hexadecimal digit separator", Cpp, "n = 0xFF'FF; /* c */\n", {1, 1, 0, 1}},
        {"a quote after a number in c opens a literal", C, "n = 1'000; // c\n", {1, 0, 0, 1}},
        {"u8 before a character literal", Cpp, "c = u8'a'; // c\n", {1, 1, 0, 1}},
        {"L before a character literal", Cpp, "c = L'\"'; // c\n", {1, 1, 0, 1}},
        {"quote after a number not before a digit", Cpp, "n = 1' '; // c\n", {1, 1, 0, 1}},
        {"quote ending a number at the line end", Cpp, "n = 1'\n// c\n", {1, 1, 0, 2}},
    });
}

// Three quotes open a text block only when nothing but blanks follows on the line; in """x"; they
// are an empty string and the start of "x". In C++ the third quote opens a literal that ends with
// its line, so the comment below counts.
TEST(StandardLineCounterTest, JavaTextBlocks)
{
    ExpectCounts({
        {"text block", Java, "s = \"\"\"\n  a \" /* b\n  \"\"\"; // c\nx;\n", {4, 1, 0, 4}},
        {"blanks after the opening quotes", Java, "s = \"\"\"  \t\n/* x\n\"\"\";\n", {3, 0, 0, 3}},
        {"escaped quote does not close", Java, "s = \"\"\"\n\\\"\"\" /* x */\n\"\"\";\n", {3, 0, 0, 3}},
        {"escaped backslash before the end", Java, "s = \"\"\"\na\\\\\"\"\" // c\n", {2, 1, 0, 2}},
        {"blank line in a text block", Java, "s = \"\"\"\n\n\"\"\";\n", {2, 0, 1, 3}},
        {"empty string before a string", Java, "s = \"\" + \"/*\";\n", {1, 0, 0, 1}},
        {"three quotes and more on the line", Java, "s = \"\"\"x\";\n/* c */\n", {1, 1, 0, 2}},
        {"no text blocks in c++", Cpp, "s = \"\"\"\n/* c */\n\"\"\";\n", {2, 1, 0, 3}},
    });
}

// Script and style tags are source, and what lies between them follows other rules than the
// markup. The end tag wins over an open string or comment, so the markup rules return there even
// in the middle of a literal.
TEST(StandardLineCounterTest, Html)
{
    ExpectCounts({
        {"comment", Html, "<!-- a -->\n", {0, 1, 0, 1}},
        {"text between tags is code", Html, "<p>\ntext\n</p>\n", {3, 0, 0, 3}},
        {"comment over lines", Html, "<!-- a\n\n b -->\n<p>\n", {1, 2, 1, 4}},
        {"code around a comment", Html, "<p> <!-- c --> </p>\n", {1, 1, 0, 1}},
        {"dashes inside", Html, "<!-- a -- b --->x\n", {1, 1, 0, 1}},
        {"the end after the whole opener", Html, "<!-->x\n-->\n<!---->y\n", {1, 3, 0, 3}},
        {"quote in a comment", Html, "<!-- \" -->x\n", {1, 1, 0, 1}},
        {"comment element in any case", Html, "<COMMENT>a\n</Comment> x\n", {1, 2, 0, 2}},
        {"no comment element by a longer name", Html, "<commentary>x\n", {1, 0, 0, 1}},
        {"full-width space in a comment", Html, "<!--\n\xE3\x80\x80\n-->\n", {0, 2, 1, 3}},
        {"script", Html, "<script>\nvar a = 1; // c\n/* d\n e */\n</script>\n", {3, 3, 0, 5}},
        {"script tag in capitals with attributes", Html, "<SCRIPT type=\"text/javascript\">// c\n</SCRIPT >\n",
         {2, 1, 0, 2}},
        {"start tag over lines", Html, "<script\n  src=\"a.js\">\n// c\n</script>\n", {3, 1, 0, 4}},
        {"quoted '>' in the start tag", Html, "<script data-x=\"a>b\">// c\n</script>\n", {2, 1, 0, 2}},
        {"no script by a longer name", Html, "<scripty>// c\n", {1, 0, 0, 1}},
        {"script ends inside a string", Html, "<script>var s = \"</script>\";\n/* x */\n", {2, 0, 0, 2}},
        {"script ends inside a comment", Html, "<script>/* a </script> <!-- b -->\n", {1, 1, 0, 1}},
        {"end tag by a longer name", Html, "<script>\n</scripts> // c\n</script>\n", {3, 1, 0, 3}},
        {"end tag before a line feed", Html, "<script>\n</script\n// c\n", {3, 0, 0, 3}},
        {"end tag cut short", Html, "<script>\nx </scr // c\n</script>\n", {3, 1, 0, 3}},
        {"bytes of an end tag cut short belong to the script", Html, "<script>\na </* c */\n</script>\n",
         {3, 1, 0, 3}},
        {"backtick string over lines", Html, "<script>\nt = `a\n// in\n`; // c\n</script>\n", {5, 1, 0, 5}},
        {"escaped quote in a script string", Html, "<script>\ns = 'a\\'b // in';\n</script>\n", {3, 0, 0, 3}},
        {"markup comment opener in a script is code", Html, "<script>\n<!-- x\n</script>\n", {3, 0, 0, 3}},
        {"script tag in a comment", Html, "<!-- <script> -->\n// x\n", {1, 1, 0, 2}},
        {"style", Html, "<style>\np { color: red; } /* c */\na::after { content: \"/*\"; }\n</style>\n",
         {4, 1, 0, 4}},
        {"no line comments in a style", Html, "<style>\n// x\n</style>\n", {3, 0, 0, 3}},
        {"style start tag over lines", Html, "<style\n>\n// x\n</style>\n", {4, 0, 0, 4}},
        {"style ends inside a comment", Html, "<style>/* a </STYLE> b\n", {1, 1, 0, 1}},
        {"cp932 0x5C in a script string", Html, "<script>s = \"\x95\x5C\"; // c\n</script>\n", {2, 1, 0, 2},
         TextEncoding::Cp932},
        {"a long line with a comment", Html, "<p>" + kLongLine + "<!-- c -->\n", {1, 1, 0, 1}},
    });
}

TEST(StandardLineCounterTest, BeginForgetsTheFileBefore)
{
    StandardLineCounter counter;
    counter.Begin(Cpp, TextEncoding::Cp932);
    // Leaves a block comment, one ended line and a CP932 lead byte pending, and Finish is not
    // called. Were the comment kept, x; would count as comment; were the line kept, the total
    // would exceed 1.
    const std::string open = "/* a\n\x95";
    counter.Feed(reinterpret_cast<const unsigned char*>(open.data()), open.size());
    counter.Begin(C, TextEncoding::Utf8);
    const std::string next = "x;\n";
    counter.Feed(reinterpret_cast<const unsigned char*>(next.data()), next.size());
    const StandardCounts counts = counter.Finish();
    EXPECT_EQ(counts.sourceLines, 1);
    EXPECT_EQ(counts.commentLines, 0);
    EXPECT_EQ(counts.totalLines, 1);
}

}  // namespace
}  // namespace ruvo
