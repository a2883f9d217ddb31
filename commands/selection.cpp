#include "commands/selection.h"

#include "platform/path_parts.h"

namespace ruvo {

void ResetFileSelection(FileList& files, ResultTable& results)
{
    for (int i = 0; i < results.rows[0].countedFiles; ++i) results.rows[i].displayName.clear();
    files.paths.clear();
}

bool AddFileToSelection(FileList& files, ResultTable& results, const std::string& path, DisplayMode displayMode)
{
    const int n = files.Count();
    if (n >= kMaxSelectionFiles) return false;
    files.paths.push_back(path);
    std::string& name = results.rows[n].displayName;
    switch (displayMode) {
    case DisplayMode::FullPath: name = path; break;
    case DisplayMode::FileName: name = FileNameWithExtension(path); break;
    case DisplayMode::Neither: break;
    }
    return true;
}

}  // namespace ruvo
