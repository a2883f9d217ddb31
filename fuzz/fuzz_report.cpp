// One result row named by the input, its counts made from the input's first
// bytes, added to empty report bodies and encoded as a saved report.
// Invariants:
//  - each comma body, read back by the usual quoting rules (quoted fields,
//    doubled quotes), is one record of six fields: the name, the four
//    counts with "行" and the ratio with "%"; the same with TAB for the tab
//    bodies. The name is ' + name when it starts with =, +, -, @, TAB or
//    CR, else the name: in the CP932 bodies its CP932 bytes (a name that is
//    not UTF-8 as it is), in the UTF-8 bodies its text (a name that is not
//    UTF-8 read as CP932, or else with its other bytes as \xHH);
//  - CP932 bodies exist exactly when the name is UTF-8 that CP932 carries
//    exactly, or not UTF-8 but valid CP932; a plain ASCII name always is;
//  - a saved report is then those bodies in CP932, and else valid UTF-8
//    after a byte order mark; decoded, either is the header with CR LF line
//    ends and then: for the text report the UTF-8 body with each LF made
//    CR LF; for the comma and tab reports a record ending in CR LF that
//    reads as the same fields as the UTF-8 body, a line feed inside the
//    quoted name kept as it is;
//  - the same file streamed as a count streams its report gives exactly the
//    saved report in CP932, and its UTF-8 text without a byte order mark in
//    UTF-8; streamed as JSON it parses, its path the name when the name is
//    UTF-8, and else its bytes in pathBytes.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_tables.h"
#include "engine/utf8_validator.h"
#include "fuzz/fuzz_check.h"
#include "platform/cp932_codec.h"
#include "results/cell_texts.h"
#include "results/json_writer.h"
#include "results/report_texts.h"
#include "results/report_writer.h"
#include "results/streamed_report.h"
#include "tests/support/string_sink.h"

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

std::string Guarded(std::string_view name)
{
    const bool formula = !name.empty() && std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos;
    return (formula ? "'" : "") + std::string(name);
}

// `countCells` are the count cells in the body's encoding, `name` the name cell
// without its guard.
void CheckSeparated(std::string_view body, char separator, std::string_view name,
                    const std::vector<std::string>& countCells)
{
    const auto fields = ParseRecord(body, separator, "\n");
    FUZZ_CHECK(fields.has_value());
    FUZZ_CHECK(fields->size() == 6);
    FUZZ_CHECK((*fields)[0] == Guarded(name));
    for (std::size_t c = 1; c < fields->size(); ++c) FUZZ_CHECK((*fields)[c] == countCells[c - 1]);
}

bool IsUtf8(std::string_view text)
{
    ruvo::Utf8Validator validator;
    validator.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return validator.Complete();
}

// The escapes turned back into bytes; only meaningful for a name without a backslash of its own.
std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\\x" && i + 4 <= text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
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

// The file written alone by `writer`, as a count writes its output.
std::string Streamed(ruvo::ResultWriter& writer, ruvo::StringSink& sink, const std::string& name,
                     const ruvo::CountedFile& counted)
{
    std::string piece;
    writer.Shape({name, name, counted}, piece);
    writer.Add(counted, piece);
    ruvo::RunTotals totals;
    totals.Add(name, counted);
    writer.Finish(totals);
    return sink.Bytes();
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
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
    const bool utf8 = IsUtf8(name);
    const std::optional<std::string> cp932Name = utf8 ? ruvo::Utf8ToCp932(name) : std::optional<std::string>(name);
    const std::optional<std::string> decodedName = ruvo::Cp932ToUtf8(name);
    FUZZ_CHECK(texts.cp932.has_value() == (utf8 ? cp932Name.has_value() : decodedName.has_value()));
    if (IsAscii(name)) FUZZ_CHECK(texts.cp932.has_value());

    const ruvo::ResultCells cells = ruvo::ResultCellsOf(row);
    const std::vector<std::string> countCells(cells.begin() + 1, cells.end());
    const std::string& csv = texts.utf8.csvReport;
    std::string nameText = utf8 ? name : decodedName.value_or("");
    if (!utf8 && !decodedName) {
        // The escaped text is taken from the report and checked against the name's bytes.
        const auto fields = ParseRecord(csv, ',', "\n");
        FUZZ_CHECK(fields.has_value() && !fields->empty());
        nameText = (*fields)[0].substr(Guarded(name).size() - name.size());
        FUZZ_CHECK(IsUtf8(nameText));
        if (name.find('\\') == std::string::npos) FUZZ_CHECK(Unescaped(nameText) == name);
    }
    CheckSeparated(csv, ',', nameText, countCells);
    CheckSeparated(texts.utf8.tabReport, '\t', nameText, countCells);
    if (texts.cp932) {
        std::vector<std::string> cp932Cells;
        for (const std::string& cell : countCells) cp932Cells.push_back(ruvo::Utf8ToCp932(cell).value());
        CheckSeparated(texts.cp932->csvReport, ',', *cp932Name, cp932Cells);
        CheckSeparated(texts.cp932->tabReport, '\t', *cp932Name, cp932Cells);
    }

    for (const auto kind : {ruvo::ReportKind::Comma, ruvo::ReportKind::Tab, ruvo::ReportKind::Text}) {
        const std::string saved = ruvo::EncodeReport(texts, kind);
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        std::string text;
        if (texts.cp932) {
            const std::optional<std::string> decoded = ruvo::Cp932ToUtf8(saved);
            FUZZ_CHECK(decoded.has_value());
            text = *decoded;
        } else {
            FUZZ_CHECK(std::string_view(saved).starts_with(kBom));
            FUZZ_CHECK(IsUtf8(saved));
            text = saved.substr(kBom.size());
        }
        const std::string header = WithCrLf(ruvo::ReportHeader(kind));
        FUZZ_CHECK(std::string_view(text).starts_with(header));
        const std::string_view savedBody = std::string_view(text).substr(header.size());
        const std::string& body = ruvo::ReportBody(texts.utf8, kind);
        if (kind == ruvo::ReportKind::Text) {
            FUZZ_CHECK(savedBody == WithCrLf(body));
        } else {
            const char separator = kind == ruvo::ReportKind::Tab ? '\t' : ',';
            const auto savedFields = ParseRecord(savedBody, separator, "\r\n");
            FUZZ_CHECK(savedFields.has_value());
            FUZZ_CHECK(savedFields == ParseRecord(body, separator, "\n"));
        }

        // A CP932 stream goes through a spool file: one kind a run, picked by the input.
        if (static_cast<int>(kind) != byte(4) % 3) continue;
        const ruvo::CountedFile counted{ruvo::CountOutcome::Counted, counts.sourceLines, counts.commentLines,
                                        counts.blankLines, counts.totalLines, {}};
        ruvo::StringSink cp932Sink;
        ruvo::StreamedReportWriter cp932Writer(cp932Sink, kind, ruvo::ReportEncoding::Cp932, false);
        FUZZ_CHECK(Streamed(cp932Writer, cp932Sink, name, counted) == saved);
        ruvo::StringSink utf8Sink;
        ruvo::StreamedReportWriter utf8Writer(utf8Sink, kind, ruvo::ReportEncoding::Utf8, false);
        FUZZ_CHECK(Streamed(utf8Writer, utf8Sink, name, counted) == text);
    }

    ruvo::StringSink jsonSink;
    ruvo::JsonWriter json(jsonSink, {"", [](const ruvo::FileError&) { return std::string(); }},
                          ruvo::CountingRules::Standard);
    const ruvo::CountedFile counted{ruvo::CountOutcome::Counted, counts.sourceLines, counts.commentLines,
                                    counts.blankLines, counts.totalLines, {}};
    const nlohmann::json report = nlohmann::json::parse(Streamed(json, jsonSink, name, counted), nullptr, false);
    FUZZ_CHECK(!report.is_discarded());
    const nlohmann::json& file = report["files"][0];
    FUZZ_CHECK(file["source"] == counts.sourceLines && file["total"] == counts.totalLines);
    if (utf8) {
        FUZZ_CHECK(file["path"] == name && !file.contains("pathBytes"));
    } else {
        FUZZ_CHECK(file["pathBytes"] == Hex(name));
    }
    return 0;
}
