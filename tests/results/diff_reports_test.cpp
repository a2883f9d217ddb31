#include "results/diff_reports.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ruvo {
namespace {

DiffEntry Entry(std::string path, std::string extension, DiffStatus status, LineChanges changes,
                bool wholeFile = false)
{
    DiffEntry entry;
    entry.path = std::move(path);
    entry.extension = std::move(extension);
    entry.diff.status = status;
    entry.diff.changes = changes;
    entry.diff.wholeFile = wholeFile;
    return entry;
}

const std::vector<DiffEntry> kEntries = {
    Entry("a.c", ".c", DiffStatus::Changed, {{1, 0}, {2, 1}, {0, 0}}),
    Entry("b.h", ".h", DiffStatus::Added, {{3, 1}, {}, {}}, true),
    Entry("c.c", ".c", DiffStatus::Deleted, {{}, {}, {4, 2}}),
    Entry("n.txt", ".txt", DiffStatus::NotCounted, {}),
    Entry("u.c", ".c", DiffStatus::Unreadable, {}),
};

TEST(ComparisonTotalsTest, OnlyTheFilesComparedAddUp)
{
    const ComparisonTotals totals(kEntries);
    EXPECT_EQ(totals.all.files, 3);
    EXPECT_EQ(totals.all.changes.added, (ClassedLines{4, 1}));
    EXPECT_EQ(totals.all.changes.deleted, (ClassedLines{4, 2}));
    ASSERT_EQ(totals.byExtension.size(), 2u);
    EXPECT_EQ(totals.byExtension.at(".c").files, 2);
    EXPECT_EQ(totals.byExtension.at(".h").changes.added, (ClassedLines{3, 1}));
}

TEST(ComparisonReportTest, JsonAndReportsNameTheRootsStatusesAndTotals)
{
    const ComparisonTotals totals(kEntries);
    const ComparedRoots roots{"old", "new"};
    const ReasonTexts reasons{"left out", [](const FileError&) { return std::string("cannot read"); }};
    const nlohmann::json json =
        nlohmann::json::parse(ComparisonJson(kEntries, totals, CountingRules::Compatible, roots, reasons));
    EXPECT_EQ(json["rules"], "compatible");
    EXPECT_EQ(json["old"], "old");
    EXPECT_EQ(json["files"][1]["status"], "added");
    EXPECT_EQ(json["files"][1]["wholeFile"], true);
    EXPECT_EQ(json["files"][3]["reason"], "left out");
    EXPECT_EQ(json["files"][4]["reason"], "cannot read");
    EXPECT_EQ(json["totals"]["changed"]["source"], 2);

    const std::string csv =
        ComparisonReport(kEntries, totals, ReportKind::Comma, roots, ReportEncoding::Utf8, /*lfLineEnds=*/true);
    EXPECT_TRUE(csv.starts_with("旧,old\n新,new\nファイル名,状態,追加ソース行")) << csv;
    EXPECT_NE(csv.find("b.h,追加(全体),3,1,0,0,0,0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("n.txt,対象外,"), std::string::npos) << csv;
    EXPECT_TRUE(csv.ends_with("合計,,4,1,2,1,4,2\n")) << csv;
}

}  // namespace
}  // namespace ruvo
