#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace ruvo {

// `path`, with U+FFFD for each byte that is not UTF-8, and then, when there
// is such a byte, its exact bytes as lower-case hex in `pathBytes`.
void PutPath(nlohmann::ordered_json& object, std::string_view path);

}  // namespace ruvo
