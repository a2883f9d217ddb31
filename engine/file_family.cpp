#include "engine/file_family.h"

#include <algorithm>

#include "platform/path_parts.h"

namespace ruvo {

namespace {

char LowerAsciiByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Asked of every entry of a search: compared in place, no lower-cased copy.
bool EqualsLowered(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return LowerAsciiByte(a) == b; });
}

}  // namespace

const CountedExtension* CountedExtensionOf(std::string_view path, CountingRules rules)
{
    const std::string_view extension = SplitPath(path).extension;
    for (const CountedExtension& counted : kCountedExtensions) {
        if ((counted.compatible || rules == CountingRules::Standard) && EqualsLowered(extension, counted.extension)) {
            return &counted;
        }
    }
    return nullptr;
}

FileFamily FamilyOfPath(std::string_view path, CountingRules rules)
{
    const CountedExtension* counted = CountedExtensionOf(path, rules);
    return counted ? counted->family : FileFamily::NotCounted;
}

}  // namespace ruvo
