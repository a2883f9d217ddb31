#include "cli/report_bytes.h"

#include <string_view>

#include "results/report_writer.h"

namespace ruvo {

namespace {

void AppendLines(std::string& out, std::string_view text, bool lfLineEnds)
{
    for (const char c : text) {
        if (c == '\n' && !lfLineEnds) out += '\r';
        out += c;
    }
}

}  // namespace

std::string ReportBytes(const ReportTexts& texts, ReportKind kind, ReportEncoding encoding, bool lfLineEnds)
{
    return ReportBytes(texts, CountReportHeading(kind), kind, encoding, lfLineEnds);
}

std::string ReportBytes(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind,
                        ReportEncoding encoding, bool lfLineEnds)
{
    if (encoding == ReportEncoding::Cp932) return EncodeReport(texts, heading, kind);
    std::string out;
    AppendLines(out, heading.utf8, lfLineEnds);
    AppendLines(out, ReportBody(texts.utf8, kind), lfLineEnds);
    return out;
}

}  // namespace ruvo
