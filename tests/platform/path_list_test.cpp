#include "platform/path_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

struct SplitCase {
    const char* label;
    std::string bytes;
    bool nul;
    std::vector<std::string> paths;
};

class PathListSplitting : public ::testing::TestWithParam<SplitCase> {};

// Read through buffers of every size, so that entries and separators fall
// across the reads.
TEST_P(PathListSplitting, GivesEachEntryWhole)
{
    const SplitCase& c = GetParam();
    test::TempFolder temp;
    const std::string list = temp.Write("list", c.bytes);
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
        SCOPED_TRACE(buffer);
        PathListReader reader(c.nul, buffer);
        FileError error;
        ASSERT_TRUE(reader.Open(list, error)) << JapaneseReason(error);
        std::vector<std::string> paths;
        std::string path;
        PathListReader::Status status;
        while ((status = reader.Next(path, error)) == PathListReader::Status::Path) paths.push_back(path);
        EXPECT_EQ(status, PathListReader::Status::End);
        EXPECT_EQ(paths, c.paths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PathListSplitting,
    ::testing::Values(SplitCase{"Lines", "a.c\nsub/b.h\n", false, {"a.c", "sub/b.h"}},
                      SplitCase{"EmptyLinesAndALastWithoutEnd", "\n\na.c\n\n\nb.c", false, {"a.c", "b.c"}},
                      // CR LF ends a line; any other CR is part of a name.
                      SplitCase{"CrLfLines", "cr\r\n\r\nx.c\r\nin\rside.c\r\r\nend\r", false,
                                {"cr", "x.c", "in\rside.c\r", "end\r"}},
                      SplitCase{"CrLfNotInNulList", std::string("a\r\n\0b\r\0", 7), true, {"a\r\n", "b\r"}},
                      SplitCase{"NulSeparated", std::string("odd\nname.c\0\0b.c\0c", 17), true,
                                {"odd\nname.c", "b.c", "c"}},
                      SplitCase{"Empty", "", false, {}},
                      SplitCase{"OnlySeparators", std::string("\0\0", 2), true, {}},
                      // The system takes no path that long: it is cut, and refused all the same.
                      SplitCase{"EndlessLine", std::string(PATH_MAX + 5000, 'x') + "\nb.c", false,
                                {std::string(PATH_MAX, 'x'), "b.c"}}),
    test::ByLabel());

// Read by lines, a list written for -0 would give one long bogus path: it
// fails where its first NUL is, after the lines before it.
TEST(PathListReaderTest, ANulInAListOfLinesFailsIt)
{
    test::TempFolder temp;
    const std::string list = temp.Write("list", std::string("a.c\nb.c\0c.c\0", 12));
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{65536}}) {
        SCOPED_TRACE(buffer);
        PathListReader reader(false, buffer);
        FileError error;
        ASSERT_TRUE(reader.Open(list, error));
        std::string path;
        ASSERT_EQ(reader.Next(path, error), PathListReader::Status::Path);
        EXPECT_EQ(path, "a.c");
        EXPECT_EQ(reader.Next(path, error), PathListReader::Status::Failed);
        EXPECT_EQ(error.path, list);
        EXPECT_EQ(error.failure, FileFailure::NulInLineList);
    }
}

TEST(PathListReaderTest, AListThatCannotBeReadSaysWhy)
{
    test::TempFolder temp;
    PathListReader missing(false);
    FileError error;
    EXPECT_FALSE(missing.Open(temp.Path() + "/missing", error));
    EXPECT_EQ(error.path, temp.Path() + "/missing");
    EXPECT_EQ(error.errorNumber, ENOENT);

    PathListReader folder(false);
    ASSERT_TRUE(folder.Open(temp.Path(), error));
    std::string path;
    EXPECT_EQ(folder.Next(path, error), PathListReader::Status::Failed);
    EXPECT_EQ(error.path, temp.Path());
    EXPECT_EQ(error.errorNumber, EISDIR);
}

}  // namespace
}  // namespace ruvo
