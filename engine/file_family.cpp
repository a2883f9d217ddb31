#include "engine/file_family.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ruvo {

namespace {

// Extensions as numbers, one byte each from the dot on: what each entry of
// the search and each counted file is matched by, with no copy made.
constexpr std::size_t kLongestExtension = 8;

constexpr std::uint64_t Key(std::string_view extension)
{
    std::uint64_t key = 0;
    for (char c : extension) {
        key = key << 8 | static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

constexpr bool AllFit()
{
    for (const CountedExtension& counted : kCountedExtensions) {
        if (counted.extension.size() > kLongestExtension || counted.extension.empty()) return false;
    }
    return true;
}
static_assert(AllFit(), "a counted extension must fit its key");

constexpr auto kKeys = [] {
    std::array<std::uint64_t, kCountedExtensions.size()> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = Key(kCountedExtensions[k].extension);
    return keys;
}();

}  // namespace

FileFamily FamilyOfPath(std::string_view path)
{
    // Only as far back from the end as a counted extension may reach, the
    // key made on the way.
    const std::size_t stop = path.size() > kLongestExtension ? path.size() - kLongestExtension : 0;
    std::uint64_t key = 0;
    for (std::size_t k = path.size(); k > stop;) {
        const char c = path[--k];
        if (c == '/') break;
        key |= std::uint64_t{static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)}
               << (8 * (path.size() - 1 - k));
        if (c != '.') continue;
        for (std::size_t e = 0; e < kKeys.size(); ++e) {
            if (key == kKeys[e]) return kCountedExtensions[e].family;
        }
        break;
    }
    return FileFamily::NotCounted;
}

}  // namespace ruvo
