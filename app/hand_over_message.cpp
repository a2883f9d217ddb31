#include "app/hand_over_message.h"

#include <charconv>
#include <climits>

namespace ruvo {

namespace {

// The count lets a message cut short by a copy that died be told from a
// whole one.
constexpr std::string_view kHeader = "ruvo-open 1 ";

}  // namespace

std::string EncodeHandOver(const std::vector<std::string>& paths)
{
    std::string message(kHeader);
    (message += std::to_string(paths.size())) += '\n';
    for (const std::string& path : paths) (message += path) += '\0';
    return message;
}

std::optional<std::vector<std::string>> DecodeHandOver(std::string_view message)
{
    if (message.size() > kMaxHandOverBytes || !message.starts_with(kHeader)) return std::nullopt;
    message.remove_prefix(kHeader.size());
    std::size_t count = 0;
    const auto [countEnd, error] = std::from_chars(message.data(), message.data() + message.size(), count);
    if (error != std::errc() || countEnd == message.data() + message.size() || *countEnd != '\n') return std::nullopt;
    message.remove_prefix(countEnd + 1 - message.data());
    std::vector<std::string> paths;
    while (!message.empty()) {
        const std::size_t end = message.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view path = message.substr(0, end);
        if (!path.starts_with('/') || path.size() >= PATH_MAX) return std::nullopt;
        paths.emplace_back(path);
        message.remove_prefix(end + 1);
    }
    if (paths.size() != count) return std::nullopt;
    return paths;
}

}  // namespace ruvo
