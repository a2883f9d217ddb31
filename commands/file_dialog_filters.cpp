/*
 * Builds the type list of the file dialog for the rules in force. The fixed lists are parsed
 * first; a combined entry collects patterns from the counted extensions and, under the standard
 * rules, from the language table and the user's mapping as well. It is filled along the way and
 * goes in ahead of the rest at the end.
 */
#include "commands/file_dialog_filters.h"

#include <algorithm>
#include <string>

#include "commands/selection_controller.h"
#include "engine/count_as.h"
#include "engine/file_family.h"
#include "engine/language_table.h"

namespace ruvo {

namespace {

// One language's filter, written as the original lists are: "name(patterns)".
FileFilter LanguageFilter(const TableLanguage& language)
{
    FileFilter filter{language.name, {}};
    for (const std::string& extension : language.extensions) filter.patterns.push_back("*" + extension);
    for (const std::string& name : language.fileNames) filter.patterns.push_back(name);
    std::string shown;
    // Puts ';' between the patterns and none before the first: "*.c" and "*.h" show as "*.c;*.h".
    for (const std::string& pattern : filter.patterns) (shown += shown.empty() ? "" : ";") += pattern;
    filter.description += "(" + shown + ")";
    return filter;
}

// The same pattern can come from the counted extensions, the table and the mapping; the first one
// keeps its place.
void AddOnce(std::vector<std::string>& patterns, std::string pattern)
{
    if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) patterns.push_back(std::move(pattern));
}

}  // namespace

std::vector<FileFilter> FileDialogFilters(CountingRules rules)
{
    std::vector<FileFilter> sources = ParseFilterList(SourceFilters(rules));
    FileFilter all{std::string(kAllCountedFilesFilter), {}};
    for (const CountedExtension& counted : kCountedExtensions) {
        if (counted.compatible || rules == CountingRules::Standard) AddOnce(all.patterns, "*" + std::string(counted.extension));
    }
    std::vector<FileFilter> filters;
    if (rules == CountingRules::Standard) {
        // The text files stay last, as in the original's lists.
        const FileFilter text = std::move(sources.back());
        // The last parsed entry is set aside while the languages are appended, so the standard
        // list must not be empty and must end with the text files.
        sources.pop_back();
        for (const TableLanguage& language : TableLanguages()) {
            FileFilter filter = LanguageFilter(language);
            for (const std::string& pattern : filter.patterns) AddOnce(all.patterns, pattern);
            sources.push_back(std::move(filter));
        }
        sources.push_back(text);
        if (const CountAsMap* countAs = CountAsInUse()) {
            for (std::string& pattern : countAs->Patterns()) AddOnce(all.patterns, std::move(pattern));
        }
    }
    filters.push_back(std::move(all));
    filters.insert(filters.end(), sources.begin(), sources.end());
    return filters;
}

}  // namespace ruvo
