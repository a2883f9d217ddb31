#include "cli/terminal_table.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "cli/terminal_text.h"
#include "results/cell_texts.h"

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

using TableLine = ResultCells;
constexpr std::size_t kColumns = std::tuple_size_v<TableLine>;

TableLine LineOf(const ResultRow& row)
{
    TableLine line = ResultCellsOf(row);
    std::rotate(line.begin(), line.begin() + 1, line.end());
    for (std::string& cell : line) cell = TerminalSafe(cell);
    return line;
}

ResultRow TotalsRow(const RunTotals& totals, std::size_t files)
{
    ResultRow row;
    row.sourceText = std::to_string(totals.sourceLines);
    row.commentText = std::to_string(totals.commentLines);
    row.blankText = std::to_string(totals.blankLines);
    row.totalText = std::to_string(totals.totalLines);
    row.ratioText = std::to_string(WholePercent(totals.commentLines, totals.totalLines));
    row.resultName = "合計 (" + std::to_string(files) + " ファイル)";
    return row;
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
        const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

void RunTotals::Add(const CountedFile& file)
{
    sourceLines += file.sourceLines;
    commentLines += file.commentLines;
    blankLines += file.blankLines;
    totalLines += file.totalLines;
}

std::string FormatTerminalTable(const std::vector<ResultRow>& rows, const RunTotals& totals)
{
    std::vector<TableLine> lines;
    lines.push_back({"ソース行", "コメント行", "空白行", "全体行", "コメントの割合", "ファイル名"});
    for (const ResultRow& row : rows) lines.push_back(LineOf(row));
    lines.push_back(LineOf(TotalsRow(totals, rows.size())));

    std::array<std::size_t, kColumns> widths{};
    for (const TableLine& line : lines) {
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], DisplayWidth(line[c]));
    }
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l + 1 == lines.size()) {
            std::size_t rule = 0;
            for (std::size_t w : widths) rule += w + 2;
            out += std::string(rule - 2, '-') + "\n";
        }
        for (std::size_t c = 0; c < kColumns; ++c) {
            const bool last = c + 1 == kColumns;
            // Headings, like the numbers below them, sit at the right edge.
            AppendPadded(out, lines[l][c], last ? 0 : widths[c], !last);
            out += last ? "\n" : "  ";
        }
    }
    return out;
}

}  // namespace ruvo
