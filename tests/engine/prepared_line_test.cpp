/*
 * Feeds raw lines to PrepareLine and checks the blank flag it returns, the bytes left once blanks
 * are removed, the backslash marks and the lower-casing. The encoding option decides which byte
 * pairs count as one character, so the same bytes can give different results under UTF-8 and
 * CP932. The tests read only the first `length` bytes of a PreparedLine, plus the line end after
 * them.
 */
#include "engine/prepared_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ruvo {
namespace {

struct PrepareCase {
    const char* name;
    std::string raw;  // one piece as read, line end included where it has one
    TextEncoding encoding;
    // Not the same as an empty `prepared`: a piece without a line end, or one starting with NUL,
    // prepares to nothing yet is not blank.
    bool blank;
    std::string prepared;
};

TEST(PreparedLineTest, RemovesBlanksAndStopsAtNul)
{
    const std::vector<PrepareCase> cases = {
        {"spaces and tabs", " a\tb = 1 ;\n", TextEncoding::Utf8, false, "ab=1;"},
        {"blank", " \t \n", TextEncoding::Utf8, true, ""},
        {"empty line", "\n", TextEncoding::Utf8, true, ""},
        {"blanks without a line end are not blank", "  \t", TextEncoding::Utf8, false, ""},
        {"NUL first", std::string("\0x\n", 3), TextEncoding::Utf8, false, ""},
        {"bytes after NUL ignored", std::string(" a\0b\n", 5), TextEncoding::Utf8, false, "a"},
        {"lone CR is a byte", "\r\n", TextEncoding::Utf8, false, "\r"},
        {"UTF-8 full-width space", "\xE3\x80\x80 \xE3\x80\x80\n", TextEncoding::Utf8, true, ""},
        {"UTF-8 ideograph kept", "\xE3\x80\x81x\n", TextEncoding::Utf8, false, "\xE3\x80\x81x"},
        {"CP932 full-width space", "\x81\x40\t\x81\x40\n", TextEncoding::Cp932, true, ""},
        {"CP932 full-width space bytes in UTF-8 file", "\x81\x40\n", TextEncoding::Utf8, false, "\x81\x40"},
        // 0x81 0x81 is one character; the 0x40 after it starts the next.
        {"0x81 0x40 across characters", "\x81\x81\x40\n", TextEncoding::Cp932, false, "\x81\x81\x40"},
        {"lead byte without partner keeps the space out", "\x88 \\\n", TextEncoding::Cp932, false, "\x88\\"},
    };
    auto line = std::make_unique<PreparedLine>();
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool blank = PrepareLine(reinterpret_cast<const unsigned char*>(c.raw.data()), c.raw.size(),
                                       {c.encoding, false}, *line);
        EXPECT_EQ(blank, c.blank);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(line->bytes.data()), line->length), c.prepared);
        // The LF sits just past `length`, so the buffer needs room for one byte more than the
        // length counts.
        EXPECT_EQ(line->bytes[line->length], '\n');
    }
}

TEST(PreparedLineTest, MarksSecondBytesOfTheRawLine)
{
    // ソ (0x83 0x5C), space, backslash, 0x88 alone, space, 0x5C.
    const std::string raw = "\x83\x5C \\\x88 \x5C\n";
    auto line = std::make_unique<PreparedLine>();
    PrepareLine(reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), {TextEncoding::Cp932, false}, *line);
    ASSERT_EQ(line->length, 5u);
    // The prepared bytes are 83 5C 5C 88 5C. Position 1 is the second half of ソ, so it is no
    // backslash; position 4 is one, although 0x88 now stands right before it, because a space
    // parted them in the raw line.
    const std::vector<bool> backslash = {false, false, true, false, true};
    for (std::size_t p = 0; p < line->length; ++p) EXPECT_EQ(line->IsBackslash(p), backslash[p]) << p;
}

TEST(PreparedLineTest, LowerCasesAsciiLettersOnly)
{
    // 0xC3 0x89 is É, whose lower case would be 0xC3 0xA9; it has to come out unchanged.
    const std::string raw = "<SCRIPT Src=\"A\xC3\x89\">\n";
    auto line = std::make_unique<PreparedLine>();
    PrepareLine(reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), {TextEncoding::Utf8, true}, *line);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line->bytes.data()), line->length),
              "<scriptsrc=\"a\xC3\x89\">");
}

}  // namespace
}  // namespace ruvo
