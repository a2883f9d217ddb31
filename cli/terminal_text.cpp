#include "cli/terminal_text.h"

namespace ruvo {

namespace {

void AppendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// Bytes that are never escaped nor start an escape.
bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte != 0x7F && byte != '\\' && byte != 0xC2; }

}  // namespace

std::string TerminalSafe(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F) {
            AppendOctal(out, byte);
        } else if (c1) {
            AppendOctal(out, byte);
            AppendOctal(out, static_cast<unsigned char>(text[++i]));
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            // Most of a name is plain: take it in one piece.
            std::size_t end = i + 1;
            while (end < text.size() && IsPlain(static_cast<unsigned char>(text[end]))) ++end;
            out.append(text, i, end - i);
            i = end - 1;
        }
    }
    return out;
}

}  // namespace ruvo
