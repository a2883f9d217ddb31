#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// What a second start of the program sends the running one: the paths it
// was given. The running copy takes nothing else from it.

// More than the system lets a command line hold (ARG_MAX is 2 MiB).
inline constexpr std::size_t kMaxHandOverBytes = 4 * 1024 * 1024;

std::string EncodeHandOver(const std::vector<std::string>& paths);

// The paths of a whole message; nullopt unless every entry is an absolute
// path the system could open and the message is no larger than the limit.
std::optional<std::vector<std::string>> DecodeHandOver(std::string_view message);

}  // namespace ruvo
