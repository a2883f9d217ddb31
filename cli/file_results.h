#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "engine/parallel_count.h"

namespace ruvo {

// Lines summed over counted files; long long, as a run has no limit on its files.
struct LineTotals {
    long long files = 0;
    long long sourceLines = 0;
    long long commentLines = 0;
    long long blankLines = 0;
    long long totalLines = 0;

    void Add(const CountedFile& file);
    int Ratio() const;
};

// One file of the run with what counting it gave. A file that was not
// counted holds no line counts.
struct FileResult {
    std::string path;
    std::string name;       // as the run shows it: the path, or with --name the file name
    std::string extension;  // from the last dot of the file name, ASCII lower-cased; may be empty
    CountedFile counted;
};

struct ExtensionTotals {
    std::string extension;
    LineTotals totals;
};

// The file at `path` with what counting it gave.
FileResult FileResultOf(const std::string& path, const CountedFile& counted, bool byName);

// Names in byte order, counts largest first; ties keep the order they had.
void SortFileResults(std::vector<FileResult>& results, SortKey key);

// The counted files' totals, all and by extension, summed as they come.
class RunTotals {
public:
    // A file of the run: the counts of a counted one go to its extension's totals.
    void Add(const std::string& path, const CountedFile& counted);
    const LineTotals& All() const { return all_; }
    // By extension in byte order, or largest first by `key` (ties by extension).
    std::vector<ExtensionTotals> ByExtension(std::optional<SortKey> key) const;

private:
    LineTotals all_;
    std::map<std::string, LineTotals> byExtension_;
};

}  // namespace ruvo
