#include "results/report_writer.h"

#include "platform/cp932_codec.h"
#include "platform/replace_file.h"

namespace ruvo {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

void AppendWithCrLf(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

}  // namespace

std::string EncodeReport(const ReportTexts& texts, ReportKind kind)
{
    const std::string_view header = ReportHeader(kind);
    const std::string& body = ReportBody(texts, kind);
    std::string text;
    text.reserve(header.size() + body.size() + body.size() / 8 + 16);
    AppendWithCrLf(text, header);
    AppendWithCrLf(text, body);
    if (auto cp932 = Utf8ToCp932(text)) return std::move(*cp932);
    std::string utf8;
    utf8.reserve(kUtf8ByteOrderMark.size() + text.size());
    utf8 += kUtf8ByteOrderMark;
    utf8 += text;
    return utf8;
}

bool WriteReport(const ReportTexts& texts, const std::string& path, ReportKind kind, FileError& error)
{
    return ReplaceFileContents(path, EncodeReport(texts, kind), error);
}

}  // namespace ruvo
