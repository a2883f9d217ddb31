#include "engine/file_family.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/language_table.h"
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

// What the table counts, by lower-cased extension and by file name; made
// once, on first use.
struct TableIndex {
    std::vector<CountedExtension> entries;
    std::unordered_map<std::string_view, const CountedExtension*> byExtension;
    std::unordered_map<std::string_view, const CountedExtension*> byFileName;

    TableIndex()
    {
        for (const TableLanguage& language : TableLanguages()) {
            const FileFamily family = language.rules == SourceLanguage::Html    ? FileFamily::Html
                                      : language.rules == SourceLanguage::Table ? FileFamily::Other
                                                                                : FileFamily::CFamily;
            for (const std::string& extension : language.extensions) {
                entries.push_back({extension, family, language.rules, false, &language});
            }
            for (const std::string& name : language.fileNames) {
                entries.push_back({name, family, language.rules, false, &language});
            }
        }
        // Pointers only once the entries stay where they are.
        std::size_t k = 0;
        for (const TableLanguage& language : TableLanguages()) {
            for (std::size_t i = 0; i < language.extensions.size(); ++i, ++k) byExtension.emplace(entries[k].extension, &entries[k]);
            for (std::size_t i = 0; i < language.fileNames.size(); ++i, ++k) byFileName.emplace(entries[k].extension, &entries[k]);
        }
    }
};

const CountedExtension* FromTable(std::string_view path)
{
    static const TableIndex index;
    const PathParts parts = SplitPath(path);
    const auto named = index.byFileName.find(FileNameWithExtension(path));
    if (named != index.byFileName.end()) return named->second;
    // No extension of the table is longer than this.
    char lowered[16];
    if (parts.extension.empty() || parts.extension.size() > sizeof lowered) return nullptr;
    std::transform(parts.extension.begin(), parts.extension.end(), lowered, LowerAsciiByte);
    const auto found = index.byExtension.find(std::string_view(lowered, parts.extension.size()));
    return found != index.byExtension.end() ? found->second : nullptr;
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
    return rules == CountingRules::Standard ? FromTable(path) : nullptr;
}

std::string_view LanguageNameOf(const CountedExtension& counted)
{
    if (counted.table != nullptr) return counted.table->name;
    switch (counted.language) {
    case SourceLanguage::C: return "C";
    case SourceLanguage::Cpp: return "C++";
    case SourceLanguage::Java: return "Java";
    case SourceLanguage::Html: return "HTML";
    case SourceLanguage::Table: break;
    }
    return {};
}

FileFamily FamilyOfPath(std::string_view path, CountingRules rules)
{
    const CountedExtension* counted = CountedExtensionOf(path, rules);
    return counted ? counted->family : FileFamily::NotCounted;
}

}  // namespace ruvo
