#pragma once

#include <string_view>
#include <vector>

#include "commands/dialogs.h"
#include "engine/counting_rules.h"

namespace ruvo {

inline constexpr std::string_view kAllCountedFilesFilter = "対象のすべてのファイル";

// What the file dialog of 参照 offers under `rules`: first every file the
// rules count (under the standard rules the table's extensions and file
// names too, and what the user maps), then the lists of SourceFilters, and
// under the standard rules each language of the table before the text
// files. A script known by its shebang alone has no pattern to offer.
std::vector<FileFilter> FileDialogFilters(CountingRules rules);

}  // namespace ruvo
