#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

TEST(TerminalSafe, ControlBytesBecomeOctalEscapesAndTheRestStays)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain/a.c", "plain/a.c"},
        {"表示.c", "表示.c"},
        {"esc\x1b]0;pwned\x07.c", "esc\\033]0;pwned\\007.c"},
        {std::string("nul\0.c", 6), "nul\\000.c"},
        {"tab\there\nnext\r", "tab\\011here\\012next\\015"},
        {"del\x7f", "del\\177"},
        {"\x1f ~", "\\037 ~"},
        // A literal backslash cannot pass for an escape.
        {"a\\033b", "a\\\\033b"},
        // CSI as a UTF-8 C1 character; U+00A0 and up are printable.
        {"c1\xC2\x9B" "2J", "c1\\302\\2332J"},
        {"\xC2\x80\xC2\xA0", "\\302\\200\xC2\xA0"},
        // Bytes that are no UTF-8 (a CP932 name) are left to the terminal,
        // but for 0x80 to 0x9F: alone, each is a C1 control in an 8-bit
        // locale, and 0x9B is CSI there.
        {"\x95\x5C\xC2", "\\225\\\\\xC2"},
        {"\x9b" "2J", "\\233" "2J"},
        {"\xA0\xFF\xE3\x81", "\xA0\xFF\xE3\\201"},
        // ... and inside a valid character they are only its later bytes.
        {"\xE3\x81\x82\xF0\x9F\x98\x80", "\xE3\x81\x82\xF0\x9F\x98\x80"},
        {"\xE0\x80\x9B", "\xE0\\200\\233"},
        // Long names are taken eight bytes at a time: an escape anywhere in
        // or after such a stretch is still found.
        {"/usr/include/linux/a.h", "/usr/include/linux/a.h"},
        {"01234567\x1b" "89abcdef", "01234567\\033" "89abcdef"},
        {"0123456789abcde\x7f", "0123456789abcde\\177"},
        {"0123456789abcdef\\", "0123456789abcdef\\\\"},
        {"012\x01" "4567" "89ab\x1f" "def", "012\\001" "4567" "89ab\\037" "def"},
        {" !~} !~} !~}", " !~} !~} !~}"},
        {"abcdefgh\xC2\x9B" "ijklmnop", "abcdefgh\\302\\233" "ijklmnop"},
        {"abcdefgh表示ijklmnop\x1b", "abcdefgh表示ijklmnop\\033"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}

TEST(TerminalSafe, AppendingKeepsWhatWasThere)
{
    std::string out = "name: ";
    AppendTerminalSafe(out, "a\x1b.c");
    AppendTerminalSafe(out, "");
    EXPECT_EQ(out, "name: a\\033.c");
}

}  // namespace
}  // namespace ruvo
