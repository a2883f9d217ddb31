#pragma once

#include <string>
#include <string_view>

#include "commands/compare_run.h"
#include "commands/dialogs.h"
#include "commands/save_texts.h"
#include "platform/file_error.h"

namespace ruvo {

// Writes the comparison to `path` as its extension says: a csv, xls or txt
// report as the count's Save writes them (CP932, CR LF), or UTF-8 JSON.
// False for another extension (`refused`) or a failed write, which leaves
// an existing file as it was (`error`).
bool WriteComparison(const Comparison& comparison, const std::string& path, bool& refused, FileError& error);

// The Save command of the comparison window: asks where, writes, and says
// why when it could not.
void SaveComparison(const Comparison& comparison, Dialogs& dialogs);

}  // namespace ruvo
