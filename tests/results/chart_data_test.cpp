/*
 * Pins how counted and compared files become the numbers of a chart: bars of three parts, ten
 * buckets of comment share and the ticks of an axis. Most count tests send one shared set of files
 * through RunTotalsOf and KindRowsOf before CountChart, so that list, bars and legend have to
 * agree. The comparison test builds ComparisonTotals from its entries and hands both to
 * ComparisonChart. ShareBucket and ScaleTicks are tried alone on tables of edge values.
 */
#include "results/chart_data.h"
#include "results/comparison_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/result_list.h"
#include "tests/support/diff_entries.h"
#include "tests/support/labeled_cases.h"

namespace ruvo {
namespace {

using test::PrintTo;

CountedFile Counted(std::int64_t source, std::int64_t comment, std::int64_t blank, std::int64_t total)
{
    return {CountOutcome::Counted, source, comment, blank, total, {}};
}

// Comment shares: a.c 0 %, b.c 10 %, x.h 100 %, c.c 95 %, empty.c no lines.
const std::vector<FileResult>& Files()
{
    // Built once and only read afterwards. README is rejected and must show up nowhere:
    // CountedOnly takes it out before the totals, but CountChart is given the whole list and has
    // to pass over it by itself.
    static const std::vector<FileResult> files = {
        FileResultOf("/s/a.c", Counted(8, 0, 2, 10), false),
        FileResultOf("/s/b.c", Counted(8, 1, 1, 10), false),
        FileResultOf("/s/x.h", Counted(0, 4, 0, 4), false),
        FileResultOf("/s/c.c", Counted(1, 19, 0, 20), false),
        FileResultOf("/s/empty.c", Counted(0, 0, 0, 0), false),
        FileResultOf("/s/README", {CountOutcome::Rejected, 0, 0, 0, 0, {}, {}}, false),
    };
    return files;
}

TEST(CountChartTest, EachBarIsItsKindsTotalsAndTheLegendTheirSum)
{
    const RunTotals totals = RunTotalsOf(CountedOnly(Files()));
    const ChartData chart =
        CountChart(KindRowsOf(totals, CountingRules::Compatible), Files(), CountingRules::Compatible);

    EXPECT_EQ(chart.barsTitle, "拡張子別の行数");
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_EQ(chart.bars[0].label, ".c");
    // a.c, b.c, c.c and empty.c give source 8+8+1+0 = 17, comment 0+1+19+0 = 20 and blank 2+1+0+0
    // = 3. The empty file adds no lines but is still the fourth file.
    EXPECT_EQ(chart.bars[0].values, (std::array<long long, 3>{17, 20, 3}));
    EXPECT_EQ(chart.bars[0].files, 4);
    EXPECT_EQ(chart.bars[1].label, ".h");
    EXPECT_EQ(chart.bars[1].values, (std::array<long long, 3>{0, 4, 0}));
    const LineTotals& all = totals.All();
    EXPECT_EQ(chart.PartTotals(), (std::array<long long, 3>{all.sourceLines, all.commentLines, all.blankLines}));
}

// Under the standard rules the list's totals are by language, each with
// its extensions inside: a bar for each language, none for those rows.
TEST(CountChartTest, ByLanguageEachLanguageIsOneBar)
{
    const RunTotals totals = RunTotalsOf(CountedOnly(Files()));
    const std::vector<KindRow> kinds = KindRowsOf(totals, CountingRules::Standard);
    const ChartData chart = CountChart(kinds, Files(), CountingRules::Standard);

    std::vector<std::string> languages;
    for (const KindRow& kind : kinds) {
        if (!kind.inner) languages.push_back(kind.name.empty() ? std::string(kNoExtensionName) : kind.name);
    }
    // Makes sure the list did hold inner rows; without any, comparing the labels could not show
    // that they are left out.
    ASSERT_LT(languages.size(), kinds.size());
    EXPECT_EQ(chart.barsTitle, "言語別の行数");
    std::vector<std::string> labels;
    for (const ChartBar& bar : chart.bars) labels.push_back(bar.label);
    EXPECT_EQ(labels, languages);
    const LineTotals& all = totals.All();
    EXPECT_EQ(chart.PartTotals(), (std::array<long long, 3>{all.sourceLines, all.commentLines, all.blankLines}));
}

TEST(CountChartTest, EveryCountedFileFallsInTheTenthOfItsShare)
{
    // No kinds are passed, since the buckets come from the files alone.
    const ChartData chart = CountChart({}, Files(), CountingRules::Standard);
    // a.c and the empty one, b.c at exactly 10 %, c.c and x.h at 95 and 100 %.
    EXPECT_EQ(chart.shareFiles, (std::array<long long, kShareBuckets>{2, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST(CountChartTest, NothingCountedGivesNoBarsAndEmptyBuckets)
{
    const ChartData chart = CountChart({}, {}, CountingRules::Standard);
    EXPECT_TRUE(chart.bars.empty());
    EXPECT_EQ(chart.shareFiles, (std::array<long long, kShareBuckets>{}));
    EXPECT_EQ(chart.PartTotals(), (std::array<long long, 3>{}));
}

// The label becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct ShareCase {
    const char* label;
    long long part;
    long long whole;
    std::size_t bucket;
};

class ShareBucketTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareBucketTest, IsTheExactTenth)
{
    EXPECT_EQ(ShareBucket(GetParam().part, GetParam().whole), GetParam().bucket);
}

// 30 of 100 is 30 %, though the list's rounding shows it as 29 %.
INSTANTIATE_TEST_SUITE_P(Edges, ShareBucketTest,
                         ::testing::Values(ShareCase{"none", 0, 7, 0}, ShareCase{"no_lines", 0, 0, 0},
                                           ShareCase{"just_below_ten", 99, 1000, 0}, ShareCase{"ten", 1, 10, 1},
                                           ShareCase{"thirty", 30, 100, 3}, ShareCase{"just_below_all", 999, 1000, 9},
                                           ShareCase{"ninety", 9, 10, 9}, ShareCase{"all", 5, 5, 9}),
                         [](const auto& info) { return std::string(info.param.label); });

using test::DiffEntryOf;

TEST(ComparisonChartTest, BarsAreAddedChangedDeletedOfEachExtension)
{
    const std::vector<DiffEntry> entries = {
        DiffEntryOf("a.c", ".c", DiffStatus::Changed, {{1, 0}, {2, 1}, {0, 0}}),
        DiffEntryOf("b.h", ".h", DiffStatus::Added, {{3, 1}, {}, {}}),
        DiffEntryOf("c.c", ".c", DiffStatus::Deleted, {{}, {}, {4, 2}}),
        DiffEntryOf("Makefile", "", DiffStatus::Changed, {{0, 3}, {}, {}}),
        DiffEntryOf("same.c", ".c", DiffStatus::Unchanged, {}),
        DiffEntryOf("n.txt", ".txt", DiffStatus::NotCounted, {}),
    };
    const ComparisonTotals totals(entries);
    const ChartData chart = ComparisonChart(totals, entries);

    ASSERT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.bars[0].label, "(拡張子なし)");
    EXPECT_EQ(chart.bars[0].values, (std::array<long long, 3>{3, 0, 0}));
    EXPECT_EQ(chart.bars[1].label, ".c");
    // a.c gives added 1+0 and changed 2+1, c.c gives deleted 4+2. same.c brings no lines but is
    // the third file, while n.txt, not counted, gets no bar at all.
    EXPECT_EQ(chart.bars[1].values, (std::array<long long, 3>{1, 3, 6}));
    EXPECT_EQ(chart.bars[1].files, 3);
    EXPECT_EQ(chart.bars[2].values, (std::array<long long, 3>{4, 0, 0}));
    const LineChanges& all = totals.all.changes;
    EXPECT_EQ(chart.PartTotals(),
              (std::array<long long, 3>{all.added.source + all.added.comment, all.changed.source + all.changed.comment,
                                        all.deleted.source + all.deleted.comment}));
    // Shares of the files with changes: a.c 25 %, b.h 25 %, c.c 33 %,
    // Makefile 100 %; the unchanged one has none.
    EXPECT_EQ(chart.shareFiles, (std::array<long long, kShareBuckets>{0, 0, 2, 1, 0, 0, 0, 0, 0, 1}));
}

struct TicksCase {
    const char* label;
    long long top;
    // Limits the steps above zero, not the ticks: 23 with a limit of 5 has five steps and six
    // ticks.
    int most;
    std::vector<long long> ticks;
};

class ScaleTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(ScaleTicksTest, AreRoundStepsReachingTheTop)
{
    EXPECT_EQ(ScaleTicks(GetParam().top, GetParam().most), GetParam().ticks);
}

// The step is 1, 2 or 5 times a power of ten, the smallest that reaches the top within the limit.
// For 23 and 5, steps of 2 would need twelve, so 5 is taken and the axis ends at 25. For 1000 and
// 4, steps of 200 would need five, so it is 500. A top of 0 still gets a tick at 1, which gives
// the axis a length.
INSTANTIATE_TEST_SUITE_P(
    Tops, ScaleTicksTest,
    ::testing::Values(TicksCase{"nothing", 0, 5, {0, 1}}, TicksCase{"one", 1, 5, {0, 1}},
                      TicksCase{"ones", 4, 5, {0, 1, 2, 3, 4}}, TicksCase{"twos", 7, 5, {0, 2, 4, 6, 8}},
                      TicksCase{"fives", 23, 5, {0, 5, 10, 15, 20, 25}}, TicksCase{"round_top", 1000, 4, {0, 500, 1000}},
                      TicksCase{"one_step", 7, 1, {0, 10}}, TicksCase{"large", 123456, 3, {0, 50000, 100000, 150000}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ruvo
