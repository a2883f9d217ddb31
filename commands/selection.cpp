/*
 * Keeps the list of chosen paths and the names in the result rows in step by index. Adding,
 * removing and renaming work on plain tables and tell no window; showing the change is left to the
 * caller.
 */
#include "commands/selection.h"

#include "platform/path_parts.h"

namespace ruvo {

void ResetFileSelection(FileList& files, ResultTable& results)
{
    // Row 0 holds the number of counted files for the whole table, so the loop ends there, not at
    // the length of the path list.
    for (int i = 0; i < results.rows[0].countedFiles; ++i) results.rows[i].displayName.clear();
    files.paths.clear();
}

namespace {

void Name(std::string& name, const std::string& path, DisplayMode displayMode)
{
    switch (displayMode) {
    case DisplayMode::FullPath: name = path; break;
    case DisplayMode::FileName: name = FileNameWithExtension(path); break;
    case DisplayMode::Neither: break;
    }
}

}  // namespace

bool AddFileToSelection(FileList& files, ResultTable& results, const std::string& path, DisplayMode displayMode)
{
    const int n = files.Count();
    if (n >= kMaxSelectionFiles) return false;
    files.paths.push_back(path);
    Name(results.rows[n].displayName, path, displayMode);
    return true;
}

void RemoveFromSelection(FileList& files, ResultTable& results, std::vector<int> indices)
{
    const int count = files.Count();
    // Marking first makes the order of the indices and repeats among them irrelevant, and nothing
    // shifts while they are read.
    std::vector<bool> removed(static_cast<std::size_t>(count), false);
    for (const int index : indices) {
        if (index >= 0 && index < count) removed[static_cast<std::size_t>(index)] = true;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (removed[static_cast<std::size_t>(i)]) continue;
        // With four files and index 1 removed, 2 moves to 1 and 3 to 2, and row 3 loses its name
        // below. File 0 stays put: moving a string onto itself could lose its text.
        if (kept != i) {
            files.paths[kept] = std::move(files.paths[i]);
            results.rows[kept].displayName = std::move(results.rows[i].displayName);
        }
        ++kept;
    }
    for (int i = kept; i < count; ++i) results.rows[i].displayName.clear();
    files.paths.resize(static_cast<std::size_t>(kept));
}

void RenameSelection(const FileList& files, ResultTable& results, DisplayMode displayMode)
{
    for (int i = 0; i < files.Count(); ++i) Name(results.rows[i].displayName, files.paths[i], displayMode);
}

}  // namespace ruvo
