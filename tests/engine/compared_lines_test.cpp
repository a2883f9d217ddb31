#include "engine/compared_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/line_sequence.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// Rows as "=1" (kept), "~2" (changed), "+3" (added), each by its line of
// the new file from 1, and "-2" (deleted) by its line of the old one.
std::string RowsOf(const ComparedLines& lines)
{
    std::string shown;
    for (const ComparedRow& row : lines.rows) {
        if (!shown.empty()) shown += ' ';
        shown += "=~+-"[static_cast<int>(row.change)];
        shown += std::to_string(row.line + 1);
    }
    return shown;
}

// The changes the marks add up to, each line by its class as counted.
LineChanges MarkedChanges(const ComparedLines& lines)
{
    LineChanges changes;
    for (const ComparedRow& row : lines.rows) {
        const LineKind kind = (row.old ? lines.oldIndex : lines.newIndex).kinds[row.line];
        const auto lineClass = static_cast<std::uint8_t>(
            (kind == LineKind::Source || kind == LineKind::Both ? kSourceLine : 0) |
            (kind == LineKind::Comment || kind == LineKind::Both ? kCommentLine : 0));
        switch (row.change) {
        case LineChange::Changed: changes.changed.Add(lineClass); break;
        case LineChange::Added: changes.added.Add(lineClass); break;
        case LineChange::Deleted: changes.deleted.Add(lineClass); break;
        case LineChange::Kept: EXPECT_TRUE(row.old == false); break;
        }
    }
    return changes;
}

struct CompareCase {
    const char* label;
    std::optional<std::string> before;  // none: the file is on one side only
    std::optional<std::string> after;
    std::string rows;
    DiffLimits limits = {};
};

// Every line of the new file is shown once, in order, the deleted lines of
// the old one after the new lines of their stretch; the marks add up to
// what the comparison counted, by either rule set.
TEST(ComparedLinesTest, MarksAreTheComparisonsCounts)
{
    const std::vector<CompareCase> cases = {
        {"changed, then changed and added", "a;\nb;\nc;\nd;\n", "a;\nB;\nc;\nx;\n// y\n", "=1 ~2 =3 ~4 +5"},
        {"deleted where it was", "a;\nb;\n// c\nd;\n", "a;\nd;\n", "=1 -2 -3 =2"},
        {"blank lines kept, a line added among them", "a;\n\nb;\n", "a;\n\n\nc;\nb;\n", "=1 =2 =3 +4 =5"},
        {"more deleted than added", "a;\nb;\nc;\nd;\n", "a;\nx; // n\nd;\n", "=1 ~2 -3 =3"},
        {"an added file", std::nullopt, "a;\n\n/* b */\n", "+1 =2 +3"},
        {"a deleted file", "a;\n\nb;\n", std::nullopt, "-1 -3"},
        {"beyond the cap, one stretch", "a;\nb;\nc;\n", "x;\nb;\nc;\nd;\n", "~1 ~2 ~3 +4", DiffLimits{0, 0}},
    };
    test::TempFolder folder;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CompareCase& c = cases[k];
        SCOPED_TRACE(c.label);
        FilePair pair;
        if (c.before) pair.oldPath = folder.Write("old" + std::to_string(k) + ".c", *c.before);
        if (c.after) pair.newPath = folder.Write("new" + std::to_string(k) + ".c", *c.after);
        for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
            SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
            ComparedLines lines;
            FileError error;
            ASSERT_TRUE(CompareLines(pair, rules, lines, error, c.limits));
            EXPECT_EQ(RowsOf(lines), c.rows);
            EXPECT_EQ(MarkedChanges(lines), lines.diff.changes);
            FileDiffer differ(rules, c.limits);
            EXPECT_EQ(lines.diff.changes, differ.Compare(pair).changes);
        }
    }
}

TEST(ComparedLinesTest, ASideThatCannotBeReadIsAFailure)
{
    test::TempFolder folder;
    const FilePair pair{folder.Path() + "/gone.c", folder.Write("new.c", "a;\n")};
    ComparedLines lines;
    FileError error;
    EXPECT_FALSE(CompareLines(pair, CountingRules::Standard, lines, error));
    EXPECT_EQ(error.path, pair.oldPath);
    EXPECT_EQ(lines.diff.status, DiffStatus::Unreadable);
}

}  // namespace
}  // namespace ruvo
