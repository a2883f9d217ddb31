// One result row named by the input, its counts made from the input's first
// bytes, added to empty report bodies and encoded as a saved report.
// Invariants:
//  - the comma body, read back by the usual quoting rules (quoted fields,
//    doubled quotes), is one record of six fields: the name, the four
//    counts with "行" and the ratio with "%"; the same with TAB for the tab
//    body;
//  - a saved report is UTF-8 after a byte order mark, or else CP932 that
//    decodes; a plain ASCII name always stays CP932;
//  - decoded, it is the header and the body with each LF made CR LF, that
//    inside a quoted name included.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_tables.h"
#include "fuzz/fuzz_check.h"
#include "platform/cp932_codec.h"
#include "results/report_texts.h"
#include "results/report_writer.h"

namespace {

// One record up to its line end; nullopt when the quoting is malformed or
// anything follows the record.
std::optional<std::vector<std::string>> ParseRecord(std::string_view text, char separator, std::string_view lineEnd)
{
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    for (;;) {
        std::string& field = fields.back();
        if (i < text.size() && text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return std::nullopt;
                field += text[i++];
            }
        }
        if (i >= text.size()) return std::nullopt;
        if (text.substr(i) == lineEnd) break;
        if (text[i] != separator) return std::nullopt;
        ++i;
        fields.emplace_back();
    }
    return fields;
}

void CheckSeparated(std::string_view body, char separator, std::string_view lineEnd, const ruvo::ResultRow& row)
{
    const auto fields = ParseRecord(body, separator, lineEnd);
    FUZZ_CHECK(fields.has_value());
    FUZZ_CHECK(fields->size() == 6);
    FUZZ_CHECK((*fields)[0] == row.resultName);
    FUZZ_CHECK((*fields)[1] == row.sourceText + "行");
    FUZZ_CHECK((*fields)[2] == row.commentText + "行");
    FUZZ_CHECK((*fields)[3] == row.blankText + "行");
    FUZZ_CHECK((*fields)[4] == row.totalText + "行");
    FUZZ_CHECK((*fields)[5] == row.ratioText + "%");
}

std::string WithCrLf(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ruvo::FileCounts counts;
    auto byte = [&](std::size_t i) { return i < size ? static_cast<std::int32_t>(data[i]) : 0; };
    counts.sourceLines = byte(0);
    counts.commentLines = byte(1);
    counts.blankLines = byte(2);
    counts.totalLines = counts.sourceLines + counts.commentLines + counts.blankLines + byte(3);
    ruvo::ResultRow row;
    const std::string name(reinterpret_cast<const char*>(data), size);
    ruvo::FillResultRow(counts, name, row);
    FUZZ_CHECK(row.resultName == name);

    ruvo::ReportTexts texts;
    ruvo::AppendReportRow(texts, row);
    CheckSeparated(texts.csvReport, ',', "\n", row);
    CheckSeparated(texts.tabReport, '\t', "\n", row);

    for (const auto kind : {ruvo::ReportKind::Comma, ruvo::ReportKind::Tab, ruvo::ReportKind::Text}) {
        const std::string saved = ruvo::EncodeReport(texts, kind);
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        std::string text;
        if (std::string_view(saved).starts_with(kBom)) {
            FUZZ_CHECK(!IsAscii(name));
            text = saved.substr(kBom.size());
        } else {
            const std::optional<std::string> decoded = ruvo::Cp932ToUtf8(saved);
            FUZZ_CHECK(decoded.has_value());
            text = *decoded;
        }
        FUZZ_CHECK(text == WithCrLf(std::string(ruvo::ReportHeader(kind)) + ruvo::ReportBody(texts, kind)));
    }
    return 0;
}
