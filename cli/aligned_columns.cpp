/*
 * Lays out text tables for a terminal by display width instead of byte count. Lines are first
 * fitted, which widens the columns as needed, and then appended with padding taken from the final
 * widths. FormatAlignedTable runs both passes over a whole table.
 */
#include "cli/aligned_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// The bytes before the first that is not ASCII, rounded down to whole words.
std::size_t AsciiWords(std::string_view text)
{
    std::size_t i = 0;
    for (std::uint64_t word; i + sizeof word <= text.size(); i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        // The mask picks the top bit of each of the eight bytes, which is set only outside ASCII.
        // The remaining bytes, and tails shorter than a word, are left to the caller's loop.
        if (word & 0x8080808080808080u) break;
    }
    return i;
}

std::vector<std::string_view> CellsOf(const TableLine& line) { return {line.begin(), line.end()}; }

}  // namespace

std::size_t DisplayWidth(std::string_view utf8)
{
    // Most names are ASCII, a column a byte, and are taken a word at a time.
    std::size_t i = AsciiWords(utf8);
    std::size_t width = i;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ++width;
            ++i;
            continue;
        }
        // The lead byte tells the length of the sequence; a stray continuation byte counts as a
        // character of its own, one column wide.
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // Keeps the lead byte's payload bits. For E4 B8 AD the length is 3 and the mask 0x0F,
        // leaving 4; the loop then makes 0x138 and 0x4E2D, which is wide and takes two columns.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        // The size check stops at the end of a sequence that is cut short; i may then pass the
        // end, which ends the outer loop.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

void AlignedColumns::Fit(TableCells line)
{
    // Columns are only added and widened, so lines with fewer cells can be fitted in any order.
    if (widths_.size() < line.size()) widths_.resize(line.size(), 0);
    for (std::size_t c = 0; c < line.size(); ++c) widths_[c] = std::max(widths_[c], DisplayWidth(line[c]));
}

void AlignedColumns::FitWidths(std::span<const std::size_t> widths)
{
    if (widths_.size() < widths.size()) widths_.resize(widths.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) widths_[c] = std::max(widths_[c], widths[c]);
}

// The line may have no more cells than the columns fitted so far, as Padding indexes widths_
// unchecked.
void AlignedColumns::AppendLine(std::string& out, TableCells line) const
{
    for (std::size_t c = 0; c < line.size(); ++c) {
        const bool last = c + 1 == line.size();
        // Headings, like the numbers below them, sit at the right edge.
        if (!last) out.append(Padding(c, DisplayWidth(line[c])), ' ');
        out += line[c];
        if (last) {
            out += '\n';
        } else {
            out += "  ";
        }
    }
}

void AlignedColumns::AppendRule(std::string& out) const
{
    std::size_t rule = 0;
    for (std::size_t w : widths_) rule += w + 2;
    // The last column has no gap after it, so one is taken off: widths 5, 3 and 10 give 24 - 2 =
    // 22 dashes.
    out.append(rule - 2, '-');
    out += '\n';
}

std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines)
{
    AlignedColumns columns;
    // Every line is fitted before the first is written, since a later line can still widen a
    // column.
    for (const TableLine& line : lines) columns.Fit(CellsOf(line));
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (std::find(ruledLines.begin(), ruledLines.end(), l) != ruledLines.end()) columns.AppendRule(out);
        columns.AppendLine(out, CellsOf(lines[l]));
    }
    return out;
}

}  // namespace ruvo
