#include "cli/terminal_table.h"

#include <algorithm>
#include <string>

#include "cli/terminal_text.h"

namespace ruvo {

namespace {

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

TableLine LineOf(const LineTotals& counts, const std::string& name, const CliTexts& texts)
{
    const auto lines = [&](long long value) { return std::to_string(value) + std::string(texts.lineUnit); };
    return {lines(counts.sourceLines), lines(counts.commentLines), lines(counts.blankLines),
            lines(counts.totalLines),  std::to_string(counts.Ratio()) + "%", TerminalSafe(name)};
}

void AppendPadded(std::string& out, const std::string& cell, std::size_t width, bool alignRight)
{
    const std::string padding(width - std::min(width, DisplayWidth(cell)), ' ');
    out += alignRight ? padding + cell : cell;
}

}  // namespace

std::size_t DisplayWidth(const std::string& utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ++width;
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines)
{
    const std::size_t columns = lines.empty() ? 0 : lines.front().size();
    std::vector<std::size_t> widths(columns, 0);
    for (const TableLine& line : lines) {
        for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], DisplayWidth(line[c]));
    }
    std::size_t rule = 0;
    for (std::size_t w : widths) rule += w + 2;
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (std::find(ruledLines.begin(), ruledLines.end(), l) != ruledLines.end()) {
            out += std::string(rule - 2, '-') + "\n";
        }
        for (std::size_t c = 0; c < columns; ++c) {
            const bool last = c + 1 == columns;
            // Headings, like the numbers below them, sit at the right edge.
            AppendPadded(out, lines[l][c], last ? 0 : widths[c], !last);
            out += last ? "\n" : "  ";
        }
    }
    return out;
}

std::string FormatTerminalTable(const std::vector<FileResult>& results, const LineTotals& totals,
                                const std::vector<ExtensionTotals>* byExtension, const CliTexts& texts)
{
    std::vector<TableLine> lines;
    lines.emplace_back(std::begin(texts.headings), std::end(texts.headings));
    for (const FileResult& result : results) {
        if (result.counted.outcome == CountOutcome::Counted) {
            LineTotals counts;
            counts.Add(result.counted);
            lines.push_back(LineOf(counts, result.name, texts));
        }
    }
    // Each block below the files starts at the line its rule goes above.
    std::vector<std::size_t> ruledLines;
    if (byExtension != nullptr) {
        ruledLines.push_back(lines.size());
        for (const ExtensionTotals& entry : *byExtension) {
            const std::string extension = entry.extension.empty() ? std::string(texts.noExtension) : entry.extension;
            const std::string label = Fill(texts.extensionFiles, extension, FileCount(entry.totals.files, texts));
            lines.push_back(LineOf(entry.totals, label, texts));
        }
    }
    ruledLines.push_back(lines.size());
    lines.push_back(LineOf(totals, Fill(texts.allFiles, FileCount(totals.files, texts)), texts));

    return FormatAlignedTable(lines, ruledLines);
}

}  // namespace ruvo
