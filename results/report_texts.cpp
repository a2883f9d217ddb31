#include "results/report_texts.h"

#include <cstddef>

#include "platform/path_parts.h"
#include "results/cell_texts.h"

namespace ruvo {

namespace {

// Quotes only what a reader of `separator`-separated rows would misparse;
// every other name stays byte for byte as the user sees it.
void AppendName(std::string& out, std::string_view name, char separator)
{
    const bool quote = name.find_first_of(std::string_view("\"\r\n")) != std::string_view::npos ||
                       name.find(separator) != std::string_view::npos;
    if (!quote) {
        out += name;
        return;
    }
    out += '"';
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendSeparatedRow(std::string& out, const ResultRow& row, char separator)
{
    const ResultCells cells = ResultCellsOf(row);
    AppendName(out, cells.front(), separator);
    for (std::size_t c = 1; c < cells.size(); ++c) {
        out += separator;
        out += cells[c];
    }
    out += '\n';
}

void AppendTextRow(std::string& out, const ResultRow& row)
{
    const ResultCells cells = ResultCellsOf(row);
    out += cells.front();
    out += '\n';
    for (std::size_t c = 1; c < cells.size(); ++c) {
        if (c > 1) out += ',';
        out += cells[c];
    }
    out += '\n';
    out.append(48, '-');
    out += '\n';
}

}  // namespace

void ClearReportTexts(ReportTexts& texts)
{
    texts.csvReport.clear();
    texts.tabReport.clear();
    texts.textReport.clear();
}

void AppendReportRow(ReportTexts& texts, const ResultRow& row)
{
    AppendSeparatedRow(texts.csvReport, row, ',');
    AppendSeparatedRow(texts.tabReport, row, '\t');
    AppendTextRow(texts.textReport, row);
}

std::string_view ReportHeader(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Comma: return kCommaReportHeader;
    case ReportKind::Tab: return kTabReportHeader;
    case ReportKind::Text: return kTextReportHeader;
    }
    return {};
}

const std::string& ReportBody(const ReportTexts& texts, ReportKind kind)
{
    switch (kind) {
    case ReportKind::Comma: return texts.csvReport;
    case ReportKind::Tab: return texts.tabReport;
    case ReportKind::Text: return texts.textReport;
    }
    return texts.textReport;
}

std::optional<ReportKind> ReportKindForPath(std::string_view path)
{
    const std::string_view extension = SplitPath(path).extension;
    if (extension == ".csv") return ReportKind::Comma;
    if (extension == ".xls") return ReportKind::Tab;
    if (extension == ".txt") return ReportKind::Text;
    return std::nullopt;
}

}  // namespace ruvo
