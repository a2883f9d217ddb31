/*
 * Runs one small set of compared files through the outputs of a comparison: its totals, the JSON
 * and comma reports, and the rows of the list. Reports and rows take the entries together with
 * totals built from those same entries, so the two must not come from different sets. Files not
 * counted or not readable are still listed, but stay out of the sums.
 */
#include "results/diff_reports.h"
#include "results/comparison_rows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/diff_entries.h"

namespace ruvo {
namespace {

using test::DiffEntryOf;

const std::vector<DiffEntry> kEntries = {
    DiffEntryOf("a.c", ".c", DiffStatus::Changed, {{1, 0}, {2, 1}, {0, 0}}),
    DiffEntryOf("b.h", ".h", DiffStatus::Added, {{3, 1}, {}, {}}, true),
    DiffEntryOf("c.c", ".c", DiffStatus::Deleted, {{}, {}, {4, 2}}),
    DiffEntryOf("n.txt", ".txt", DiffStatus::NotCounted, {}),
    DiffEntryOf("u.c", ".c", DiffStatus::Unreadable, {}),
};

TEST(ComparisonTotalsTest, OnlyTheFilesComparedAddUp)
{
    const ComparisonTotals totals(kEntries);
    EXPECT_EQ(totals.all.files, 3);
    // a.c adds 1 and 0, b.h adds 3 and 1, which makes 4 source and 1 comment line.
    EXPECT_EQ(totals.all.changes.added, (ClassedLines{4, 1}));
    EXPECT_EQ(totals.all.changes.deleted, (ClassedLines{4, 2}));
    // n.txt brings in no extension of its own, and u.c does not raise .c above its two compared
    // files.
    ASSERT_EQ(totals.byExtension.size(), 2u);
    EXPECT_EQ(totals.byExtension.at(".c").files, 2);
    EXPECT_EQ(totals.byExtension.at(".h").changes.added, (ClassedLines{3, 1}));
}

TEST(ComparisonReportTest, JsonAndReportsNameTheRootsStatusesAndTotals)
{
    const ComparisonTotals totals(kEntries);
    const ComparedRoots roots{"old", "new"};
    // The fixed text is the reason for files not counted, here n.txt; the function words the error
    // of an unreadable one, here u.c.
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

TEST(ComparisonRowsTest, AFileARowThenEachExtensionThenTheTotal)
{
    std::vector<DiffEntry> entries = kEntries;
    // An unchanged file adds no lines but has been compared, so the total goes from 3 files to 4
    // and a row of zeros appears for files without an extension.
    entries.push_back(DiffEntryOf("Makefile", "", DiffStatus::Unchanged, {}));
    const std::vector<ComparisonRow> rows = ComparisonRows(entries, ComparisonTotals(entries));
    const std::vector<ComparisonCells> expected = {
        {"a.c", "変更", "1行", "0行", "2行", "1行", "0行", "0行"},
        {"b.h", "追加(全体)", "3行", "1行", "0行", "0行", "0行", "0行"},
        {"c.c", "削除", "0行", "0行", "0行", "0行", "4行", "2行"},
        {"n.txt", "対象外", "0行", "0行", "0行", "0行", "0行", "0行"},
        {"u.c", "読込不可", "0行", "0行", "0行", "0行", "0行", "0行"},
        {"Makefile", "同一", "0行", "0行", "0行", "0行", "0行", "0行"},
        {"拡張子別 (拡張子なし) (1ファイル)", "", "0行", "0行", "0行", "0行", "0行", "0行"},
        {"拡張子別 .c (2ファイル)", "", "1行", "0行", "2行", "1行", "4行", "2行"},
        {"拡張子別 .h (1ファイル)", "", "3行", "1行", "0行", "0行", "0行", "0行"},
        {"合計 (4ファイル)", "", "4行", "1行", "2行", "1行", "4行", "2行"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].cells, expected[k]);
        const auto kind = k < 6 ? ComparisonRow::Kind::File : k < 9 ? ComparisonRow::Kind::Extension : ComparisonRow::Kind::Total;
        EXPECT_EQ(rows[k].kind, kind);
        // Only file rows are checked for their entry, the index that leads from a row back to its
        // file.
        if (k < 6) {
            EXPECT_EQ(rows[k].entry, k);
        }
    }
}

}  // namespace
}  // namespace ruvo
