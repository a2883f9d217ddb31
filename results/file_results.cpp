#include "results/file_results.h"

#include <algorithm>

#include "engine/file_tables.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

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

std::string_view ShownName(std::string_view path, bool byName)
{
    return byName ? FileNameWithExtension(path) : path;
}

FileResult FileResultOf(const std::string& path, const CountedFile& counted, bool byName)
{
    FileResult result;
    result.path = path;
    result.name = ShownName(path, byName);
    result.counted = counted;
    if (result.counted.outcome != CountOutcome::Counted) {
        // A rejected file's counts stop where it was rejected: no count at all.
        result.counted.sourceLines = result.counted.commentLines = 0;
        result.counted.blankLines = result.counted.totalLines = 0;
    }
    return result;
}

void SortFileResults(std::vector<FileResult>& results, SortKey key)
{
    std::stable_sort(results.begin(), results.end(), [key](const FileResult& left, const FileResult& right) {
        // std::string compares its bytes as unsigned char: byte order.
        if (key == SortKey::Name) return left.name < right.name;
        return ValueOf(TotalsOfOne(left.counted), key) > ValueOf(TotalsOfOne(right.counted), key);
    });
}

void RunTotals::Add(const std::string& path, const CountedFile& counted)
{
    if (counted.outcome != CountOutcome::Counted) return;
    all_.Add(counted);
    std::string extension = ExtensionOf(path);
    if (!last_ || last_->first != extension) last_ = &*byExtension_.try_emplace(std::move(extension)).first;
    last_->second.Add(counted);
}

std::vector<ExtensionTotals> RunTotals::ByExtension(std::optional<SortKey> key) const
{
    std::vector<ExtensionTotals> list;
    for (const auto& [extension, totals] : byExtension_) list.push_back({extension, totals});
    if (key && *key != SortKey::Name) {
        std::stable_sort(list.begin(), list.end(), [key](const ExtensionTotals& left, const ExtensionTotals& right) {
            return ValueOf(left.totals, *key) > ValueOf(right.totals, *key);
        });
    }
    return list;
}

}  // namespace ruvo
