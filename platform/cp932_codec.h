#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

// UTF-8 text as CP932 bytes. nullopt when the input is not valid UTF-8 or
// holds a character CP932 cannot carry exactly: characters iconv folds onto
// another one (U+00A5 onto '\', U+301C onto U+FF5E, ...) count as not
// carried, so the bytes always decode back to the same text.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// CP932 bytes as UTF-8 text; nullopt for bytes that are not CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

}  // namespace ruvo
