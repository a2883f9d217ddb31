#include "results/print_results.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>


namespace ruvo {
namespace {

constexpr int kFramePenWidth = 10;
constexpr Rgb kFrameBlue{0, 0, 255};
constexpr Rgb kTitleRed{255, 0, 0};
constexpr Rgb kHeadingTeal{0, 128, 128};
constexpr Rgb kRowGrey{128, 128, 128};

// Everything below the title frame sits this far lower than its line slot.
constexpr int kTopOffset = 76;
constexpr int kFrameRight = 700;
// What the last column, a share or a count, needs at most.
constexpr int kLastColumnRoom = 400;

// The title, headings and where each column starts.
struct PrintedTable {
    std::string_view title;
    std::span<const std::string_view> headings;
    std::span<const int> columnX;  // one per heading
};

constexpr int kCountColumnX[6] = {50, 700, 1100, 1600, 2000, 2400};
constexpr std::string_view kCountHeadings[6] = {"ソース名称", "ソース行", "コメント行", "空白行", "全体行", "コメント割合"};
constexpr PrintedTable kCountTable = {"Ｒｕｖｏ《 行数の詳細 》", kCountHeadings, kCountColumnX};

constexpr int kComparisonColumnX[8] = {50, 1500, 1950, 2450, 2950, 3450, 3950, 4450};
constexpr std::string_view kComparisonHeadings[8] = {"ソース名称", "状態",     "追加ソース", "追加コメント",
                                                     "変更ソース", "変更コメント", "削除ソース", "削除コメント"};
constexpr PrintedTable kComparisonTable = {"Ｒｕｖｏ《 比較の詳細 》", kComparisonHeadings, kComparisonColumnX};

int SlotY(int slot, int linePitch) { return (2 * slot + 3) * linePitch + kTopOffset; }

void Line(PrintSurface& surface, int x1, int y1, int x2, int y2)
{
    surface.MoveTo(x1, y1);
    surface.LineTo(x2, y2);
}

struct FrameRight {
    int outer;
    int inner;
};

// The fixed edges while the title fits. The printer's font can be wider than
// the one the frame was made for; then the frame grows to leave one average
// character between the title and the inner frame, clear of the pen.
FrameRight FrameRightFor(int charWidth, int titleWidth)
{
    const int inner = std::max(kFrameRight - 20, charWidth + titleWidth + charWidth);
    return {inner + 20, inner};
}

// A double frame round the title, then the column headings. The order of
// the strokes is kept so that overlapping ends look the same on every sheet.
void DrawPageHeader(PrintSurface& surface, const PrintedTable& table, int linePitch, int charWidth, FrameRight right)
{
    const int h = linePitch;
    const int w = charWidth;
    Line(surface, w - 23, h, w - 23, h + 126);
    Line(surface, w - 3, h + 20, w - 3, h + 106);
    Line(surface, w - 23, h, right.outer, h);
    Line(surface, w, h + 20, right.inner, h + 20);
    surface.SetTransparentBackground();
    surface.SetTextColour(kTitleRed);
    surface.TextOut(w, h + 30, table.title);
    Line(surface, w - 23, h + 126, right.outer, h + 126);
    Line(surface, w, h + 106, right.inner, h + 106);
    Line(surface, right.outer, h, right.outer, h + 126);
    Line(surface, right.inner, h + 20, right.inner, h + 106);
    surface.SetTransparentBackground();
    surface.SetTextColour(kHeadingTeal);
    const int y = 3 * h + kTopOffset;
    for (std::size_t column = 0; column < table.headings.size(); ++column) {
        surface.TextOut(table.columnX[column], y, table.headings[column]);
    }
}

// A line of a sheet: a row's cells, or the totals in the headings' colour.
struct PrintLine {
    std::span<const std::string> cells;
    Rgb colour;
};

// Row slots a sheet holds above its footer, which keeps a blank line
// between itself and the last row; one at least, however short the sheet.
int SlotsPerSheet(int pageHeight, int linePitch)
{
    int slots = 0;
    while (SlotY(slots + 1, linePitch) + 3 * linePitch <= pageHeight) ++slots;
    return std::max(slots, 1);
}

void DrawLine(PrintSurface& surface, const PrintedTable& table, const PrintLine& line, int y, int charWidth)
{
    surface.SetTransparentBackground();
    surface.SetTextColour(line.colour);
    const auto widthOf = [&surface](std::string_view text) { return surface.TextWidth(text); };
    const std::size_t columns = std::min(table.headings.size(), line.cells.size());
    for (std::size_t column = 0; column < columns; ++column) {
        const std::string& cell = line.cells[column];
        if (cell.empty()) continue;
        if (column + 1 == table.columnX.size()) {
            surface.TextOut(table.columnX[column], y, cell);
            continue;
        }
        const int room = table.columnX[column + 1] - table.columnX[column] - charWidth;
        surface.TextOut(table.columnX[column], y, ElidedToWidth(cell, room, widthOf));
    }
}

void DrawFooter(PrintSurface& surface, const PrintedTable& table, int sheet, int sheets, std::string_view date,
                int y)
{
    surface.SetTransparentBackground();
    surface.SetTextColour(kRowGrey);
    if (!date.empty()) surface.TextOut(table.columnX.front(), y, date);
    surface.TextOut(table.columnX.back(), y, std::to_string(sheet) + " / " + std::to_string(sheets));
}

bool PrintLines(const std::vector<PrintLine>& lines, const PrintedTable& fixedTable, std::string_view date,
                PrintSurface& surface)
{
    // A sheet wider than the columns gives the names the room to spare.
    std::vector<int> columnX(fixedTable.columnX.begin(), fixedTable.columnX.end());
    const int spare = surface.ClipBoxWidth() - (columnX.back() + kLastColumnRoom);
    for (std::size_t column = 1; spare > 0 && column < columnX.size(); ++column) columnX[column] += spare;
    PrintedTable table = fixedTable;
    table.columnX = columnX;
    const int pageHeight = surface.ClipBoxHeight();
    surface.SelectPen(kFramePenWidth, kFrameBlue);
    const PrintTextMetrics metrics = surface.TextMetrics();
    const int linePitch = metrics.height + metrics.externalLeading;
    const int charWidth = metrics.averageCharWidth;
    const FrameRight frameRight = FrameRightFor(charWidth, surface.TextWidth(table.title));

    const int slots = SlotsPerSheet(pageHeight, linePitch);
    const int sheets = std::max(1, static_cast<int>((lines.size() + static_cast<std::size_t>(slots) - 1) /
                                                    static_cast<std::size_t>(slots)));
    const PrintJob job = surface.Job();
    const int first = std::max(job.firstPage, 1);
    const int last = job.lastPage <= 0 ? sheets : std::min(job.lastPage, sheets);
    if (!surface.StartDoc(kPrintDocumentName)) return false;
    for (int copy = 0; copy < std::max(job.copies, 1); ++copy) {
        for (int sheet = first; sheet <= last; ++sheet) {
            surface.StartPage();
            const std::size_t from = static_cast<std::size_t>((sheet - 1) * slots);
            const std::size_t to = std::min(lines.size(), from + static_cast<std::size_t>(slots));
            if (from < to) DrawPageHeader(surface, table, linePitch, charWidth, frameRight);
            for (std::size_t i = from; i < to; ++i) {
                DrawLine(surface, table, lines[i], SlotY(static_cast<int>(i - from) + 1, linePitch), charWidth);
            }
            DrawFooter(surface, table, sheet, sheets, date, pageHeight - linePitch);
            surface.EndPage();
        }
    }
    surface.EndDoc();
    return true;
}

}  // namespace

std::string ElidedToWidth(std::string_view text, int room, const std::function<int(std::string_view)>& widthOf)
{
    if (widthOf(text) <= room) return std::string(text);
    // Where each character starts, and the end.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    const std::size_t characters = starts.size() - 1;
    // The end holds the file name: it keeps two characters of three.
    const auto keeping = [&](std::size_t kept) {
        const std::size_t head = kept / 3;
        const std::size_t tail = kept - head;
        return std::string(text.substr(0, starts[head])) + "…" + std::string(text.substr(starts[characters - tail]));
    };
    std::size_t fits = 0;
    std::size_t tooWide = characters;
    while (tooWide - fits > 1) {
        const std::size_t middle = (fits + tooWide) / 2;
        if (widthOf(keeping(middle)) <= room) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return keeping(fits);
}

bool PrintResultRows(const PrintedReport& report, PrintSurface& surface)
{
    std::vector<PrintLine> lines;
    lines.reserve(report.rows.size() + 1);
    for (const PrintedRow& row : report.rows) lines.push_back({row, kRowGrey});
    if (!report.totals[0].empty()) lines.push_back({report.totals, kHeadingTeal});
    return PrintLines(lines, kCountTable, report.date, surface);
}

bool PrintComparisonRows(const std::vector<std::vector<std::string>>& rows, PrintSurface& surface)
{
    std::vector<PrintLine> lines;
    lines.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) lines.push_back({row, kRowGrey});
    return PrintLines(lines, kComparisonTable, "", surface);
}

}  // namespace ruvo
