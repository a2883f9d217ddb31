#include "cli/diff_output.h"

#include <map>

#include "cli/aligned_columns.h"
#include "cli/json_path.h"
#include "cli/json_report.h"
#include "cli/report_bytes.h"
#include "cli/terminal_text.h"
#include "platform/cp932_codec.h"

namespace ruvo {

namespace {

using Json = nlohmann::ordered_json;

struct DiffTotals {
    long long files = 0;
    LineChanges changes;
};

bool Compared(const FileDiff& diff)
{
    return diff.status != DiffStatus::NotCounted && diff.status != DiffStatus::Unreadable;
}

// Totals of the compared files, and per extension in byte order.
struct AllTotals {
    DiffTotals all;
    std::map<std::string, DiffTotals> byExtension;

    explicit AllTotals(const std::vector<DiffEntry>& entries)
    {
        for (const DiffEntry& entry : entries) {
            if (!Compared(entry.diff)) continue;
            for (DiffTotals* totals : {&all, &byExtension[entry.extension]}) {
                ++totals->files;
                totals->changes.Add(entry.diff.changes);
            }
        }
    }
};

std::string StatusText(const FileDiff& diff, const CliTexts& texts)
{
    const std::string status(texts.statuses[static_cast<int>(diff.status)]);
    return diff.wholeFile ? Fill(texts.wholeFile, status) : status;
}

std::vector<std::string> CountCells(const LineChanges& changes, std::string_view unit)
{
    std::vector<std::string> cells;
    for (const ClassedLines* lines : {&changes.added, &changes.changed, &changes.deleted}) {
        cells.push_back(std::to_string(lines->source) + std::string(unit));
        cells.push_back(std::to_string(lines->comment) + std::string(unit));
    }
    return cells;
}

TableLine TableLineOf(const LineChanges& changes, std::string status, std::string name, const CliTexts& texts)
{
    TableLine line = CountCells(changes, texts.lineUnit);
    line.push_back(std::move(status));
    line.push_back(TerminalSafe(name));
    return line;
}

std::string Table(const std::vector<DiffEntry>& entries, const AllTotals& totals, bool summary, const CliTexts& texts)
{
    std::vector<TableLine> lines;
    lines.emplace_back(std::begin(texts.diffHeadings), std::end(texts.diffHeadings));
    for (const DiffEntry& entry : entries) {
        lines.push_back(TableLineOf(entry.diff.changes, StatusText(entry.diff, texts), entry.path, texts));
    }
    std::vector<std::size_t> ruledLines;
    if (summary) {
        ruledLines.push_back(lines.size());
        for (const auto& [extension, each] : totals.byExtension) {
            const std::string shown = extension.empty() ? std::string(texts.noExtension) : extension;
            const std::string label = Fill(texts.extensionFiles, shown, FileCount(each.files, texts));
            lines.push_back(TableLineOf(each.changes, "", label, texts));
        }
    }
    ruledLines.push_back(lines.size());
    lines.push_back(
        TableLineOf(totals.all.changes, "", Fill(texts.allFiles, FileCount(totals.all.files, texts)), texts));
    return FormatAlignedTable(lines, ruledLines);
}

constexpr std::string_view kJsonStatuses[] = {"added", "deleted", "changed", "unchanged", "notCounted", "unreadable"};

void PutChanges(Json& object, const LineChanges& changes)
{
    for (const auto& [key, lines] : {std::pair{"added", &changes.added}, std::pair{"changed", &changes.changed},
                                     std::pair{"deleted", &changes.deleted}}) {
        object[key] = {{"source", lines->source}, {"comment", lines->comment}};
    }
}

std::string JsonOf(const std::vector<DiffEntry>& entries, const AllTotals& totals, const CliOptions& options,
                   const CliTexts& texts)
{
    Json report;
    report["rules"] = RulesName(options.rules);
    report["old"] = options.paths[0];
    report["new"] = options.paths[1];
    report["files"] = Json::array();
    for (const DiffEntry& entry : entries) {
        Json file;
        PutPath(file, entry.path);
        file["extension"] = entry.extension;
        file["status"] = kJsonStatuses[static_cast<int>(entry.diff.status)];
        if (entry.diff.status == DiffStatus::NotCounted) file["reason"] = texts.notCounted;
        if (entry.diff.status == DiffStatus::Unreadable) file["reason"] = ReasonOf(entry.diff.error, texts);
        file["wholeFile"] = entry.diff.wholeFile;
        PutChanges(file, entry.diff.changes);
        report["files"].push_back(std::move(file));
    }
    Json& all = report["totals"];
    all["files"] = totals.all.files;
    PutChanges(all, totals.all.changes);
    report["byExtension"] = Json::object();
    for (const auto& [extension, each] : totals.byExtension) {
        Json& object = report["byExtension"][extension];
        object["files"] = each.files;
        PutChanges(object, each.changes);
    }
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

constexpr std::string_view kReportColumns[] = {"ファイル名",     "状態",           "追加ソース行", "追加コメント行",
                                               "変更ソース行",   "変更コメント行", "削除ソース行", "削除コメント行"};

// The two roots, a row each, then the column names as the report kind lays them out.
ReportHeading HeadingOf(const CliOptions& options, ReportKind kind)
{
    ReportTexts roots;
    for (const auto& [label, root] : {std::pair{"旧", &options.paths[0]}, std::pair{"新", &options.paths[1]}}) {
        const std::string cells[] = {label, *root};
        AppendReportCells(roots, cells, 1);
    }
    const char separator = kind == ReportKind::Tab ? '\t' : ',';
    std::string columns(kReportColumns[0]);
    for (std::size_t c = 1; c < std::size(kReportColumns); ++c) {
        columns += c == 1 && kind == ReportKind::Text ? '\n' : separator;
        columns += kReportColumns[c];
    }
    columns += kind == ReportKind::Text ? "\n================================================\n" : "\n";
    ReportHeading heading{ReportBody(roots.utf8, kind) + columns, std::nullopt};
    const std::optional<std::string> cp932Columns = Utf8ToCp932(columns);
    if (roots.cp932 && cp932Columns) heading.cp932 = ReportBody(*roots.cp932, kind) + *cp932Columns;
    return heading;
}

// Reports are Japanese whatever the user's language, as the count's are.
std::string ReportOf(const std::vector<DiffEntry>& entries, const AllTotals& totals, ReportKind kind,
                     const CliOptions& options)
{
    ReportTexts rows;
    const auto append = [&](std::string name, std::string status, const LineChanges& changes) {
        std::vector<std::string> cells = {std::move(name), std::move(status)};
        for (std::string& count : CountCells(changes, "")) cells.push_back(std::move(count));
        AppendReportCells(rows, cells, 0);
    };
    for (const DiffEntry& entry : entries) append(entry.path, StatusText(entry.diff, kJapaneseTexts), entry.diff.changes);
    append("合計", "", totals.all.changes);
    return ReportBytes(rows, HeadingOf(options, kind), kind, options.encoding, options.lfLineEnds);
}

}  // namespace

std::string DiffOutput(const std::vector<DiffEntry>& entries, const CliOptions& options, const CliTexts& texts)
{
    const AllTotals totals(entries);
    switch (options.output) {
    case OutputKind::Table: return Table(entries, totals, options.summary, texts);
    case OutputKind::Json: return JsonOf(entries, totals, options, texts);
    case OutputKind::Comma: return ReportOf(entries, totals, ReportKind::Comma, options);
    case OutputKind::Tab: return ReportOf(entries, totals, ReportKind::Tab, options);
    case OutputKind::Text: return ReportOf(entries, totals, ReportKind::Text, options);
    }
    return {};
}

}  // namespace ruvo
