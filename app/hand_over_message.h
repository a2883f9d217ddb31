#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/diff_reports.h"

namespace ruvo {

// What a second start of the program sends the running one: the paths it
// was given, and the two it is to compare. The running copy takes nothing
// else from it.
struct HandOver {
    std::vector<std::string> paths;
    std::optional<ComparedRoots> compare;
};

// More than the system lets a command line hold (ARG_MAX is 2 MiB).
inline constexpr std::size_t kMaxHandOverBytes = 4 * 1024 * 1024;

// Without a comparison, the message of every earlier version; a comparison
// follows the paths, where an earlier version refuses the whole message.
std::string EncodeHandOver(const std::vector<std::string>& paths,
                           const std::optional<ComparedRoots>& compare = std::nullopt);

// What a whole message asks; nullopt unless every entry is an absolute
// path the system could open and the message is no larger than the limit.
std::optional<HandOver> DecodeHandOver(std::string_view message);

}  // namespace ruvo
