/*
 * Checks where a private work folder is made, who may enter it and when it disappears, using real
 * folders on disk. The fixture makes "runtime" and "tmp" inside a temporary folder and points
 * XDG_RUNTIME_DIR and TMPDIR at them, so a test starts from two usable bases and overrides only
 * what it is about. The parameterized suite turns each Setting into a variable's value, then
 * compares the parent of the created folder with the expected base. The other tests follow one
 * object through destruction, a second Create and a Create that fails.
 */
#include "platform/private_work_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/labeled_cases.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// Sets or clears an environment variable for one test and puts back what
// was there before.
using test::ScopedVariable;

// lstat looks at the path itself, so a symbolic link to a folder does not count as one, and a path
// that does not exist gives false.
bool IsFolder(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Cuts at the last slash: "/a/b/c" gives "/a/b". A path without a slash comes back whole, since
// rfind then returns npos.
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

class PrivateWorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mkdir(At("runtime").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(At("tmp").c_str(), 0700), 0);
        xdg_.Set(At("runtime"));
        tmpdir_.Set(At("tmp"));
    }

    std::string At(const std::string& name) const { return temp_.Path() + "/" + name; }

    // Declared before the two variables and so destroyed after them: the environment is put back
    // while the folders it names still exist.
    test::TempFolder temp_;
    ScopedVariable xdg_{"XDG_RUNTIME_DIR"};
    ScopedVariable tmpdir_{"TMPDIR"};
};

TEST_F(PrivateWorkFolderTest, IsAFreshFolderOnlyItsOwnerCanEnter)
{
    PrivateWorkFolder folder;
    FileError error;
    ASSERT_TRUE(folder.Create(error)) << error.path << ": " << JapaneseReason(error);

    EXPECT_EQ(Parent(folder.Path()), At("runtime"));
    struct stat info {};
    ASSERT_EQ(lstat(folder.Path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
}

enum class Setting { Unset, Empty, Folder, Missing, Relative, RegularFile };

struct BaseCase {
    const char* label;
    Setting runtime;
    Setting tmp;
    const char* expectedParent;  // "runtime", "tmp" or an absolute path
};

class BaseFolderChoice : public PrivateWorkFolderTest, public ::testing::WithParamInterface<BaseCase> {
protected:
    // `folder` is a name inside the test folder for Folder, but the bare value itself for
    // Relative; the other settings ignore it.
    void Apply(const ScopedVariable& variable, Setting setting, const std::string& folder)
    {
        switch (setting) {
        case Setting::Unset: variable.Clear(); break;
        case Setting::Empty: variable.Set(""); break;
        case Setting::Folder: variable.Set(At(folder)); break;
        case Setting::Missing: variable.Set(At("missing")); break;
        case Setting::Relative: variable.Set(folder); break;
        case Setting::RegularFile: variable.Set(temp_.Write("plain", "x")); break;
        }
    }
};

TEST_P(BaseFolderChoice, UsesTheFirstUsableFolder)
{
    const BaseCase& c = GetParam();
    Apply(xdg_, c.runtime, "runtime");
    Apply(tmpdir_, c.tmp, "tmp");
    // A relative value must not be used even where it would resolve.
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(temp_.Path());
    PrivateWorkFolder folder;
    FileError error;
    // The result is kept rather than asserted here, because a failed ASSERT returns at once and
    // would leave later tests in this test's folder, which is about to be removed.
    const bool created = folder.Create(error);
    std::filesystem::current_path(previous);

    ASSERT_TRUE(created) << error.path << ": " << JapaneseReason(error);
    const std::string expected = c.expectedParent[0] == '/' ? c.expectedParent : At(c.expectedParent);
    EXPECT_EQ(Parent(folder.Path()), expected);
    EXPECT_TRUE(IsFolder(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BaseFolderChoice,
    ::testing::Values(BaseCase{"RuntimeFolder", Setting::Folder, Setting::Folder, "runtime"},
                      BaseCase{"RuntimeUnset", Setting::Unset, Setting::Folder, "tmp"},
                      BaseCase{"RuntimeEmpty", Setting::Empty, Setting::Folder, "tmp"},
                      BaseCase{"RuntimeMissing", Setting::Missing, Setting::Folder, "tmp"},
                      BaseCase{"RuntimeRelative", Setting::Relative, Setting::Folder, "tmp"},
                      BaseCase{"RuntimeIsAFile", Setting::RegularFile, Setting::Folder, "tmp"},
                      BaseCase{"NeitherSet", Setting::Unset, Setting::Unset, "/tmp"},
                      BaseCase{"NeitherUsable", Setting::Missing, Setting::RegularFile, "/tmp"}),
    test::ByLabel());

TEST_F(PrivateWorkFolderTest, GoesAwayWithWhatIsLeftInIt)
{
    std::string path;
    {
        PrivateWorkFolder folder;
        FileError error;
        ASSERT_TRUE(folder.Create(error)) << JapaneseReason(error);
        path = folder.Path();
        for (const char* name : {"src", "cmt", ".hidden"}) {
            const std::string file = path + "/" + name;
            // creat returns -1 on failure and close(-1) fails too, so one check covers both calls.
            // The files are read-only, which must not stop the cleanup: deleting a name needs
            // write permission on its folder, not on the file.
            ASSERT_EQ(close(creat(file.c_str(), 0400)), 0) << file;
        }
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0) << path;
    EXPECT_TRUE(IsFolder(At("runtime")));
}

TEST_F(PrivateWorkFolderTest, CreatingAgainReplacesTheFirstFolder)
{
    PrivateWorkFolder folder;
    FileError error;
    ASSERT_TRUE(folder.Create(error)) << JapaneseReason(error);
    const std::string first = folder.Path();
    ASSERT_TRUE(folder.Create(error)) << JapaneseReason(error);
    EXPECT_NE(folder.Path(), first);
    EXPECT_NE(access(first.c_str(), F_OK), 0) << first;
    EXPECT_TRUE(IsFolder(folder.Path()));
}

TEST_F(PrivateWorkFolderTest, FolderThatCannotBeMadeIsReported)
{
    // Nothing can be made in /proc, not even by root.
    if (!IsFolder("/proc")) GTEST_SKIP() << "no /proc";
    // /proc passes as a base because it is an absolute path to a folder. TMPDIR still names a
    // usable folder, so the failure expected below also shows that Create does not fall back once
    // a base is chosen.
    xdg_.Set("/proc");

    PrivateWorkFolder folder;
    FileError error;
    EXPECT_FALSE(folder.Create(error));
    // rfind with position 0 can match only at the start, so this is a prefix test: the error names
    // the folder that was to be made, not /proc itself.
    EXPECT_EQ(error.path.rfind("/proc/", 0), 0u) << error.path;
    EXPECT_FALSE(JapaneseReason(error).empty());
    EXPECT_EQ(folder.Path(), "");
}

}  // namespace
}  // namespace ruvo
