#pragma once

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

// Prints the rows under a framed title and headings on every sheet. The
// first cell prints as file name and extension only. False, with nothing
// drawn, when the surface refuses to start the document.
bool PrintResultRows(const std::vector<PrintedRow>& rows, PrintSurface& surface);

// The same for a comparison's rows as its window lists them: the name, the
// status and the six counts of a change. Names print whole.
bool PrintComparisonRows(const std::vector<std::vector<std::string>>& rows, PrintSurface& surface);

}  // namespace ruvo
