#pragma once

#include <string>
#include <vector>

#include "platform/file_error.h"

namespace ruvo {

struct FolderEntry {
    enum class Kind { Folder, File, Other };
    std::string name;
    Kind kind;
};

// The entries of one folder, "." and ".." left out, hidden ones kept, in
// byte order of their names. A symbolic link counts as what it points to,
// except that a link to a folder is Other: the search never follows it.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, FileError& error);

// `folder` and `name` joined by exactly one '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace ruvo
