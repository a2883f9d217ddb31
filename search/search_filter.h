#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// The version control systems' own folders: left out of every folder
// search unless ruvo-count's --include-vcs asks for them.
inline constexpr std::array<std::string_view, 4> kVersionControlFolders = {".git", ".svn", ".hg", "CVS"};

// What the excludes leave out of a folder search: globs of names or paths,
// and names of folders. Paths are relative to the folder given.
class SearchFilter {
public:
    SearchFilter(std::vector<std::string> globs, std::vector<std::string> folderNames);

    bool IsEmpty() const { return globs_.empty() && folderNames_.empty(); }

    // An entry met in the search: left out when its name or its relative path
    // matches a glob ('*' does not cross '/' in the path), and a folder also
    // when its name matches an excluded folder name.
    bool LeavesOut(std::string_view relative, bool folder) const;

    // A file listed whole (by git): left out as the search would leave it
    // out, or any folder on its way.
    bool LeavesOutListed(std::string_view relative) const;

private:
    std::vector<std::string> globs_;
    std::vector<std::string> folderNames_;
};

}  // namespace ruvo
