/*
 * Checks the steps between counting files and listing them: making a result from a counted file,
 * sorting results by a key, and summing them by extension. The outcome decides what is kept, since
 * a file that was not counted loses its counts in FileResultOf and is passed over by RunTotals.
 * Sorting works in place on the vector it is given.
 */
#include "results/file_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

CountedFile Counted(std::int64_t source, std::int64_t comment, std::int64_t blank, std::int64_t total)
{
    return {CountOutcome::Counted, source, comment, blank, total, {}};
}

std::vector<std::string> NamesOf(const std::vector<FileResult>& results)
{
    std::vector<std::string> names;
    for (const FileResult& result : results) names.push_back(result.name);
    return names;
}

// Names in byte order (upper case first), counts largest first, ties in the
// order the files came in.
TEST(SortFileResultsTest, EachKeyOrdersAsItSaysAndKeepsTies)
{
    const std::vector<FileResult> found = {
        FileResultOf("b.c", Counted(5, 1, 0, 6), false),   // ratio 16
        FileResultOf("B.c", Counted(5, 3, 2, 10), false),  // ratio 30
        FileResultOf("a.c", Counted(1, 3, 2, 4), false),   // ratio 75
        FileResultOf("c.c", Counted(5, 0, 2, 7), false),   // ratio 0
    };
    struct Case {
        SortKey key;
        std::vector<std::string> order;
    };
    // By Source, b.c, B.c and c.c all have 5 and stay as they came; by Blank, B.c, a.c and c.c tie
    // at 2. A sort that is not stable could swap them.
    const Case cases[] = {
        {SortKey::Name, {"B.c", "a.c", "b.c", "c.c"}},    {SortKey::Source, {"b.c", "B.c", "c.c", "a.c"}},
        {SortKey::Comment, {"B.c", "a.c", "b.c", "c.c"}}, {SortKey::Blank, {"B.c", "a.c", "c.c", "b.c"}},
        {SortKey::Total, {"B.c", "c.c", "b.c", "a.c"}},   {SortKey::Ratio, {"a.c", "B.c", "b.c", "c.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // A fresh copy for each key: sorting the last result again would leave ties in the order
        // of the key before.
        std::vector<FileResult> results = found;
        SortFileResults(results, c.key);
        EXPECT_EQ(NamesOf(results), c.order);
    }
}

TEST(FileResultOfTest, AFileNotCountedHoldsNoCountsAndTheNameFollowsTheChoice)
{
    // Counts are filled in on purpose, to show that the outcome alone makes them come out as zero.
    CountedFile rejected = Counted(3, 1, 1, 5);
    rejected.outcome = CountOutcome::Rejected;
    // The last argument picks the name: true gives the file name alone, false the whole path.
    const FileResult result = FileResultOf("/src/x.txt", rejected, true);
    EXPECT_EQ(result.name, "x.txt");
    EXPECT_EQ(result.path, "/src/x.txt");
    EXPECT_EQ(result.counted.totalLines, 0);
    EXPECT_EQ(result.counted.sourceLines, 0);
    EXPECT_EQ(FileResultOf("/src/a.c", Counted(1, 0, 0, 1), false).name, "/src/a.c");
}

// Extensions ASCII lower-cased, in byte order, or largest first by a key;
// only counted files are summed.
TEST(RunTotalsTest, SumsCountedFilesByExtension)
{
    RunTotals totals;
    totals.Add("a.C", Counted(1, 1, 0, 2));
    totals.Add("b.h", Counted(10, 0, 5, 15));
    totals.Add("c.c", Counted(2, 0, 0, 2));
    totals.Add("Makefile", Counted(1, 0, 0, 1));
    CountedFile unreadable;
    unreadable.outcome = CountOutcome::Unreadable;
    // If this file were added, .c would have 3 files and the run 5.
    totals.Add("d.c", unreadable);

    EXPECT_EQ(totals.All().files, 4);
    EXPECT_EQ(totals.All().sourceLines, 14);
    EXPECT_EQ(totals.All().totalLines, 20);
    // 1 comment line of 20 is 5 %.
    EXPECT_EQ(totals.All().Ratio(), 5);

    const std::vector<ExtensionTotals> byName = totals.ByExtension(std::nullopt);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName[0].extension, "");
    EXPECT_EQ(byName[1].extension, ".c");
    EXPECT_EQ(byName[1].totals.files, 2);
    EXPECT_EQ(byName[1].totals.sourceLines, 3);
    EXPECT_EQ(byName[2].extension, ".h");

    // Source lines are 10 for .h, 3 for .c and 1 for files without an extension, the reverse of
    // the order by name.
    const std::vector<ExtensionTotals> bySource = totals.ByExtension(SortKey::Source);
    EXPECT_EQ(bySource[0].extension, ".h");
    EXPECT_EQ(bySource[1].extension, ".c");
    EXPECT_EQ(bySource[2].extension, "");
}

}  // namespace
}  // namespace ruvo
