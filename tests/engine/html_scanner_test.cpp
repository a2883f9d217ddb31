/*
 * Feeds single lines to ScanHtmlLine and checks how it splits them into source and comment. A raw
 * line goes through test::Prepare into a PreparedLine, the scanner writes its parts to a
 * RecordingOutput, and two states, one for the page and one for its scripts, are updated in place.
 * Since these states carry open comments, quotes and scripts over to the following line, the order
 * of the table's rows matters.
 */
#include "engine/html_scanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/recording_output.h"

namespace ruvo {
namespace {

using enum HtmlState;

// Expected texts are in small letters with the blanks gone, as the prepared line gives them: "He
// said" comes out as "hesaid".
struct HtmlLineCase {
    const char* line;  // as in the file: blanks and capitals still there
    const char* source;
    const char* comment;
    HtmlState after;
    CState scriptAfter;
    // True if the row goes on from the states the row above left; such a row cannot be moved or
    // tested alone.
    bool nextLine;
};

const std::vector<HtmlLineCase> kHtmlLines = {
    {"<html>", "<html>", "", Text, CState::Code, false},
    {"<!--comment-->", "", "<!--comment-->", Text, CState::Code, false},
    {"<p>text<!--note-->more</p>", "<p>textmore</p>", "<!--note-->", Text, CState::Code, false},
    {"<!--a", "", "<!--a", MarkupComment, CState::Code, false},
    {"b-->c", "c", "b-->", Text, CState::Code, true},
    {"<!---->", "", "<!---->", Text, CState::Code, false},
    {"<!-->x", "x", "<!-->", Text, CState::Code, false},
    {"<COMMENT>hidden</COMMENT>x", "x", "<comment>hidden</comment>", Text, CState::Code, false},
    {"<comment>a", "", "<comment>a", CommentElement, CState::Code, false},
    {"b</comment>", "", "b</comment>", Text, CState::Code, true},
    {"<a href=\"a<!--b\">x", "<ahref=\"a<!--b\">x", "", Text, CState::Code, false},
    {"<!--said \"x-->", "", "<!--said\"x-->", MarkupComment, CState::Code, false},
    {"y-->z", "z", "y-->", Text, CState::Code, true},
    {"<!--a\"b\"-->c", "c", "<!--a\"b\"-->", Text, CState::Code, false},
    {"<SCRIPT>", "<script>", "", Script, CState::Code, false},
    {"var a=1; //c", "vara=1;", "//c", Script, CState::Code, true},
    {"/*x", "", "/*x", Script, CState::BlockComment, true},
    {"y*/ b=2;", "b=2;", "y*/", Script, CState::Code, true},
    {"s=\"<!--\";", "s=\"<!--\";", "", Script, CState::Code, true},
    {"</script>", "</script>", "", Text, CState::Code, true},
    {"<script>x=1;</script><p>", "<script>x=1;</script><p>", "", Text, CState::Code, false},
    {"<script>/*a</script>", "<script></script>", "/*a", Text, CState::BlockComment, false},
    {"<p>", "<p>", "", Text, CState::BlockComment, true},
    {"<script>", "", "<script>", Script, CState::BlockComment, true},
    {"b*/c=1;", "c=1;", "b*/", Script, CState::Code, true},
    // Only the seven bytes "<script" are compared; "<comment x>" is no element.
    {"<scripts>", "<scripts>", "", Script, CState::Code, false},
    {"<comment x><!--y-->", "<commentx>", "<!--y-->", Text, CState::Code, false},
    // A quote in the text hides comments until the next quote, lines later.
    {"He said \"yes", "hesaid\"yes", "", QuotedText, CState::Code, false},
    {"<!--no-->\"", "<!--no-->\"", "", Text, CState::Code, true},
};

// The page's state and its script's state are of different types, so a
// call that swaps them does not compile.
template <class PageState, class ScriptState>
concept ScansHtmlWith = requires(const PreparedLine& line, PageState& page, ScriptState& script,
                                 test::RecordingOutput& out) { ScanHtmlLine(line, page, script, out); };
// Guards the assertion after it: if the call were ill-formed for some other reason, the swapped
// form would be rejected too and prove nothing.
static_assert(ScansHtmlWith<HtmlState, CState>);
static_assert(!ScansHtmlWith<CState, HtmlState>);

TEST(HtmlScannerTest, SplitsEveryLineOfTheTable)
{
    auto line = std::make_unique<PreparedLine>();
    HtmlState state = Text;
    CState scriptState = CState::Code;
    for (const HtmlLineCase& c : kHtmlLines) {
        SCOPED_TRACE(c.line);
        // A row that starts afresh resets both states, or an unclosed comment from the row above
        // would leak into it.
        if (!c.nextLine) state = Text, scriptState = CState::Code;
        test::RecordingOutput out;
        test::Prepare(c.line, *line, {TextEncoding::Utf8, true});
        ScanHtmlLine(*line, state, scriptState, out);
        EXPECT_EQ(out.source, c.source);
        EXPECT_EQ(out.comment, c.comment);
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(scriptState, c.scriptAfter);
        EXPECT_EQ(out.lineEnds, 1);
    }
}

TEST(HtmlScannerTest, ScriptStringInCp932KeepsSecondByteApart)
{
    // 表 ends in 0x5C; inside a script the string still closes behind it.
    auto line = std::make_unique<PreparedLine>();
    test::RecordingOutput out;
    HtmlState state = Script;
    CState scriptState = CState::Code;
    // 0x95 0x5C is one character in CP932. Read byte by byte, 0x5C is a backslash that would
    // escape the closing quote and pull //c into the string, leaving the comment empty.
    test::Prepare("s=\"\x95\x5C\";//c", *line, {TextEncoding::Cp932, true});
    ScanHtmlLine(*line, state, scriptState, out);
    EXPECT_EQ(out.comment, "//c");
    EXPECT_EQ(scriptState, CState::Code);
}

}  // namespace
}  // namespace ruvo
