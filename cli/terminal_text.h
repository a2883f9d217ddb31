#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// `text` made safe to print on a terminal, as `ls -b` would show it: every
// control byte (below 0x20 and 0x7F), and each byte of a C1 control
// character (U+0080 to U+009F in UTF-8), becomes a backslash and three octal
// digits, e.g. ESC "\033"; a backslash becomes "\\", so nothing reads as an
// escape that was not one. Everything else passes unchanged. A file name
// could otherwise retitle the terminal or move its cursor.
std::string TerminalSafe(std::string_view text);
// The same appended to `out`, for output built up in one buffer.
void AppendTerminalSafe(std::string& out, std::string_view text);

}  // namespace ruvo
