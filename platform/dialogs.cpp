/*
 * Turns a filter list such as "Text|*.txt;*.md" into pairs of a name and its patterns, splitting
 * on '|' first and then each second field on ';'.
 */
#include "platform/dialogs.h"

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
    // An empty name ends the list, as a trailing "||" gives; a last name without patterns is
    // dropped.
    for (std::size_t i = 0; i + 1 < fields.size() && !fields[i].empty(); i += 2) {
        filters.push_back({fields[i], Split(fields[i + 1], ';')});
    }
    return filters;
}

}  // namespace ruvo
