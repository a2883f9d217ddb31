/*
 * Takes apart two kinds of text for the file dialogs: the program's own type lists, and the
 * patterns a user types. Both are read in one pass from left to right and the pieces copied out,
 * so the results do not depend on the text given staying alive.
 */
#include "commands/dialogs.h"

namespace ruvo {

namespace {

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilter> ParseFilterList(std::string_view list)
{
    std::vector<FileFilter> filters;
    const std::vector<std::string> fields = Split(list, '|');
    // Fields go in pairs and an empty description ends the list: "C|*.c;*.h||" splits into "C",
    // "*.c;*.h" and two empty fields, and gives one filter with two patterns.
    for (std::size_t i = 0; i + 1 < fields.size() && !fields[i].empty(); i += 2) {
        filters.push_back({fields[i], Split(fields[i + 1], ';')});
    }
    return filters;
}

std::optional<std::vector<std::string>> TypedPatterns(std::string_view typed)
{
    // Quotes too: Qt's dialog writes a choice of several files as "a.c" "b.c".
    constexpr std::string_view kSeparators = "; \t\"";
    std::vector<std::string> patterns;
    bool wildcard = false;
    std::size_t start = typed.find_first_not_of(kSeparators);
    while (start != std::string_view::npos) {
        const std::size_t end = typed.find_first_of(kSeparators, start);
        const std::string_view pattern = typed.substr(start, end - start);
        wildcard = wildcard || pattern.find_first_of("*?") != std::string_view::npos;
        // Windows matches names without a dot by "*.*" as well.
        patterns.emplace_back(pattern == "*.*" ? std::string_view("*") : pattern);
        // After the last pattern `end` is npos, and a search from there finds nothing, which ends
        // the loop.
        start = typed.find_first_not_of(kSeparators, end);
    }
    if (!wildcard) return std::nullopt;
    return patterns;
}

}  // namespace ruvo
