#include "app/hand_over_message.h"

#include <charconv>
#include <climits>

namespace ruvo {

namespace {

// The count lets a message cut short by a copy that died be told from a
// whole one.
constexpr std::string_view kHeader = "ruvo-open 1 ";
// Not an absolute path, so that a copy that knows no comparison refuses
// the message instead of taking part of it.
constexpr std::string_view kCompareMark = "--compare";

// The next NUL-ended entry of `message`, taken off it; nullopt when none
// ends there.
std::optional<std::string_view> TakeEntry(std::string_view& message)
{
    const std::size_t end = message.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entry = message.substr(0, end);
    message.remove_prefix(end + 1);
    return entry;
}

std::optional<std::string> TakePath(std::string_view& message)
{
    const std::optional<std::string_view> path = TakeEntry(message);
    if (!path || !path->starts_with('/') || path->size() >= PATH_MAX) return std::nullopt;
    return std::string(*path);
}

}  // namespace

std::string EncodeHandOver(const std::vector<std::string>& paths, const std::optional<ComparedRoots>& compare)
{
    std::string message(kHeader);
    (message += std::to_string(paths.size())) += '\n';
    for (const std::string& path : paths) (message += path) += '\0';
    if (compare) {
        for (const std::string_view entry : {kCompareMark, std::string_view(compare->oldRoot), std::string_view(compare->newRoot)}) {
            (message += entry) += '\0';
        }
    }
    return message;
}

std::optional<HandOver> DecodeHandOver(std::string_view message)
{
    if (message.size() > kMaxHandOverBytes || !message.starts_with(kHeader)) return std::nullopt;
    message.remove_prefix(kHeader.size());
    std::size_t count = 0;
    const auto [countEnd, error] = std::from_chars(message.data(), message.data() + message.size(), count);
    if (error != std::errc() || countEnd == message.data() + message.size() || *countEnd != '\n') return std::nullopt;
    message.remove_prefix(countEnd + 1 - message.data());
    HandOver handOver;
    for (std::size_t k = 0; k < count; ++k) {
        std::optional<std::string> path = TakePath(message);
        if (!path) return std::nullopt;
        handOver.paths.push_back(std::move(*path));
    }
    if (message.empty()) return handOver;
    if (TakeEntry(message) != kCompareMark) return std::nullopt;
    std::optional<std::string> oldRoot = TakePath(message);
    std::optional<std::string> newRoot = TakePath(message);
    if (!oldRoot || !newRoot || !message.empty()) return std::nullopt;
    handOver.compare = ComparedRoots{std::move(*oldRoot), std::move(*newRoot)};
    return handOver;
}

}  // namespace ruvo
