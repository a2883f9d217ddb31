#pragma once

#include <string>
#include <vector>

#include "commands/settings.h"
#include "engine/file_tables.h"

namespace ruvo {

// The selection's share of the tables: FileList path i and the displayName
// of result row i belong to the same file.

// Empties the selection and clears the names of the files that the last
// run counted.
void ResetFileSelection(FileList& files, ResultTable& results);

// Appends one file, listed as `displayMode` says (Neither leaves the row's
// name as it is). Returns false, adding nothing, when the selection already
// holds kMaxSelectionFiles files.
bool AddFileToSelection(FileList& files, ResultTable& results, const std::string& path, DisplayMode displayMode);

// Takes the files at `indices` (any order, out of range ones ignored) out
// of the selection; the files after them move up with their names.
void RemoveFromSelection(FileList& files, ResultTable& results, std::vector<int> indices);

// Names every listed file as `displayMode` says (Neither leaves the names).
void RenameSelection(const FileList& files, ResultTable& results, DisplayMode displayMode);

}  // namespace ruvo
