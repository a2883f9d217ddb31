/*
 * Checks which paths a search leaves out, given path globs and folder names. One question is about
 * an entry met during a walk, judged by itself; the other is about a file named in a list, for
 * which the folders above it must be judged too.
 */
#include "search/search_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

// The second list holds folder names, which may be globs as well: out-* takes out-release.
const SearchFilter kFilter({"*.h", "gen/*", "tests/data"}, {"build", ".git", "out-*"});

TEST(SearchFilter, EntriesAreLeftOutByNameOrByPathBelowTheFolderGiven)
{
    struct Case {
        const char* relative;
        bool folder;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"a.c", false, false},
        {"a.h", false, true},
        {"sub/deep/a.h", false, true},  // a name glob matches at any depth
        {"gen/x.c", false, true},
        {"gen/sub", true, true},
        {"sub/gen/x.c", false, false},  // a path glob is anchored at the folder given
        {"gen/sub/x.c", false, false},  // '*' does not cross '/'
        {"tests/data", true, true},
        {"build", true, true},
        {"src/build", true, true},
        {"build", false, false},  // folder names leave out folders only
        {"build.c", false, false},
        {"out-release", true, true},
        {".git", true, true},
        {".github", true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(kFilter.LeavesOut(c.relative, c.folder), c.leftOut) << c.relative;
}

TEST(SearchFilter, AListedFileIsLeftOutWithAnyFolderOnItsWay)
{
    struct Case {
        const char* relative;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"src/main.c", false}, {"src/build/gen.c", true}, {"build/x.c", true},  {"gen/a/b.c", true},
        {"src/a.h", true},     {"tests/data/x.c", true},  {"tests/x.c", false}, {"builds/x.c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(kFilter.LeavesOutListed(c.relative), c.leftOut) << c.relative;
}

TEST(SearchFilter, NoExcludesLeaveNothingOut)
{
    const SearchFilter none({}, {});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(kFilter.IsEmpty());
    EXPECT_FALSE(none.LeavesOutListed(".git/x.c"));
}

}  // namespace
}  // namespace ruvo
