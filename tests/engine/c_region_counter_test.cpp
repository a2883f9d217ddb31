/*
 * Runs a table of small C texts through the region counter and compares line counts and the state
 * left at the end. Each row is first checked against a separate count made by the rule, then
 * against the counter with every available kernel. The counter gets each text once as a single
 * region and once cut after every line feed; state and counts are passed from call to call, so
 * both ways must end with the same numbers.
 */
#include "engine/c_region_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/byte_masks.h"
#include "tests/engine/count_by_rule.h"

namespace ruvo {
namespace {

using enum CState;

// The counts need not add up to total: a line with code and a comment is in both source and
// comment, and a line holding only a NUL is in none of the three. The field after is the state at
// the end of the text, such as BlockComment when a comment is still open.
struct FileCase {
    const char* name;
    std::string text;
    TextEncoding encoding;
    std::int64_t total, blank, source, comment;
    CState after;
};

// With its line feed this makes 99999 bytes, the most that still count as one line. One more
// letter pushes the line feed into a second piece, which counts as a blank line. It must stay
// above kFiles, which uses it while being built: objects in one source file are initialized from
// top to bottom.
const std::string kLongRun(99998, 'a');

// Written from the counting rules, not from either counter.
const std::vector<FileCase> kFiles = {
    {"blanks between the slashes", "a / /b\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"slashes a block apart", "x;" + std::string(70, ' ') + "/" + std::string(70, '\t') + "/c\n", TextEncoding::Utf8,
     1, 0, 1, 1, Code},
    {"division is code", "a = b / c * d;\n", TextEncoding::Utf8, 1, 0, 1, 0, Code},
    {"block comment over lines", "/* a\n * b\n */ x;\n", TextEncoding::Utf8, 3, 0, 1, 3, Code},
    {"star behind a slash closes nothing", "/*/ open\n*/\n", TextEncoding::Utf8, 2, 0, 0, 2, Code},
    {"comments opened and closed in one block", "a; /* b */ c;\n/* d\n e */\n\n// f\ng; // h\n", TextEncoding::Utf8, 6,
     1, 2, 5, Code},
    {"line comment over a block end", std::string(60, 'x') + " // " + std::string(80, 'c') + "\ny;\n",
     TextEncoding::Utf8, 2, 0, 2, 1, Code},
    {"comment closed a block later", "/* " + std::string(70, 'c') + " */ x;\n/**/\n", TextEncoding::Utf8, 2, 0, 1, 2,
     Code},
    {"closing slash opens no comment", "/*a\n*//x\n", TextEncoding::Utf8, 2, 0, 1, 2, Code},
    {"closing slash then a line comment", "/*a\n*///x\n", TextEncoding::Utf8, 2, 0, 0, 2, Code},
    {"single quote hides the end", "/* it's */ x;\ny;\n", TextEncoding::Utf8, 2, 0, 0, 2, BlockComment},
    {"quote in a comment nothing closes", "/* a\n don't\n*/ b\n", TextEncoding::Utf8, 3, 0, 1, 3, Code},
    {"single quotes closed in a comment", "/* 'a' */ x;\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"double quote inside single quotes", "/* '\"' */ x;\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"letters inside single quotes", "/* '\xE3\x81\x82' */ x;\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"nul inside single quotes", std::string("/* 'a\0' */ x;\n", 14), TextEncoding::Utf8, 1, 0, 0, 1, BlockComment},
    {"single quotes closed a block later", "/* '" + std::string(70, 'c') + "' */ x;\n", TextEncoding::Utf8, 1, 0, 1,
     1, Code},
    {"single quote hides an end a block later", "/* it's " + std::string(70, 'c') + " */ x;\n", TextEncoding::Utf8,
     1, 0, 0, 1, BlockComment},
    {"string goes on to the next line", "s = \"open\nstill\" ; // c\n", TextEncoding::Utf8, 2, 0, 2, 1, Code},
    {"character literal hides an opener", "c = '/'; // x\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"escaped quote keeps the string open", "s = \"a\\\"b // no\"; x\n", TextEncoding::Utf8, 1, 0, 1, 0, Code},
    {"quote after two backslashes stays escaped", "s = \"\\\\\" // q\n", TextEncoding::Utf8, 1, 0, 1, 0,
     StringLiteral},
    {"string's line starting with a quote", "s = \"a\n\"//c\n", TextEncoding::Utf8, 2, 0, 2, 0, StringLiteral},
    {"cp932 second byte 0x5C is no backslash", "s = \"\x95\x5C\"; // c\n", TextEncoding::Cp932, 1, 0, 1, 1, Code},
    {"blank lines", "\t  \n \n\n", TextEncoding::Utf8, 3, 3, 0, 0, Code},
    {"utf-8 full-width space", "\xE3\x80\x80\n/\xE3\x80\x80/ c\n", TextEncoding::Utf8, 2, 1, 0, 1, Code},
    {"utf-8 letters are code", "\xE3\x81\x82 = 1; /* \xE3\x81\x84 */\n", TextEncoding::Utf8, 1, 0, 1, 1, Code},
    {"cp932 full-width space", "\x81\x40\n/\x81\x40/c\n", TextEncoding::Cp932, 2, 1, 0, 1, Code},
    {"cp932 pair hides 0x81 0x40", "\x82\x81\x40/ /c\n", TextEncoding::Cp932, 1, 0, 1, 1, Code},
    {"nul cuts the line", std::string("x\0/* no\n", 8), TextEncoding::Utf8, 1, 0, 1, 0, Code},
    {"nul alone is not blank", std::string("\0\n", 2), TextEncoding::Utf8, 1, 0, 0, 0, Code},
    {"last line without line feed", "x;\n  ", TextEncoding::Utf8, 2, 0, 1, 0, Code},
    {"longest one-piece line", kLongRun + "\n", TextEncoding::Utf8, 1, 0, 1, 0, Code},
    {"line feed in a piece of its own", kLongRun + "a\n", TextEncoding::Utf8, 2, 1, 1, 0, Code},
    {"longest line after a short one", "x\n" + kLongRun + "\n", TextEncoding::Utf8, 2, 0, 2, 0, Code},
    {"too long a line after a short one", "x\n" + kLongRun + "a\n", TextEncoding::Utf8, 3, 1, 2, 0, Code},
    {"comment cut by a piece end", "//" + kLongRun + "\n", TextEncoding::Utf8, 2, 0, 1, 1, Code},
};

// Each text whole and cut into regions after every line feed.
std::vector<std::vector<std::string>> Regions(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The line feed stays with its line, so the regions joined together give the text again. When
    // it is the last byte, from becomes text.size(), where find is still allowed and returns npos.
    for (std::size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1) {
        lines.push_back(text.substr(from, lf + 1 - from));
    }
    // Only a tail without a line feed is left here: "x;\n  " gives "x;\n" and "  ". A text that
    // ends in a line feed adds no empty region.
    if (from < text.size()) lines.push_back(text.substr(from));
    return {{text}, lines};
}

TEST(CRegionCounterTest, CountsEveryFileOfTheTableAsTheRuleDoes)
{
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        CState ruled = Code;
        const FileCounts expected = test::CountByRule(c.text, c.encoding, ruled);
        // Checking the row against the rule first tells a wrong row apart from a wrong counter.
        EXPECT_EQ(expected.totalLines, c.total);
        EXPECT_EQ(expected.blankLines, c.blank);
        EXPECT_EQ(expected.sourceLines, c.source);
        EXPECT_EQ(expected.commentLines, c.comment);
        EXPECT_EQ(ruled, c.after);
        for (MaskKernel kernel : AvailableMaskKernels()) {
            // One counter serves both ways of cutting the text, while state and counts start anew
            // for each. A result that depended on something left inside the counter would
            // therefore show up as a difference.
            CRegionCounter counter(kernel);
            for (const std::vector<std::string>& regions : Regions(c.text)) {
                SCOPED_TRACE(regions.size());
                FileCounts counts;
                CState state = Code;
                for (const std::string& region : regions) {
                    counter.Count(reinterpret_cast<const unsigned char*>(region.data()), region.size(), c.encoding,
                                  state, counts);
                }
                EXPECT_EQ(counts.totalLines, c.total);
                EXPECT_EQ(counts.blankLines, c.blank);
                EXPECT_EQ(counts.sourceLines, c.source);
                EXPECT_EQ(counts.commentLines, c.comment);
                EXPECT_EQ(state, c.after);
            }
        }
    }
}

}  // namespace
}  // namespace ruvo
