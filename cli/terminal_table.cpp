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
    if (alignRight) out.append(width - std::min(width, DisplayWidth(cell)), ' ');
    out += cell;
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

void AlignedColumns::Fit(const TableLine& line)
{
    if (widths_.size() < line.size()) widths_.resize(line.size(), 0);
    for (std::size_t c = 0; c < line.size(); ++c) widths_[c] = std::max(widths_[c], DisplayWidth(line[c]));
}

void AlignedColumns::AppendLine(std::string& out, const TableLine& line) const
{
    for (std::size_t c = 0; c < line.size(); ++c) {
        const bool last = c + 1 == line.size();
        // Headings, like the numbers below them, sit at the right edge.
        AppendPadded(out, line[c], last ? 0 : widths_[c], !last);
        out += last ? "\n" : "  ";
    }
}

void AlignedColumns::AppendRule(std::string& out) const
{
    std::size_t rule = 0;
    for (std::size_t w : widths_) rule += w + 2;
    out += std::string(rule - 2, '-') + "\n";
}

std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines)
{
    AlignedColumns columns;
    for (const TableLine& line : lines) columns.Fit(line);
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (std::find(ruledLines.begin(), ruledLines.end(), l) != ruledLines.end()) columns.AppendRule(out);
        columns.AppendLine(out, lines[l]);
    }
    return out;
}

TerminalTableWriter::TerminalTableWriter(OutputSink& sink, const CliTexts& texts, bool summary,
                                         std::optional<SortKey> sort)
    : sink_(sink), texts_(texts), summary_(summary), sort_(sort)
{
    ahead_.emplace_back(std::begin(texts.headings), std::end(texts.headings));
}

TableLine TerminalTableWriter::TotalsLine(const LineTotals& totals) const
{
    return LineOf(totals, Fill(texts_.allFiles, FileCount(totals.files, texts_)), texts_);
}

// The cells of the file's line, each ended by a line feed, which no cell
// holds once control bytes are escaped.
void TerminalTableWriter::Shape(const FileResult& result, std::string& piece) const
{
    if (result.counted.outcome != CountOutcome::Counted) return;
    LineTotals counts;
    counts.Add(result.counted);
    for (const std::string& cell : LineOf(counts, result.name, texts_)) (piece += cell) += '\n';
}

void TerminalTableWriter::Add(const CountedFile& counted, std::string_view piece)
{
    if (counted.outcome != CountOutcome::Counted) return;
    soFar_.Add(counted);
    // Cells of the last line are reused, so that a line takes no new memory.
    TableLine& line = streaming_ ? scratch_ : ahead_.emplace_back();
    line.resize(std::size(texts_.headings));
    for (std::size_t start = 0, c = 0; c < line.size(); ++c) {
        const std::size_t end = piece.find('\n', start);
        line[c].assign(piece.substr(start, end - start));
        start = end + 1;
    }
    if (!streaming_) {
        if (ahead_.size() > kTableLookAhead) StartStreaming();
        return;
    }
    columns_.Fit(line);
    columns_.AppendLine(pending_, line);
    if (pending_.size() >= (1u << 16)) Send();
}

void TerminalTableWriter::StartStreaming()
{
    for (const TableLine& line : ahead_) columns_.Fit(line);
    // Room for totals ten times those so far, so that the totals at the end
    // are likely to fit too.
    LineTotals roomy = soFar_;
    for (long long* count : {&roomy.sourceLines, &roomy.commentLines, &roomy.blankLines, &roomy.totalLines}) {
        *count *= 10;
    }
    columns_.Fit(TotalsLine(roomy));
    for (const TableLine& line : ahead_) columns_.AppendLine(pending_, line);
    ahead_.clear();
    ahead_.shrink_to_fit();
    streaming_ = true;
    Send();
}

void TerminalTableWriter::Send()
{
    sink_.Write(pending_);
    pending_.clear();
}

void TerminalTableWriter::Finish(const RunTotals& totals)
{
    // Each block below the files goes under a rule.
    std::vector<std::vector<TableLine>> blocks;
    if (summary_) {
        std::vector<TableLine>& block = blocks.emplace_back();
        for (const ExtensionTotals& entry : totals.ByExtension(sort_)) {
            const std::string extension = entry.extension.empty() ? std::string(texts_.noExtension) : entry.extension;
            const std::string label = Fill(texts_.extensionFiles, extension, FileCount(entry.totals.files, texts_));
            block.push_back(LineOf(entry.totals, label, texts_));
        }
    }
    blocks.push_back({TotalsLine(totals.All())});
    if (!streaming_) {
        std::vector<std::size_t> ruledLines;
        for (std::vector<TableLine>& block : blocks) {
            ruledLines.push_back(ahead_.size());
            for (TableLine& line : block) ahead_.push_back(std::move(line));
        }
        pending_ = FormatAlignedTable(ahead_, ruledLines);
    } else {
        for (const std::vector<TableLine>& block : blocks) {
            for (const TableLine& line : block) columns_.Fit(line);
        }
        for (const std::vector<TableLine>& block : blocks) {
            columns_.AppendRule(pending_);
            for (const TableLine& line : block) columns_.AppendLine(pending_, line);
        }
    }
    Send();
}

}  // namespace ruvo
