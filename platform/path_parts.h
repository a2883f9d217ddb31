#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// A path cut the way the tool names its parts: the folder with its
// trailing separator, the file name without extension, and the extension
// from the last dot of the last component, dot included.
struct PathParts {
    std::string_view directory;
    std::string_view fileName;
    std::string_view extension;
};

PathParts SplitPath(std::string_view path);

// The last component of `path`, file name and extension: how a file is
// shown when the user asks for names instead of paths. A view into `path`.
std::string_view FileNameWithExtension(std::string_view path);

// The folder that holds `path`, without a trailing separator (so that
// lstat sees a link there, not the folder it points to): "." for a bare
// name, "/" for one at the root.
std::string FolderOf(std::string_view path);

// The deepest folder that holds every one of `paths` (absolute paths),
// without a trailing separator: "/" when they share nothing more; empty
// for no paths.
std::string CommonFolder(const std::vector<std::string>& paths);

// `path` as it reads from `folder` (one CommonFolder gave for it): the
// part after the folder and its separator.
std::string_view PathBelow(std::string_view folder, std::string_view path);

// 'A'..'Z' become 'a'..'z'; every other byte stays as it is.
std::string LowerAscii(std::string_view text);

// From the last dot of the file name, ASCII lower-cased; may be empty.
std::string ExtensionOf(std::string_view path);

}  // namespace ruvo
