/*
 * Decides with shell patterns what a folder search leaves out, judging an entry by its name and
 * its relative path, and a path listed whole by each folder on its way as well.
 */
#include "search/search_filter.h"

#include <fnmatch.h>

#include <utility>

namespace ruvo {

namespace {

bool Matches(const std::string& pattern, const std::string& text, int flags)
{
    return ::fnmatch(pattern.c_str(), text.c_str(), flags) == 0;
}

}  // namespace

SearchFilter::SearchFilter(std::vector<std::string> globs, std::vector<std::string> folderNames)
    : globs_(std::move(globs)), folderNames_(std::move(folderNames))
{
}

bool SearchFilter::LeavesOut(std::string_view relative, bool folder) const
{
    const std::string path(relative);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    const std::string name(relative.substr(relative.rfind('/') + 1));
    for (const std::string& glob : globs_) {
        if (Matches(glob, name, 0) || Matches(glob, path, FNM_PATHNAME)) return true;
    }
    if (!folder) return false;
    for (const std::string& folderName : folderNames_) {
        if (Matches(folderName, name, 0)) return true;
    }
    return false;
}

bool SearchFilter::LeavesOutListed(std::string_view relative) const
{
    // "a/b/c.c" is tried as the folders "a" and "a/b", then below as a file.
    for (auto slash = relative.find('/'); slash != std::string_view::npos; slash = relative.find('/', slash + 1)) {
        if (LeavesOut(relative.substr(0, slash), true)) return true;
    }
    return LeavesOut(relative, false);
}

}  // namespace ruvo
