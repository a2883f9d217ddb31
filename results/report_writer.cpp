#include "results/report_writer.h"

#include <algorithm>

#include "platform/cp932_codec.h"
#include "platform/replace_file.h"

namespace ruvo {

// Neither LF nor '"' is ever part of a CP932 character, so its bytes are
// gone through alike. A '"' comes only from a quoted name, which holds
// each of its own doubled: every other one opens or closes a name.
void AppendReportLines(std::string& out, std::string_view text, ReportKind kind, bool crLf)
{
    if (!crLf) {
        out += text;
        return;
    }
    const std::string_view stops = kind == ReportKind::Text ? "\n" : "\n\"";
    bool inName = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t stop = std::min(text.find_first_of(stops, at), text.size());
        out.append(text, at, stop - at);
        if (stop == text.size()) break;
        if (text[stop] == '"') {
            inName = !inName;
        } else if (!inName) {
            out += '\r';
        }
        out += text[stop];
        at = stop + 1;
    }
}

ReportHeading CountReportHeading(ReportKind kind)
{
    const std::string_view header = ReportHeader(kind);
    return {std::string(header), Utf8ToCp932(header)};
}

std::string EncodeReport(const ReportTexts& texts, ReportKind kind)
{
    return EncodeReport(texts, CountReportHeading(kind), kind);
}

std::string EncodeReport(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind)
{
    const bool cp932 = texts.cp932 && heading.cp932;
    const std::string& body = ReportBody(cp932 ? *texts.cp932 : texts.utf8, kind);
    std::string out;
    out.reserve(kUtf8ByteOrderMark.size() + heading.utf8.size() + body.size() + body.size() / 8 + 16);
    if (cp932) {
        AppendReportLines(out, *heading.cp932, kind);
    } else {
        out += kUtf8ByteOrderMark;
        AppendReportLines(out, heading.utf8, kind);
    }
    AppendReportLines(out, body, kind);
    return out;
}

bool WriteReport(const ReportTexts& texts, const std::string& path, ReportKind kind, FileError& error)
{
    return ReplaceFileContents(path, EncodeReport(texts, kind), error);
}

}  // namespace ruvo
