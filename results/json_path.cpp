/*
 * Stores a path in a JSON object so that its exact bytes can be recovered even when they are not
 * UTF-8.
 */
#include "results/json_path.h"

#include <string_view>

#include "engine/utf8_validator.h"

namespace ruvo {

namespace {

std::string HexOf(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would give a bad index. Byte 0xE3 becomes
        // "e3".
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

}  // namespace

void PutPath(nlohmann::ordered_json& object, std::string_view path)
{
    // Bad bytes go in unchanged; U+FFFD replaces them only when the object is dumped with the
    // `replace` handler.
    object["path"] = path;
    if (!IsUtf8(path)) object["pathBytes"] = HexOf(path);
}

}  // namespace ruvo
