#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// `text` made safe to print on a terminal, as `ls -b` would show it: every
// control byte (below 0x20 and 0x7F), each byte of a C1 control character
// (U+0080 to U+009F in UTF-8), and each byte from 0x80 to 0x9F that is not
// part of a valid UTF-8 character (a C1 control in an 8-bit locale) becomes
// a backslash and three octal digits, e.g. ESC "\033"; a backslash becomes
// "\\", so nothing reads as an escape that was not one. Everything else
// passes unchanged. A file name could otherwise retitle the terminal or move
// its cursor.
std::string TerminalSafe(std::string_view text);
// The same appended to `out`, for output built up in one buffer.
void AppendTerminalSafe(std::string& out, std::string_view text);
// A line of source text appended to `out` as safe, but with its tabs and
// backslashes as they are: code reads as it was written, and no terminal
// takes either for a command.
void AppendTerminalSafeSource(std::string& out, std::string_view text);

}  // namespace ruvo
