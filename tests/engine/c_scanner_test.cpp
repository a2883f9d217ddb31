#include "engine/c_scanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/c_region_counter.h"
#include "tests/engine/recording_output.h"

namespace ruvo {
namespace {

using enum CState;

struct CLineCase {
    const char* line;
    const char* source;
    const char* comment;
    CState after;
    bool nextLine;  // continues the file of the row above
};

// Each line is scanned as prepared (blanks removed); a row marked nextLine
// starts in the state the row above left.
const std::vector<CLineCase> kCLines = {
    {"inti=0;//count", "inti=0;", "//count", Code, false},
    {"/*header*/", "", "/*header*/", Code, false},
    {"x=1;/*a", "x=1;", "/*a", BlockComment, false},
    {"b*/y=2;", "y=2;", "b*/", Code, true},
    {"s=\"/*not*/\";", "s=\"/*not*/\";", "", Code, false},
    {"c='\"';//q", "c='\"';", "//q", Code, false},
    {"a=b/c;", "a=b/c;", "", Code, false},
    {"/**/", "", "/**/", Code, false},
    {"/*/x*/", "", "/*/x*/", Code, false},
    {"/*a*/b=1;//c", "b=1;", "/*a*///c", Code, false},
    {"/*it's*/", "", "/*it's*/", BlockComment, false},
    {"x=1;", "", "x=1;", BlockComment, true},
    {"*/", "", "*/", Code, true},
    {"/*\"a", "", "/*\"a", BlockComment, false},
    {"b*/x;", "x;", "b*/", Code, true},
    {"p=\"a\\\"b\";", "p=\"a\\\"b\";", "", Code, false},
    {"p=\"a\\\"\";x=1;", "p=\"a\\\"\";x=1;", "", Code, false},
    {"/*\"x*/\"", "", "/*\"x*/\"", Code, false},
    {"y;", "y;", "", Code, true},
    {"s=\"\\\\\"", "s=\"\\\\\"", "", StringLiteral, false},
    {"x;", "x;", "", StringLiteral, true},
    {"c='x", "c='x", "", Code, false},
    {"//a\"b", "", "//a\"b", Code, false},
    {"c='\\'';//x", "c='\\'';//x", "", Code, false},
    // A comment that goes on opens with its state carried over: "*/" at the
    // very start closes it, there being no slash behind the star.
    {"/*a", "", "/*a", BlockComment, false},
    {"*/x", "x", "*/", Code, true},
    {"\"\"x", "\"\"x", "", Code, false},
    {"''x", "''x", "", Code, false},
};

TEST(CScannerTest, SplitsEveryLineOfTheTable)
{
    auto line = std::make_unique<PreparedLine>();
    CState state = Code;
    for (const CLineCase& c : kCLines) {
        SCOPED_TRACE(c.line);
        if (!c.nextLine) state = Code;
        test::RecordingOutput out;
        test::Prepare(c.line, *line);
        ScanCLine(*line, state, out);
        EXPECT_EQ(out.source, c.source);
        EXPECT_EQ(out.comment, c.comment);
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(out.lineEnds, 1);
    }
}

// The same rows as raw lines, counted from the byte masks: blanks between
// the bytes, and enough of them to cross a 64-byte block, change nothing.
TEST(CScannerTest, MaskCounterGivesEveryRowOfTheTableTheSameSides)
{
    const auto spread = [](const std::string& line, const std::string& gap) {
        std::string raw;
        for (char b : line) raw += gap + b;
        return raw + gap;
    };
    const std::vector<std::string> gaps = {"", " ", "\t ", std::string(70, ' '), std::string(61, '\t')};
    for (MaskKernel kernel : AvailableMaskKernels()) {
        CRegionCounter counter(kernel);
        for (const std::string& gap : gaps) {
            CState state = Code;
            for (const CLineCase& c : kCLines) {
                SCOPED_TRACE(std::string(c.line) + " / gap of " + std::to_string(gap.size()));
                if (!c.nextLine) state = Code;
                const std::string raw = spread(c.line, gap) + "\n";
                FileCounts counts;
                counter.Count(reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), TextEncoding::Utf8,
                              state, counts);
                EXPECT_EQ(counts.totalLines, 1);
                EXPECT_EQ(counts.sourceLines, c.source[0] != '\0');
                EXPECT_EQ(counts.commentLines, c.comment[0] != '\0');
                EXPECT_EQ(state, c.after);
            }
        }
    }
}

TEST(CScannerTest, EmptyPreparedLineWritesOnlyTheLineEndsAndKeepsTheState)
{
    auto line = std::make_unique<PreparedLine>();
    test::Prepare("", *line);
    for (CState state : {Code, BlockComment, StringLiteral}) {
        test::RecordingOutput out;
        CState scanned = state;
        ScanCLine(*line, scanned, out);
        EXPECT_EQ(out.source, "");
        EXPECT_EQ(out.comment, "");
        EXPECT_EQ(out.lineEnds, 1);
        EXPECT_EQ(scanned, state);
    }
}

struct Cp932Case {
    const char* name;
    std::string raw;
    std::string source;
    std::string comment;
    CState after;
};

// In a CP932 file the second byte of a two-byte character may be 0x5C; it is
// part of the character, never a backslash.
TEST(CScannerTest, Cp932SecondByteIsNoBackslash)
{
    const std::vector<Cp932Case> cases = {
        {"string closes after 表", "s=\"\x95\x5C\";//c", "s=\"\x95\x5C\";", "//c", Code},
        {"string of ソ then escaped quote stays open", "s=\"\x83\x5C\\\"", "s=\"\x83\x5C\\\"", "", StringLiteral},
        // 0x88 has no partner in 0x88 0x20: the 0x5C after the dropped space
        // is a real backslash and escapes the quote.
        {"lone lead byte before a space", "s=\"\x88 \\\"", "s=\"\x88\\\"", "", StringLiteral},
    };
    auto line = std::make_unique<PreparedLine>();
    for (const Cp932Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingOutput out;
        CState state = Code;
        test::Prepare(c.raw, *line, {TextEncoding::Cp932, false});
        ScanCLine(*line, state, out);
        EXPECT_EQ(out.source, c.source);
        EXPECT_EQ(out.comment, c.comment);
        EXPECT_EQ(state, c.after);
    }
}

TEST(CScannerTest, Utf8FileKeepsEveryBackslash)
{
    // The same bytes read as UTF-8 pair nothing: 0x5C escapes the quote.
    auto line = std::make_unique<PreparedLine>();
    test::RecordingOutput out;
    CState state = Code;
    test::Prepare("s=\"\x95\x5C\";//c", *line, {TextEncoding::Utf8, false});
    ScanCLine(*line, state, out);
    EXPECT_EQ(out.comment, "");
    EXPECT_EQ(state, StringLiteral);
}

}  // namespace
}  // namespace ruvo
