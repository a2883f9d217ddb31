#include "results/report_texts.h"

#include <initializer_list>

#include "platform/path_parts.h"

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
    AppendName(out, row.resultName, separator);
    for (const std::string* count : {&row.sourceText, &row.commentText, &row.blankText, &row.totalText}) {
        out += separator;
        out += *count;
        out += "行";
    }
    out += separator;
    out += row.ratioText;
    out += "%\n";
}

void AppendTextRow(std::string& out, const ResultRow& row)
{
    out += row.resultName;
    out += '\n';
    for (const std::string* count : {&row.sourceText, &row.commentText, &row.blankText, &row.totalText}) {
        out += *count;
        out += "行,";
    }
    out += row.ratioText;
    out += "%\n";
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
