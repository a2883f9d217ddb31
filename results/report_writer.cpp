#include "results/report_writer.h"

#include "platform/cp932_codec.h"
#include "platform/replace_file.h"

namespace ruvo {

namespace {

// LF is never part of a CP932 character, so its bytes take CR LF alike.
void AppendWithCrLf(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

}  // namespace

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
        AppendWithCrLf(out, *heading.cp932);
    } else {
        out += kUtf8ByteOrderMark;
        AppendWithCrLf(out, heading.utf8);
    }
    AppendWithCrLf(out, body);
    return out;
}

bool WriteReport(const ReportTexts& texts, const std::string& path, ReportKind kind, FileError& error)
{
    return ReplaceFileContents(path, EncodeReport(texts, kind), error);
}

}  // namespace ruvo
