/*
 * Turns counted files into results to show and adds them up. FileResultOf makes the result of one
 * file, SortFileResults orders such results, and RunTotals keeps a grand total and one per
 * extension. Sorting files and sorting extensions share ValueOf, so a key means the same for both.
 */
#include "cli/file_results.h"

#include <algorithm>

#include "engine/file_tables.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

// Name has no number and gives 0; both sorts deal with that key before they come here.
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

std::string ExtensionOf(const std::string& path) { return LowerAscii(SplitPath(path).extension); }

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

// Worked out from the sums, not averaged over files: 10 comment lines of 20 and 0 of 80 make 10 of
// 100, not the mean of 50 and 0 percent.
int LineTotals::Ratio() const { return WholePercent(commentLines, totalLines); }

FileResult FileResultOf(const std::string& path, const CountedFile& counted, bool byName)
{
    FileResult result;
    result.path = path;
    result.name = byName ? FileNameWithExtension(path) : path;
    result.extension = ExtensionOf(path);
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
    // Names go upwards and numbers downwards; the stable sort leaves files with equal values in
    // the order they came.
    std::stable_sort(results.begin(), results.end(), [key](const FileResult& left, const FileResult& right) {
        // std::string compares its bytes as unsigned char: byte order.
        if (key == SortKey::Name) return left.name < right.name;
        return ValueOf(TotalsOfOne(left.counted), key) > ValueOf(TotalsOfOne(right.counted), key);
    });
}

void RunTotals::Add(const std::string& path, const CountedFile& counted)
{
    // Files not counted add nothing, not even to the number of files, and make no entry for their
    // extension.
    if (counted.outcome != CountOutcome::Counted) return;
    all_.Add(counted);
    byExtension_[ExtensionOf(path)].Add(counted);
}

std::vector<ExtensionTotals> RunTotals::ByExtension(std::optional<SortKey> key) const
{
    std::vector<ExtensionTotals> list;
    for (const auto& [extension, totals] : byExtension_) list.push_back({extension, totals});
    // Without a key, or by name, the list keeps the order of byExtension_, which also settles ties
    // in the sort below.
    if (key && *key != SortKey::Name) {
        std::stable_sort(list.begin(), list.end(), [key](const ExtensionTotals& left, const ExtensionTotals& right) {
            return ValueOf(left.totals, *key) > ValueOf(right.totals, *key);
        });
    }
    return list;
}

}  // namespace ruvo
