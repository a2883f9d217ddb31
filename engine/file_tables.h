#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/counting_rules.h"
#include "platform/file_error.h"

namespace ruvo {

inline constexpr int kResultRows = 10000;
// File i of a selection keeps its display name in result row i.
inline constexpr int kMaxSelectionFiles = kResultRows;

// The chosen files, in the order they were chosen.
struct FileList {
    std::vector<std::string> paths;

    int Count() const { return static_cast<int>(paths.size()); }
};

// The counts of the file being counted.
struct FileCounts {
    // 64 bits: a file may well hold more than 2^31 lines.
    std::int64_t sourceLines = 0;
    std::int64_t commentLines = 0;
    std::int64_t blankLines = 0;
    std::int64_t totalLines = 0;
    std::string currentPath;
    // The language the file was read as; empty for one of no counted kind.
    std::string_view language;
};

struct ResultRow {
    std::int32_t countedFiles = 0;  // row 0 only: files counted by the current run
    std::string fullPath;           // empty: the row holds no result
    std::string displayName;        // list entry of the file with this row's index
    // Display name of the file whose counts this row holds. It differs from
    // displayName once a rejected file has shifted later rows up.
    std::string resultName;
    // Its counts: the texts with their units are made where they are shown.
    std::int64_t sourceLines = 0;
    std::int64_t commentLines = 0;
    std::int64_t blankLines = 0;
    std::int64_t totalLines = 0;
    std::string_view language;  // what the file was read as
};

// A file the run took without counting it: rejected, or unreadable. Its
// results window lists it only in its JSON.
struct UncountedFile {
    std::int32_t beforeRow = 0;  // the result row that came next
    std::string fullPath;
    std::string displayName;
    bool unreadable = false;
    FileError error;
};

struct ResultTable {
    std::vector<ResultRow> rows = std::vector<ResultRow>(kResultRows);
    std::int32_t resultCount = 0;  // next row the count run fills
    CountingRules rules = kDefaultCountingRules;  // what the run counted by
    std::vector<UncountedFile> uncounted;  // in the order the run took them
};

// Clears the previous run's rows (not their display names) and all counts.
void ResetCountRun(FileCounts& counts, ResultTable& table);

// Clears the line counts after a file; states stay.
void ResetFileCounts(FileCounts& counts);

// Puts the counts of `counts` into `row`, for the file shown as `displayName`.
void FillResultRow(const FileCounts& counts, const std::string& displayName, ResultRow& row);

// Whole-per-cent share as the tool reports it: the quotient first, then the
// product, truncated; 29 of 100 gives 28.
int WholePercent(std::int64_t part, std::int64_t whole);

}  // namespace ruvo
