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
        // Bytes that are no UTF-8 (a CP932 name) are left to the terminal.
        {"\x95\x5C\xC2", "\x95\\\\\xC2"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace ruvo
