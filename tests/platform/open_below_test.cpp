/*
 * Checks that opening a path below an already open folder passes through no symbolic link to a
 * folder. The fixture's "swapped" link leads to an outside folder with the same names inside, so
 * following it would succeed and be noticed. OpenBelow and OpenBelowStepByStep take a relative
 * path and report through errno, and must agree on each case. OpenFolderBelow and OpenFileBelow
 * take a full path with the offset where its part below the root begins, and describe a failure in
 * a FileError.
 */
#include "platform/open_below.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// A searched folder where some folders and files are links, one of them to
// a folder outside that holds the same names.
class OpenBelowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.Write("root/sub/deeper/a.c", "inside\n");
        temp_.Write("outside/deeper/a.c", "outside\n");
        fs::create_directory_symlink(temp_.Path() + "/outside", Root() + "/swapped");
        // The target is looked up from root/sub, so this link stays inside the root, unlike
        // "swapped".
        fs::create_symlink("deeper/a.c", Root() + "/sub/to_file.c");
        FileError error;
        ASSERT_TRUE(OpenFolder(Root(), root_, error)) << JapaneseReason(error);
    }

    std::string Root() const { return temp_.Path() + "/root"; }

    test::TempFolder temp_;
    FolderHandle root_;
};

struct OpenCase {
    const char* relative;
    int errorNumber;  // 0: opened
};

// Both ways of opening, the kernel's and the one for kernels without it.
TEST_F(OpenBelowTest, FollowsNoLinkOnTheWayNorInPlace)
{
    // "swapped/deeper" exists behind the link, so ELOOP shows that the link itself stopped the
    // opening.
    const OpenCase cases[] = {
        {"sub", 0}, {"sub/deeper", 0}, {"sub/deeper/a.c", 0}, {"swapped", ELOOP}, {"swapped/deeper", ELOOP},
        {"swapped/deeper/a.c", ELOOP}, {"sub/to_file.c", ELOOP}, {"missing/a.c", ENOENT},
    };
    for (const auto open : {OpenBelow, OpenBelowStepByStep}) {
        for (const OpenCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.relative << (open == OpenBelow ? "" : ", step by step"));
            // Cleared so that an error left by the case before cannot pass for this one's.
            errno = 0;
            const int fd = open(root_.Fd(), c.relative, O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(fd < 0 ? errno : 0, c.errorNumber);
            if (fd >= 0) ::close(fd);
            // As a folder is opened, unless it is a file.
            if (c.errorNumber == 0 && std::string_view(c.relative).ends_with(".c")) continue;
            // On Linux a plain open with O_NOFOLLOW and O_DIRECTORY reports a link as ENOTDIR;
            // here ELOOP is expected all the same, from both functions.
            const int folderFd = open(root_.Fd(), c.relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            EXPECT_EQ(folderFd < 0 ? errno : 0, c.errorNumber) << "as a folder";
            if (folderFd >= 0) ::close(folderFd);
        }
    }
}

TEST_F(OpenBelowTest, AFolderBelowIsNeverOneALinkLeadsTo)
{
    // The offset of the first byte after the slash: for a root "/tmp/x/root" of 11 bytes it is 12,
    // where "sub/deeper" starts.
    const std::size_t below = Root().size() + 1;
    FolderHandle folder;
    FileError error;
    EXPECT_TRUE(OpenFolderBelow(root_, Root() + "/sub/deeper", below, folder, error)) << JapaneseReason(error);
    for (const char* relative : {"swapped", "swapped/deeper"}) {
        const std::string path = Root() + "/" + relative;
        EXPECT_FALSE(OpenFolderBelow(root_, path, below, folder, error)) << relative;
        // The handle was open on "sub/deeper" from the call above; a failed opening must leave it
        // closed and not on the old folder.
        EXPECT_FALSE(folder.IsOpen());
        EXPECT_EQ(error.path, path);
        EXPECT_EQ(error.errorNumber, ELOOP);
        EXPECT_EQ(error.failure, FileFailure::LinkOnTheWay);
    }
}

// A file that is a link counts as what it points to; the folders on its way
// are still never followed.
TEST_F(OpenBelowTest, AFileBelowMayBeALinkButNotAFolderOnItsWay)
{
    const std::size_t below = Root().size() + 1;
    for (const char* relative : {"sub/deeper/a.c", "sub/to_file.c"}) {
        FileError error;
        const int fd = OpenFileBelow(root_, Root() + "/" + relative, below, O_RDONLY | O_CLOEXEC, error);
        ASSERT_GE(fd, 0) << relative << ": " << JapaneseReason(error);
        char bytes[16] = {};
        // "inside\n" has 7 bytes and "outside\n" 8, so both the count and the text tell which file
        // was read. The zeroed array ends the text.
        EXPECT_EQ(::read(fd, bytes, sizeof bytes), 7) << relative;
        EXPECT_STREQ(bytes, "inside\n");
        ::close(fd);
    }
    const std::string path = Root() + "/swapped/deeper/a.c";
    FileError error;
    EXPECT_LT(OpenFileBelow(root_, path, below, O_RDONLY | O_CLOEXEC, error), 0);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.failure, FileFailure::LinkOnTheWay);
}

TEST_F(OpenBelowTest, APathTheSystemCannotTakeIsTooLongBelowToo)
{
    // Each "./" leaves the meaning as it is, so the path still names root/sub and only its length
    // can refuse it. The whole path counts: with a root of 20 bytes and a PATH_MAX of 4096 it
    // grows to 4100 bytes, while the part below the root has 4079 and would fit on its own.
    std::string path = Root() + "/";
    while (path.size() < PATH_MAX) path += "./";
    path += "sub";
    FolderHandle folder;
    FileError error;
    EXPECT_FALSE(OpenFolderBelow(root_, path, Root().size() + 1, folder, error));
    EXPECT_EQ(error.errorNumber, ENAMETOOLONG);
    EXPECT_LT(OpenFileBelow(root_, path + "/deeper/a.c", Root().size() + 1, O_RDONLY, error), 0);
    EXPECT_EQ(error.errorNumber, ENAMETOOLONG);
}

}  // namespace
}  // namespace ruvo
