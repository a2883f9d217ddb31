#include "results/print_results.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/path_parts.h"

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

// The title, headings and where each column starts.
struct PrintedTable {
    std::string_view title;
    std::span<const std::string_view> headings;
    std::span<const int> columnX;  // one per heading
    bool namesOnly;                // the first cell prints as file name and extension only
};

constexpr int kCountColumnX[6] = {50, 700, 1100, 1600, 2000, 2400};
constexpr std::string_view kCountHeadings[6] = {"ソース名称", "ソース行", "コメント行", "空白行", "全体行", "コメント割合"};
constexpr PrintedTable kCountTable = {"Ｒｕｖｏ《 行数の詳細 》", kCountHeadings, kCountColumnX, true};

constexpr int kComparisonColumnX[8] = {50, 1500, 1950, 2450, 2950, 3450, 3950, 4450};
constexpr std::string_view kComparisonHeadings[8] = {"ソース名称", "状態",     "追加ソース", "追加コメント",
                                                     "変更ソース", "変更コメント", "削除ソース", "削除コメント"};
constexpr PrintedTable kComparisonTable = {"Ｒｕｖｏ《 比較の詳細 》", kComparisonHeadings, kComparisonColumnX,
                                           false};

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

template <class Row>
bool PrintRows(const std::vector<Row>& rows, const PrintedTable& table, PrintSurface& surface)
{
    const int pageHeight = surface.ClipBoxHeight();
    surface.SelectPen(kFramePenWidth, kFrameBlue);
    const PrintTextMetrics metrics = surface.TextMetrics();
    const int linePitch = metrics.height + metrics.externalLeading;
    const int charWidth = metrics.averageCharWidth;
    const FrameRight frameRight = FrameRightFor(charWidth, surface.TextWidth(table.title));

    if (!surface.StartDoc(kPrintDocumentName)) return false;
    surface.StartPage();
    int rowSlot = 1;
    for (const Row& row : rows) {
        // Tested before anything is drawn, even for the first row, so a
        // sheet too short for one row is left blank.
        if (SlotY(rowSlot, linePitch) >= pageHeight) {
            surface.EndPage();
            surface.StartPage();
            rowSlot = 1;
        }
        const std::string name(table.namesOnly ? FileNameWithExtension(row[0]) : std::string_view(row[0]));
        if (rowSlot == 1) DrawPageHeader(surface, table, linePitch, charWidth, frameRight);
        surface.SetTransparentBackground();
        surface.SetTextColour(kRowGrey);
        const int y = SlotY(rowSlot, linePitch);
        if (!name.empty()) surface.TextOut(table.columnX[0], y, name);
        for (std::size_t column = 1; column < table.headings.size() && column < row.size(); ++column) {
            surface.TextOut(table.columnX[column], y, row[column]);
        }
        ++rowSlot;
    }
    surface.EndPage();
    surface.EndDoc();
    return true;
}

}  // namespace

bool PrintResultRows(const std::vector<PrintedRow>& rows, PrintSurface& surface)
{
    return PrintRows(rows, kCountTable, surface);
}

bool PrintComparisonRows(const std::vector<std::vector<std::string>>& rows, PrintSurface& surface)
{
    return PrintRows(rows, kComparisonTable, surface);
}

}  // namespace ruvo
