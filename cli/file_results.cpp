#include "cli/file_results.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/file_tables.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

bool ByteOrder(const std::string& left, const std::string& right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
}

long long ValueOf(const LineTotals& totals, SortKey key)
{
    switch (key) {
    case SortKey::Source: return totals.sourceLines;
    case SortKey::Comment: return totals.commentLines;
    case SortKey::Blank: return totals.blankLines;
    case SortKey::Total: return totals.totalLines;
    case SortKey::Ratio: return totals.Ratio();
    case SortKey::Name: break;
    }
    return 0;
}

LineTotals TotalsOfOne(const CountedFile& file)
{
    LineTotals totals;
    totals.Add(file);
    return totals;
}

}  // namespace

void LineTotals::Add(const CountedFile& file)
{
    ++files;
    sourceLines += file.sourceLines;
    commentLines += file.commentLines;
    blankLines += file.blankLines;
    totalLines += file.totalLines;
}

int LineTotals::Ratio() const { return WholePercent(commentLines, totalLines); }

std::vector<FileResult> FileResultsOf(const std::vector<std::string>& files, std::vector<CountedFile> counted,
                                      bool byName)
{
    std::vector<FileResult> results;
    results.reserve(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        FileResult& result = results.emplace_back();
        result.path = files[k];
        result.name = byName ? FileNameWithExtension(files[k]) : files[k];
        result.extension = LowerAscii(SplitPath(files[k]).extension);
        result.counted = std::move(counted[k]);
        if (result.counted.outcome != CountOutcome::Counted) {
            // A rejected file's counts stop where it was rejected: no count at all.
            result.counted.sourceLines = result.counted.commentLines = 0;
            result.counted.blankLines = result.counted.totalLines = 0;
        }
    }
    return results;
}

void SortFileResults(std::vector<FileResult>& results, SortKey key)
{
    std::stable_sort(results.begin(), results.end(), [key](const FileResult& left, const FileResult& right) {
        if (key == SortKey::Name) return ByteOrder(left.name, right.name);
        return ValueOf(TotalsOfOne(left.counted), key) > ValueOf(TotalsOfOne(right.counted), key);
    });
}

LineTotals TotalsOf(const std::vector<FileResult>& results)
{
    LineTotals totals;
    for (const FileResult& result : results) {
        if (result.counted.outcome == CountOutcome::Counted) totals.Add(result.counted);
    }
    return totals;
}

std::vector<ExtensionTotals> TotalsByExtension(const std::vector<FileResult>& results, std::optional<SortKey> key)
{
    std::map<std::string, LineTotals, decltype(&ByteOrder)> byExtension(&ByteOrder);
    for (const FileResult& result : results) {
        if (result.counted.outcome == CountOutcome::Counted) byExtension[result.extension].Add(result.counted);
    }
    std::vector<ExtensionTotals> list;
    for (auto& [extension, totals] : byExtension) list.push_back({extension, totals});
    if (key && *key != SortKey::Name) {
        std::stable_sort(list.begin(), list.end(), [key](const ExtensionTotals& left, const ExtensionTotals& right) {
            return ValueOf(left.totals, *key) > ValueOf(right.totals, *key);
        });
    }
    return list;
}

}  // namespace ruvo
