/*
 * Reduces a count or a comparison to the numbers a chart needs. CountChart and ComparisonChart
 * each make one stacked bar per kind or extension, then sort the files into tenths of comment
 * share through ShareBucket. Both leave the bars unscaled; ScaleTicks separately picks the axis
 * marks for a given height. The titles and part names are views of constants, so a chart may
 * outlive the call that made it.
 */
#include "results/chart_data.h"

#include "results/comparison_rows.h"

namespace ruvo {

namespace {

constexpr std::array<std::string_view, kChartParts> kCountParts = {"ソース", "コメント", "空白"};
constexpr std::array<std::string_view, kChartParts> kChangeParts = {"追加", "変更", "削除"};
constexpr std::string_view kCountBarsTitle = "拡張子別の行数";
constexpr std::string_view kCountByLanguageTitle = "言語別の行数";
constexpr std::string_view kChangeBarsTitle = "拡張子別の変更行数";
constexpr std::string_view kCountShareTitle = "コメント割合の分布";
constexpr std::string_view kChangeShareTitle = "変更行のコメント割合の分布";

long long Lines(const ClassedLines& lines) { return lines.source + lines.comment; }

}  // namespace

std::array<long long, kChartParts> ChartData::PartTotals() const
{
    std::array<long long, kChartParts> sums{};
    for (const ChartBar& bar : bars) {
        for (std::size_t p = 0; p < kChartParts; ++p) sums[p] += bar.values[p];
    }
    return sums;
}

std::size_t ShareBucket(long long part, long long whole)
{
    // This test comes before the division, so a whole of 0 never divides.
    if (whole <= 0 || part <= 0) return 0;
    // Multiplying before dividing keeps the tenth exact: 19 of 100 gives 190 / 100 = 1. A part
    // equal to the whole gives 10, which the minimum brings back to the last bucket, 9.
    return std::min<std::size_t>(kShareBuckets - 1, static_cast<std::size_t>(part * 10 / whole));
}

// A bar for each kind the list's totals by kind begin a row with: under
// the standard rules languages (their extensions are rows inside them),
// under the compatible ones extensions alone.
ChartData CountChart(const std::vector<KindRow>& kinds, const std::vector<FileResult>& files, CountingRules rules)
{
    const bool byLanguage = rules == CountingRules::Standard;
    ChartData chart{kCountParts, byLanguage ? kCountByLanguageTitle : kCountBarsTitle, kCountShareTitle, {}, {}};
    for (const KindRow& kind : kinds) {
        // An inner row's lines belong to the language row around it; drawing both would count them
        // twice in PartTotals.
        if (kind.inner) continue;
        const LineTotals& t = kind.totals;
        chart.bars.push_back({kind.name.empty() ? std::string(kNoExtensionName) : kind.name,
                              {t.sourceLines, t.commentLines, t.blankLines},
                              t.files});
    }
    for (const FileResult& file : files) {
        if (file.counted.outcome != CountOutcome::Counted) continue;
        ++chart.shareFiles[ShareBucket(file.counted.commentLines, file.counted.totalLines)];
    }
    return chart;
}

ChartData ComparisonChart(const ComparisonTotals& totals, const std::vector<DiffEntry>& entries)
{
    ChartData chart{kChangeParts, kChangeBarsTitle, kChangeShareTitle, {}, {}};
    chart.bars.reserve(totals.byExtension.size());
    for (const auto& [extension, each] : totals.byExtension) {
        const LineChanges& c = each.changes;
        chart.bars.push_back({extension.empty() ? std::string(kNoExtensionName) : extension,
                              {Lines(c.added), Lines(c.changed), Lines(c.deleted)},
                              each.files});
    }
    for (const DiffEntry& entry : entries) {
        const LineChanges& c = entry.diff.changes;
        const long long all = Lines(c.added) + Lines(c.changed) + Lines(c.deleted);
        // A file without changes has no share to speak of; without this skip ShareBucket would put
        // it in the lowest tenth.
        if (all == 0) continue;
        ++chart.shareFiles[ShareBucket(c.added.comment + c.changed.comment + c.deleted.comment, all)];
    }
    return chart;
}

// Tries steps of 1, 2, 5, 10, 20 and so on, and takes the first that reaches `top` in at most
// `most` steps, rounding the number of steps up. For a top of 23 and 5 steps, 1 needs 23, 2 needs
// 12 and 5 needs 5, so the marks are 0, 5, 10, 15, 20, 25. The search ends because a step no
// smaller than `top` needs one step, and `most` is at least 1.
std::vector<long long> ScaleTicks(long long top, int most)
{
    top = std::max(top, 1LL);
    most = std::max(most, 1);
    long long step = 1;
    for (long long power = 1;; power *= 10) {
        const long long found = [&] {
            for (const long long factor : {1LL, 2LL, 5LL}) {
                if ((top + factor * power - 1) / (factor * power) <= most) return factor * power;
            }
            return 0LL;
        }();
        if (found != 0) {
            step = found;
            break;
        }
    }
    std::vector<long long> ticks;
    for (long long at = 0;; at += step) {
        ticks.push_back(at);
        if (at >= top) break;
    }
    return ticks;
}

}  // namespace ruvo
