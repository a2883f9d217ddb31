#include "results/report_texts.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/utf8_validator.h"
#include "platform/cp932_codec.h"
#include "platform/path_parts.h"
#include "results/cell_texts.h"

namespace ruvo {

namespace {

// Length of the valid UTF-8 sequence `text` starts with; 0 when it starts with none.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length <= text.size() && IsUtf8(text.substr(0, length)) ? length : 0;
}

// The name's UTF-8 stays readable and each other byte shows as \xHH, so the text is valid UTF-8.
std::string EscapeNonUtf8(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        if (const std::size_t length = Utf8SequenceLength(name.substr(i))) {
            out += name.substr(i, length);
            i += length;
            continue;
        }
        const auto b = static_cast<unsigned char>(name[i++]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

struct NameForms {
    std::string text;
    std::optional<std::string> cp932;
};

// Valid UTF-8 is taken for UTF-8, as the counter takes a file's content;
// any other name was most likely written by a CP932 system.
NameForms FormsOf(std::string_view name)
{
    if (IsUtf8(name)) return {std::string(name), Utf8ToCp932(name)};
    if (auto text = Cp932ToUtf8(name)) return {std::move(*text), std::string(name)};
    return {EscapeNonUtf8(name), std::nullopt};
}

// Quotes only what a reader of `separator`-separated rows would misparse,
// and puts ' before what a spreadsheet would run as a formula; every other
// name stays byte for byte. The bytes looked for are below 0x40, or the
// first, so never part of a UTF-8 or CP932 character.
void AppendName(std::string& out, std::string_view name, char separator)
{
    const bool quote = name.find_first_of(std::string_view("\"\r\n")) != std::string_view::npos ||
                       name.find(separator) != std::string_view::npos;
    const bool guard = !name.empty() && std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos;
    if (quote) out += '"';
    if (guard) out += '\'';
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    if (quote) out += '"';
}

void AppendSeparatedRow(std::string& out, std::span<const std::string> cells, std::size_t nameCell, char separator)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) out += separator;
        if (c == nameCell) {
            AppendName(out, cells[c], separator);
        } else {
            out += cells[c];
        }
    }
    out += '\n';
}

// The first cell on a line of its own, the others after it on one line.
void AppendTextRow(std::string& out, std::span<const std::string> cells)
{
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

// The cells in the bodies' encoding, the name among them, in every body
// or only in that of `only`.
void AppendRow(ReportBodies& bodies, std::span<const std::string> cells, std::size_t nameCell,
               std::optional<ReportKind> only)
{
    if (!only || *only == ReportKind::Comma) AppendSeparatedRow(bodies.csvReport, cells, nameCell, ',');
    if (!only || *only == ReportKind::Tab) AppendSeparatedRow(bodies.tabReport, cells, nameCell, '\t');
    if (!only || *only == ReportKind::Text) AppendTextRow(bodies.textReport, cells);
}

// The cells other than the name converted in one go, a line each: a
// conversion costs far more than the few bytes of a cell. No cell holds a
// line feed, and in CP932 byte 0x0A is never part of a character.
std::optional<std::vector<std::string>> Cp932Cells(std::span<const std::string> cells, std::size_t nameCell)
{
    std::string joined;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c != nameCell) (joined += cells[c]) += '\n';
    }
    const std::optional<std::string> converted = Utf8ToCp932(joined);
    if (!converted) return std::nullopt;
    std::vector<std::string> encoded(cells.size());
    std::size_t start = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c == nameCell) continue;
        const std::size_t end = converted->find('\n', start);
        encoded[c] = converted->substr(start, end - start);
        start = end + 1;
    }
    return encoded;
}

void AppendCells(ReportTexts& texts, std::span<const std::string> cells, std::size_t nameCell,
                 std::optional<ReportKind> only)
{
    NameForms name = FormsOf(cells[nameCell]);
    std::vector<std::string> utf8(cells.begin(), cells.end());
    utf8[nameCell] = std::move(name.text);
    AppendRow(texts.utf8, utf8, nameCell, only);
    if (!texts.cp932) return;
    std::optional<std::vector<std::string>> cp932 = Cp932Cells(cells, nameCell);
    if (name.cp932 && cp932) {
        (*cp932)[nameCell] = std::move(*name.cp932);
        AppendRow(*texts.cp932, *cp932, nameCell, only);
    } else {
        texts.cp932.reset();
    }
}

}  // namespace

void ClearReportTexts(ReportTexts& texts)
{
    texts = ReportTexts{};
}

void AppendReportRow(ReportTexts& texts, const ResultRow& row)
{
    AppendCells(texts, ResultCellsOf(row), 0, std::nullopt);
}

void AppendReportRow(ReportTexts& texts, std::string_view name, const CountedFile& counted, ReportKind kind)
{
    AppendCells(texts, ResultCellsOf(name, counted), 0, kind);
}

void AppendReportCells(ReportTexts& texts, std::span<const std::string> cells, std::size_t nameCell)
{
    AppendCells(texts, cells, nameCell, std::nullopt);
}

void AppendTabSeparatedText(std::string& out, std::span<const std::string> cells, std::size_t nameCell)
{
    std::vector<std::string> text(cells.begin(), cells.end());
    text[nameCell] = FormsOf(cells[nameCell]).text;
    AppendSeparatedRow(out, text, nameCell, '\t');
}

std::string ReportNameText(std::string_view name) { return FormsOf(name).text; }

std::string_view ReportHeader(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Comma: return kCommaReportHeader;
    case ReportKind::Tab: return kTabReportHeader;
    case ReportKind::Text: return kTextReportHeader;
    }
    return {};
}

const std::string& ReportBody(const ReportBodies& bodies, ReportKind kind)
{
    switch (kind) {
    case ReportKind::Comma: return bodies.csvReport;
    case ReportKind::Tab: return bodies.tabReport;
    case ReportKind::Text: return bodies.textReport;
    }
    return bodies.textReport;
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
