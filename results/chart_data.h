#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_diff.h"
#include "results/diff_reports.h"
#include "results/file_results.h"
#include "results/result_list.h"

namespace ruvo {

// What the results windows draw: a stacked bar per kind of file, three
// parts each, and how many files have each tenth of comment share.
inline constexpr std::size_t kChartParts = 3;
inline constexpr std::size_t kShareBuckets = 10;

struct ChartBar {
    std::string label;
    std::array<long long, kChartParts> values{};  // from the bottom up, in the parts' order
    long long files = 0;
};

struct ChartData {
    std::array<std::string_view, kChartParts> parts;
    std::string_view barsTitle;
    std::string_view shareTitle;
    std::vector<ChartBar> bars;
    // [k] holds the files whose comment share is at least k × 10 % and
    // below (k + 1) × 10 %; 100 % goes to the last.
    std::array<long long, kShareBuckets> shareFiles{};

    // Each part summed over the bars: what the legend says.
    std::array<long long, kChartParts> PartTotals() const;
};

// The tenth of `whole` that `part` falls in, exactly (no rounding of the
// percentage): 0 below 10 %, 9 from 90 % to 100 %. A file of no lines has
// no comment and goes to 0, as the list shows it at 0 %.
std::size_t ShareBucket(long long part, long long whole);

// A count: a bar per row of the totals by kind (source, comment, blank
// lines), and the share of comment lines in each counted file.
ChartData CountChart(const std::vector<KindRow>& kinds, const std::vector<FileResult>& files, CountingRules rules);

// A comparison: a bar per extension of its totals (lines added, changed,
// deleted, source and comment together), and, of each file with changes,
// the share of comment lines in them.
ChartData ComparisonChart(const ComparisonTotals& totals, const std::vector<DiffEntry>& entries);

// Where an axis from 0 to at least `top` is marked: equal round steps (1,
// 2 or 5 times a power of ten), at most `most` of them, 0 first and the
// last at or above `top`; 0 and 1 for a `top` of 0.
std::vector<long long> ScaleTicks(long long top, int most);

}  // namespace ruvo
