#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// Columns a UTF-8 text takes in a terminal: East Asian wide characters two,
// everything else one.
std::size_t DisplayWidth(std::string_view utf8);

using TableLine = std::vector<std::string>;
// A line's cells, viewing what holds them.
using TableCells = std::span<const std::string_view>;

// Columns of lines, every column right-aligned but the last, which is left
// as it is; each column as wide as the widest cell it was fitted to.
class AlignedColumns {
public:
    void Fit(TableCells line);
    // As Fit, for cells whose widths are known without measuring them.
    void FitWidths(std::span<const std::size_t> widths);
    void AppendLine(std::string& out, TableCells line) const;
    // The spaces that right-align a cell `width` wide in `column`.
    std::size_t Padding(std::size_t column, std::size_t width) const
    {
        return widths_[column] - std::min(widths_[column], width);
    }
    // A rule as long as the columns are wide.
    void AppendRule(std::string& out) const;

private:
    std::vector<std::size_t> widths_;
};

// `lines` (the headings first, all of one width) aligned in columns; a rule
// goes above each line of `ruledLines`.
std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines);

}  // namespace ruvo
