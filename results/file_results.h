#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/counted_file.h"

namespace ruvo {

// What a list of files is ordered by: names in byte order, counts largest first.
enum class SortKey { Name, Source, Comment, Blank, Total, Ratio };

// Lines summed over counted files; long long, as a run has no limit on its files.
struct LineTotals {
    long long files = 0;
    long long sourceLines = 0;
    long long commentLines = 0;
    long long blankLines = 0;
    long long totalLines = 0;

    void Add(const CountedFile& file);
    void Merge(const LineTotals& other);
    int Ratio() const;
};

// A file of the run as its share of the output is made from it, viewing
// what the caller holds. Line counts are read only of a counted file.
struct FileView {
    std::string_view path;
    std::string_view name;  // as the run shows it: the path, or with --name the file name
    const CountedFile& counted;
};

// One file of the run with what counting it gave, held until its place is
// known. A file that was not counted holds no line counts.
struct FileResult {
    std::string path;
    std::string name;
    CountedFile counted;

    FileView View() const { return {path, name, counted}; }
};

struct ExtensionTotals {
    std::string extension;
    LineTotals totals;
};

// How the run shows the file at `path`: the path, or with `byName` the file name.
std::string_view ShownName(std::string_view path, bool byName);


// The file at `path` with what counting it gave.
FileResult FileResultOf(const std::string& path, const CountedFile& counted, bool byName);

// Names in byte order, counts largest first; ties keep the order they had.
void SortFileResults(std::vector<FileResult>& results, SortKey key);

// The positions of `results` in that order, or in its reverse with ties
// still in the order they had (see OrderedRows).
std::vector<std::size_t> FileResultOrder(const std::vector<FileResult>& results, SortKey key, bool reversed);

// What `key` orders a file or a sum by.
long long SortValue(const LineTotals& totals, SortKey key);

// A language's totals, and those of its extensions.
struct LanguageTotals {
    std::string language;
    LineTotals totals;
    std::vector<ExtensionTotals> extensions;
};

// What totals without files are made by: each language, or each extension
// (as the compatible rules, which know no languages, are told).
enum class TotalsKind { Language, Extension };

struct KindTotals {
    std::string name;  // the language or the extension; may be empty
    LineTotals totals;
};

// The counted files' totals, all, by extension and by language, summed as
// they come.
class RunTotals {
public:
    // A file of the run: the counts of a counted one go to its extension's
    // and its language's totals.
    void Add(const std::string& path, const CountedFile& counted);
    const LineTotals& All() const { return all_; }
    // By extension in byte order, or largest first by `key` (ties by extension).
    std::vector<ExtensionTotals> ByExtension(std::optional<SortKey> key) const;
    // By language in byte order, or largest first by `key`, and within each
    // its extensions in the same order.
    std::vector<LanguageTotals> ByLanguage(std::optional<SortKey> key) const;
    // By `kind` in byte order, or largest first by `key`.
    std::vector<KindTotals> ByKind(TotalsKind kind, std::optional<SortKey> key) const;

private:
    LineTotals all_;
    std::map<std::string, LineTotals> byExtension_;
    std::map<std::string, std::map<std::string, LineTotals>> byLanguage_;
    // Files come folder by folder, mostly of one extension: its entry is kept at hand,
    // and its language's.
    std::pair<const std::string, LineTotals>* last_ = nullptr;
    std::string_view lastLanguage_;
    LineTotals* lastInLanguage_ = nullptr;
};

}  // namespace ruvo
