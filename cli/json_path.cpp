/*
 * Puts a path into a JSON object under "path", and adds its bytes as lower-case hex under
 * "pathBytes" when they are not valid UTF-8, since JSON text cannot carry such bytes.
 */
#include "cli/json_path.h"

#include <string_view>

namespace ruvo {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // C0 and C1 could only start overlong forms and F5 up only code points above U+10FFFF, so
        // they get length 0, as does a stray continuation byte.
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                              : b >= 0xF0 && b <= 0xF4   ? 4
                                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

std::string HexOf(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

}  // namespace

void PutPath(nlohmann::ordered_json& object, const std::string& path)
{
    object["path"] = path;
    if (!IsValidUtf8(path)) object["pathBytes"] = HexOf(path);
}

}  // namespace ruvo
