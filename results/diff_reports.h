#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/counting_rules.h"
#include "engine/file_diff.h"
#include "results/json_writer.h"
#include "results/report_writer.h"
#include "results/streamed_report.h"

namespace ruvo {

struct DiffTotals {
    long long files = 0;
    LineChanges changes;
};

// Totals of the files compared (not those left out or unreadable), and per
// extension in byte order.
struct ComparisonTotals {
    DiffTotals all;
    std::map<std::string, DiffTotals> byExtension;

    explicit ComparisonTotals(const std::vector<DiffEntry>& entries);
};

// The two roots compared, as given.
struct ComparedRoots {
    std::string oldRoot;
    std::string newRoot;
};

// A file's status as the reports name it, in Japanese whatever the
// reader's language, as the count's reports are.
std::string ReportStatusText(const FileDiff& diff);
inline constexpr std::string_view kReportStatuses[] = {"追加", "削除", "変更", "同一", "対象外", "読込不可"};
inline constexpr std::string_view kReportWholeFile = "(全体)";
// The reports' column names.
inline constexpr std::string_view kComparisonReportColumns[] = {"ファイル名",   "状態",         "追加ソース行",
                                                                "追加コメント行", "変更ソース行", "変更コメント行",
                                                                "削除ソース行",   "削除コメント行"};

// The six counts of a change, added, changed and deleted, source then
// comment, each followed by `unit`.
std::vector<std::string> ChangeCells(const LineChanges& changes, std::string_view unit);

// The comparison as UTF-8 JSON: its rules and roots, every file with its
// status and changes, the totals, and the totals by extension.
std::string ComparisonJson(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals,
                           CountingRules rules, const ComparedRoots& roots, const ReasonTexts& reasons);

// The comparison as a csv, xls or txt report under a header naming the two
// roots, a row a file and a total.
std::string ComparisonReport(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals, ReportKind kind,
                             const ComparedRoots& roots, ReportEncoding encoding, bool lfLineEnds);

}  // namespace ruvo
