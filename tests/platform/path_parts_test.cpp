#include "platform/path_parts.h"
#include "tests/support/labeled_cases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ruvo {
namespace {

using test::PrintTo;

struct SplitCase {
    const char* label;
    std::string path;
    std::string directory;
    std::string fileName;
    std::string extension;
};

class SplitPathCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathCases, CutsAtTheLastSlashAndTheLastDotAfterIt)
{
    const SplitCase& c = GetParam();
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.directory, c.directory);
    EXPECT_EQ(parts.fileName, c.fileName);
    EXPECT_EQ(parts.extension, c.extension);
    // The parts are views into the path, so together they must be all of it.
    EXPECT_EQ(std::string(parts.directory) + std::string(parts.fileName) + std::string(parts.extension), c.path);
    EXPECT_EQ(FileNameWithExtension(c.path), c.fileName + c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathCases,
    ::testing::Values(SplitCase{"Absolute", "/src/main.c", "/src/", "main", ".c"},
                      SplitCase{"BareName", "README", "", "README", ""},
                      SplitCase{"SeveralDots", "a.b.c", "", "a.b", ".c"},
                      SplitCase{"Archive", "pkg/x.tar.gz", "pkg/", "x.tar", ".gz"},
                      // A leading dot starts the extension; the name before it is empty.
                      SplitCase{"DotFile", "/x/.bashrc", "/x/", "", ".bashrc"},
                      // A dot in a folder's name is no extension of the file.
                      SplitCase{"DottedFolder", "dir.d/file", "dir.d/", "file", ""},
                      SplitCase{"TrailingSlash", "src/lib/", "src/lib/", "", ""},
                      SplitCase{"Root", "/", "/", "", ""},
                      SplitCase{"TrailingDot", "notes.", "", "notes", "."},
                      SplitCase{"UpperCase", "SRC/MAIN.C", "SRC/", "MAIN", ".C"},
                      SplitCase{"Empty", "", "", "", ""},
                      // Longer than any vector step of the search for the slash.
                      SplitCase{"LongPath", std::string(70, 'd') + "/" + std::string(40, 'e') + "/n.h",
                                std::string(70, 'd') + "/" + std::string(40, 'e') + "/", "n", ".h"},
                      SplitCase{"LongNameNoSlash", std::string(90, 'x') + ".java", "", std::string(90, 'x'), ".java"}),
    test::ByLabel());

struct LowerCase {
    const char* label;
    std::string text;
    std::string lower;
};

class LowerAsciiCases : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerAsciiCases, ChangesOnlyAsciiCapitals)
{
    EXPECT_EQ(LowerAscii(GetParam().text), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LowerAsciiCases,
    ::testing::Values(LowerCase{"Extension", "Page.HTML", "page.html"},
                      LowerCase{"AlphabetEnds", "AZaz", "azaz"},
                      // The neighbours of 'A'..'Z' and 'a'..'z' in ASCII.
                      LowerCase{"Neighbours", "@[`{", "@[`{"},
                      LowerCase{"Utf8Capital", "\xC3\x84.Cpp", "\xC3\x84.cpp"},
                      LowerCase{"HighBytes", "\x80\xC0\xFF", "\x80\xC0\xFF"},
                      LowerCase{"EmbeddedNul", std::string("A\0B", 3), std::string("a\0b", 3)}),
    test::ByLabel());

// Without its trailing separator, so that lstat of a link to a folder sees
// the link.
TEST(FolderOf, IsThePathUpToTheLastSlashWithoutIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/.config/ruvo/ruvo.ini", "/home/u/.config/ruvo"},
        {"/home/u/.config/ruvo", "/home/u/.config"},
        {"a//b.csv", "a"},
        {"/ruvo.ini", "/"},
        {"report.csv", "."},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(FolderOf(path), folder) << path;
}

// A folder shared by name only ("/src/app" and "/src/application") is not
// one the files share.
TEST(CommonFolder, IsTheDeepestFolderHoldingEveryPathAndPathsReadBelowIt)
{
    const struct {
        const char* label;
        std::vector<std::string> paths;
        std::string folder;
        std::string lastBelow;  // the last path as read from the folder
    } cases[] = {
        {"one file", {"/usr/include/gl.h"}, "/usr/include", "gl.h"},
        {"a tree", {"/usr/include/GL/gl.h", "/usr/include/EGL/egl.h", "/usr/include/zlib.h"}, "/usr/include",
         "zlib.h"},
        {"only below a subfolder", {"/usr/include/GL/gl.h", "/usr/include/GL/glu.h"}, "/usr/include/GL", "glu.h"},
        {"names that share a start", {"/src/app/a.c", "/src/application/b.c"}, "/src", "application/b.c"},
        {"nothing but the root", {"/etc/hosts", "/usr/x.c"}, "/", "usr/x.c"},
        {"a file at the root", {"/x.c"}, "/", "x.c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = CommonFolder(c.paths);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(PathBelow(folder, c.paths.back()), c.lastBelow);
    }
    EXPECT_EQ(CommonFolder({}), "");
}

}  // namespace
}  // namespace ruvo
