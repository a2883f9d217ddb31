/*
 * Turns the paired files of a comparison into its totals, its JSON and its csv, tab or text
 * report. ComparisonTotals is built from the entries first and then passed with them to either
 * output: the entries give the file rows, the totals give the sums. Files that were not counted or
 * could not be read are still listed, but add nothing to the totals. The texts follow the order of
 * the added, changed and deleted counts, so ChangeCells and the column names have to change
 * together.
 */
#include "results/diff_reports.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

#include "platform/cp932_codec.h"
#include "results/json_path.h"
#include "results/reason_codes.h"
#include "results/report_texts.h"

namespace ruvo {

namespace {

using Json = nlohmann::ordered_json;

bool Compared(const FileDiff& diff)
{
    return diff.status != DiffStatus::NotCounted && diff.status != DiffStatus::Unreadable;
}

// Indexed by the numeric value of DiffStatus, so the order must follow its enumerators.
// kReportStatuses is indexed the same way and has to stay in step.
constexpr std::string_view kJsonStatuses[] = {"added", "deleted", "changed", "unchanged", "notCounted", "unreadable"};

// ordered_json keeps keys in the order they are set, so this order is the one readers see. With 12
// source and 3 comment lines added, the first key is "added": {"source": 12, "comment": 3}.
void PutChanges(Json& object, const LineChanges& changes)
{
    for (const auto& [key, lines] : {std::pair{"added", &changes.added}, std::pair{"changed", &changes.changed},
                                     std::pair{"deleted", &changes.deleted}}) {
        object[key] = {{"source", lines->source}, {"comment", lines->comment}};
    }
}

// The two roots, a row each, then the column names as the report kind lays them out.
ReportHeading HeadingOf(const ComparedRoots& roots, ReportKind kind)
{
    ReportTexts rows;
    for (const auto& [label, root] : {std::pair{"旧", &roots.oldRoot}, std::pair{"新", &roots.newRoot}}) {
        const std::string cells[] = {label, *root};
        AppendReportCells(rows, cells, 1);
    }
    const char separator = kind == ReportKind::Tab ? '\t' : ',';
    std::string columns(kComparisonReportColumns[0]);
    // For Text the first column name stands on its own line and the other seven follow on the
    // next, split by commas, as the separator is a tab for Tab alone. The other kinds have all
    // eight on one line.
    for (std::size_t c = 1; c < std::size(kComparisonReportColumns); ++c) {
        columns += c == 1 && kind == ReportKind::Text ? '\n' : separator;
        columns += kComparisonReportColumns[c];
    }
    columns += kind == ReportKind::Text ? "\n================================================\n" : "\n";
    ReportHeading heading{ReportBody(rows.utf8, kind) + columns, std::nullopt};
    // The heading gets a CP932 form only when both the root rows and the column names have one;
    // otherwise it stays nullopt and the heading is UTF-8 only.
    const std::optional<std::string> cp932Columns = Utf8ToCp932(columns);
    if (rows.cp932 && cp932Columns) heading.cp932 = ReportBody(*rows.cp932, kind) + *cp932Columns;
    return heading;
}

}  // namespace

ComparisonTotals::ComparisonTotals(const std::vector<DiffEntry>& entries)
{
    for (const DiffEntry& entry : entries) {
        if (!Compared(entry.diff)) continue;
        // The extension's entry is created here, after the check above, so an extension with no
        // compared file is absent from byExtension. An unchanged file still raises both file
        // counts.
        for (DiffTotals* totals : {&all, &byExtension[entry.extension]}) {
            ++totals->files;
            totals->changes.Add(entry.diff.changes);
        }
    }
}

std::string ReportStatusText(const FileDiff& diff)
{
    // The status is a table index too: value 2 gives 変更, and with wholeFile set 変更(全体).
    std::string status(kReportStatuses[static_cast<int>(diff.status)]);
    if (diff.wholeFile) status += kReportWholeFile;
    return status;
}

std::vector<std::string> ChangeCells(const LineChanges& changes, std::string_view unit)
{
    std::vector<std::string> cells;
    // The cells come out in the order of kComparisonReportColumns from its third name on. With the
    // unit 行, 12 added source lines give "12行"; an empty unit leaves the plain number.
    for (const ClassedLines* lines : {&changes.added, &changes.changed, &changes.deleted}) {
        cells.push_back(std::to_string(lines->source) + std::string(unit));
        cells.push_back(std::to_string(lines->comment) + std::string(unit));
    }
    return cells;
}

std::string ComparisonJson(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals,
                           CountingRules rules, const ComparedRoots& roots, const ReasonTexts& reasons)
{
    Json report;
    report["rules"] = RulesName(rules);
    report["old"] = roots.oldRoot;
    report["new"] = roots.newRoot;
    // Set as an array up front, so a comparison without entries gives [] and not null.
    report["files"] = Json::array();
    for (const DiffEntry& entry : entries) {
        Json file;
        PutPath(file, entry.path);
        file["extension"] = entry.extension;
        file["status"] = kJsonStatuses[static_cast<int>(entry.diff.status)];
        if (entry.diff.status == DiffStatus::NotCounted || entry.diff.status == DiffStatus::Unreadable) {
            file["reasonCode"] = ReasonCode(entry.diff.error, entry.diff.status == DiffStatus::NotCounted);
        }
        if (entry.diff.status == DiffStatus::NotCounted) file["reason"] = reasons.notCounted;
        if (entry.diff.status == DiffStatus::Unreadable) file["reason"] = reasons.unreadable(entry.diff.error);
        file["wholeFile"] = entry.diff.wholeFile;
        PutChanges(file, entry.diff.changes);
        report["files"].push_back(std::move(file));
    }
    // ordered_json holds its members in a vector, so adding a key to `report` can move them. `all`
    // must be filled before byExtension is added below.
    Json& all = report["totals"];
    all["files"] = totals.all.files;
    PutChanges(all, totals.all.changes);
    report["byExtension"] = Json::object();
    for (const auto& [extension, each] : totals.byExtension) {
        Json& object = report["byExtension"][extension];
        object["files"] = each.files;
        PutChanges(object, each.changes);
    }
    // Paths and roots may hold bytes that are not UTF-8. The default error handler would throw on
    // them; `replace` writes U+FFFD instead.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ComparisonReport(const std::vector<DiffEntry>& entries, const ComparisonTotals& totals, ReportKind kind,
                             const ComparedRoots& roots, ReportEncoding encoding, bool lfLineEnds)
{
    ReportTexts rows;
    const auto append = [&](std::string name, std::string status, const LineChanges& changes) {
        std::vector<std::string> cells = {std::move(name), std::move(status)};
        for (std::string& count : ChangeCells(changes, "")) cells.push_back(std::move(count));
        AppendReportCells(rows, cells, 0);
    };
    for (const DiffEntry& entry : entries) append(entry.path, ReportStatusText(entry.diff), entry.diff.changes);
    // The empty status keeps the six counts under their own columns.
    append("合計", "", totals.all.changes);
    return ReportBytes(rows, HeadingOf(roots, kind), kind, encoding, lfLineEnds);
}

}  // namespace ruvo
