/*
 * Sums line counts over files and puts files, extensions and languages in order for the writers.
 * RunTotals::Add takes the files one by one into sorted maps, and the By methods copy those maps
 * out as lists, reordered when a count is the key. Files and sums are compared by the same
 * SortValue, a single file being treated as a sum of one. Files that were not counted stay in the
 * file list with zero counts but never enter RunTotals.
 */
#include "results/file_results.h"

#include <algorithm>

#include "engine/file_tables.h"
#include "platform/path_parts.h"
#include "results/column_order.h"

namespace ruvo {

namespace {

LineTotals TotalsOfOne(const CountedFile& file)
{
    LineTotals totals;
    totals.Add(file);
    return totals;
}

}  // namespace

long long SortValue(const LineTotals& totals, SortKey key)
{
    switch (key) {
    case SortKey::Source: return totals.sourceLines;
    case SortKey::Comment: return totals.commentLines;
    case SortKey::Blank: return totals.blankLines;
    case SortKey::Total: return totals.totalLines;
    case SortKey::Ratio: return totals.Ratio();
    // A name has no number to sort by. Callers handle Name before they get here; if one did not,
    // all values would be 0 and tie.
    case SortKey::Name: break;
    }
    return 0;
}

void LineTotals::Add(const CountedFile& file)
{
    ++files;
    sourceLines += file.sourceLines;
    commentLines += file.commentLines;
    blankLines += file.blankLines;
    totalLines += file.totalLines;
}

void LineTotals::Merge(const LineTotals& other)
{
    files += other.files;
    sourceLines += other.sourceLines;
    commentLines += other.commentLines;
    blankLines += other.blankLines;
    totalLines += other.totalLines;
}

// Worked out from the sums on each call, so it stays right after Merge: 10 comment lines of 100
// merged with 0 of 300 is the share 10 of 400, not the mean of 10% and 0%.
int LineTotals::Ratio() const { return WholePercent(commentLines, totalLines); }

std::string_view ShownName(std::string_view path, bool byName)
{
    return byName ? FileNameWithExtension(path) : path;
}

FileResult FileResultOf(const std::string& path, const CountedFile& counted, bool byName)
{
    FileResult result;
    result.path = path;
    // The name is copied into the result, as ShownName may return a view of the caller's `path`.
    result.name = ShownName(path, byName);
    result.counted = counted;
    if (result.counted.outcome != CountOutcome::Counted) {
        // A rejected file's counts stop where it was rejected: no count at all.
        result.counted.sourceLines = result.counted.commentLines = 0;
        result.counted.blankLines = result.counted.totalLines = 0;
    }
    return result;
}

std::vector<std::size_t> FileResultOrder(const std::vector<FileResult>& results, SortKey key, bool reversed)
{
    if (key == SortKey::Name) {
        return OrderedRows(results.size(), ColumnKind::Name, reversed,
                           [&results](std::size_t i) { return std::string_view(results[i].name); });
    }
    return OrderedRows(results.size(), ColumnKind::Count, reversed,
                       [&results, key](std::size_t i) { return SortValue(TotalsOfOne(results[i].counted), key); });
}

void SortFileResults(std::vector<FileResult>& results, SortKey key)
{
    // The order is worked out before anything is moved, since it reads the names and counts still
    // in `results`. Each position must occur exactly once in it, or a file would be lost or an
    // emptied one listed.
    const std::vector<std::size_t> order = FileResultOrder(results, key, false);
    std::vector<FileResult> sorted;
    sorted.reserve(results.size());
    for (const std::size_t i : order) sorted.push_back(std::move(results[i]));
    results = std::move(sorted);
}

void RunTotals::Add(const std::string& path, const CountedFile& counted)
{
    if (counted.outcome != CountOutcome::Counted) return;
    all_.Add(counted);
    std::string extension = ExtensionOf(path);
    const bool sameExtension = last_ && last_->first == extension;
    // Map nodes do not move when others are inserted, so the pointer stays good while the map
    // grows. `extension` may have been moved from after this line, which is why the key is read
    // through last_->first below.
    if (!sameExtension) last_ = &*byExtension_.try_emplace(std::move(extension)).first;
    last_->second.Add(counted);
    // The language entry depends on both language and extension, so a change of either looks it up
    // again. Two .h files of one language in a row need no lookup; a third .h file of another
    // language renews only this pointer, and a .cpp file renews both.
    if (!sameExtension || lastInLanguage_ == nullptr || lastLanguage_ != counted.language) {
        lastLanguage_ = counted.language;
        lastInLanguage_ = &byLanguage_[std::string(counted.language)][last_->first];
    }
    lastInLanguage_->Add(counted);
}

namespace {

// Largest first by `key`, ties in the order they have; by name as they are.
template <class Entry>
void SortEntries(std::vector<Entry>& list, std::optional<SortKey> key)
{
    // The lists are built from maps and so are already in byte order, which also settles ties in
    // the stable sort: cpp 300, h 300, py 500 becomes py, cpp, h.
    if (!key || *key == SortKey::Name) return;
    std::stable_sort(list.begin(), list.end(), [key](const Entry& left, const Entry& right) {
        return SortValue(left.totals, *key) > SortValue(right.totals, *key);
    });
}

std::vector<ExtensionTotals> ExtensionList(const std::map<std::string, LineTotals>& byExtension,
                                           std::optional<SortKey> key)
{
    std::vector<ExtensionTotals> list;
    for (const auto& [extension, totals] : byExtension) list.push_back({extension, totals});
    SortEntries(list, key);
    return list;
}

}  // namespace

std::vector<ExtensionTotals> RunTotals::ByExtension(std::optional<SortKey> key) const
{
    return ExtensionList(byExtension_, key);
}

std::vector<LanguageTotals> RunTotals::ByLanguage(std::optional<SortKey> key) const
{
    std::vector<LanguageTotals> list;
    for (const auto& [language, extensions] : byLanguage_) {
        LanguageTotals entry{language, {}, ExtensionList(extensions, key)};
        // A language has no stored sum of its own; it is added up from its extensions here, and
        // must be before SortEntries below compares the languages.
        for (const auto& [extension, totals] : extensions) entry.totals.Merge(totals);
        list.push_back(std::move(entry));
    }
    SortEntries(list, key);
    return list;
}

std::vector<KindTotals> RunTotals::ByKind(TotalsKind kind, std::optional<SortKey> key) const
{
    std::vector<KindTotals> list;
    if (kind == TotalsKind::Language) {
        // Only the name and the sum are kept; the extension lists that ByLanguage makes are
        // dropped.
        for (LanguageTotals& entry : ByLanguage(key)) list.push_back({std::move(entry.language), entry.totals});
    } else {
        for (ExtensionTotals& entry : ByExtension(key)) list.push_back({std::move(entry.extension), entry.totals});
    }
    return list;
}

}  // namespace ruvo
