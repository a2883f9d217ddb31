#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/cell_texts.h"
#include "results/print_surface.h"

namespace ruvo {

inline constexpr std::string_view kPrintDocumentName = "Ｒｕｖｏの印字";
// Shown by the caller when the printer refuses the document.
inline constexpr std::string_view kAttachErrorMessage = "Attach Error";

// A row prints with the texts the results list shows.
using PrintedRow = ResultCells;

// A count's sheets: its rows with their names as they print (the path
// below the folder counted, or whole), the totals after the last row, and
// the date every sheet's footer shows beside its number.
struct PrintedReport {
    std::vector<PrintedRow> rows;
    PrintedRow totals;
    std::string date;
};

// Prints the report under a framed title and headings on every sheet, with
// "N / M" at its foot; only the sheets and copies the surface's job asks
// for. A text wider than its column gives up its middle. False, with
// nothing drawn, when the surface refuses to start the document.
bool PrintResultRows(const PrintedReport& report, PrintSurface& surface);

// The same for a comparison's rows as its window lists them: the name, the
// status and the six counts of a change, its totals the last row.
bool PrintComparisonRows(const std::vector<std::vector<std::string>>& rows, PrintSurface& surface);

// `text` as wide as `room` allows by `widthOf`: whole when it fits, else
// its beginning and end around "…", whole characters only.
std::string ElidedToWidth(std::string_view text, int room, const std::function<int(std::string_view)>& widthOf);

}  // namespace ruvo
