#pragma once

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

}  // namespace ruvo
