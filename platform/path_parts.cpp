/*
 * Cuts paths into parts by their text alone, without asking the file system. SplitPath finds the
 * last slash and dot, and the functions for names, folders and extensions build on it. The views
 * it returns point into the caller's bytes, which must outlive them.
 */
#include "platform/path_parts.h"

#include <cstring>

namespace ruvo {

// "/a/b.tar.gz" gives "/a/", "b.tar" and ".gz"; ".rc" gives an empty file name and the extension
// ".rc". The dot is sought after the slash only, so "a.d/b" has no extension.
PathParts SplitPath(std::string_view path)
{
    // Asked of every file a run counts: the library's vector search, not a
    // byte at a time from the end of a long path.
    const auto* slash =
        path.empty() ? nullptr : static_cast<const char*>(::memrchr(path.data(), '/', path.size()));
    const std::size_t nameStart = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path.data()) + 1;
    const std::string_view name = path.substr(nameStart);
    const auto dot = name.rfind('.');
    PathParts parts;
    parts.directory = path.substr(0, nameStart);
    parts.fileName = dot == std::string_view::npos ? name : name.substr(0, dot);
    parts.extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    return parts;
}

std::string_view FileNameWithExtension(std::string_view path) { return path.substr(SplitPath(path).directory.size()); }

std::string FolderOf(std::string_view path)
{
    std::string_view directory = SplitPath(path).directory;
    while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
    return directory.empty() ? std::string(".") : std::string(directory);
}

// The folder only ever gets shorter, so paths already passed stay inside it. With "/a/b/x" and
// "/a/bc/y" it starts as "/a/b"; the byte after that in the second path is 'c', not '/', so it
// becomes "/a". FolderOf gives "/" and "." back unchanged, hence the loop must stop there.
std::string CommonFolder(const std::vector<std::string>& paths)
{
    if (paths.empty()) return {};
    std::string folder = FolderOf(paths.front());
    for (const std::string& path : paths) {
        // Shortened a component at a time until it holds `path`.
        while (folder != "/" && folder != "." && !(path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/')) {
            folder = FolderOf(folder);
        }
    }
    return folder;
}

// With "/" the prefix is the separator itself, so "/b" gives "b" just as "/a/b" does below "/a".
std::string_view PathBelow(std::string_view folder, std::string_view path)
{
    if (!path.starts_with(folder)) return path;
    path.remove_prefix(folder.size());
    if (path.starts_with('/')) path.remove_prefix(1);
    return path;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string ExtensionOf(std::string_view path) { return LowerAscii(SplitPath(path).extension); }

}  // namespace ruvo
