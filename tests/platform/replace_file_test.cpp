#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    static void WriteFile(const std::string& path, const std::string& bytes, mode_t mode)
    {
        std::ofstream(path, std::ios::binary) << bytes;
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    static mode_t ModeOf(const std::string& path)
    {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    // Every name in the folder, hidden ones included: a temporary file left
    // behind shows up here.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    test::TempFolder temp_;
    const fs::path dir_{temp_.Path()};
};

using test::UmaskScope;

TEST_F(ReplaceFileTest, NewFileGetsTheBytesAndTheUmaskMode)
{
    struct UmaskCase {
        const char* name;
        mode_t mask;
        mode_t expectedMode;
    };
    const std::string bytes("line\r\n\0\xFF end", 13);
    for (const UmaskCase& c : {UmaskCase{"u022.csv", 022, 0644}, {"u027.csv", 027, 0640}, {"u002.csv", 002, 0664}}) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        FileError error;
        {
            UmaskScope scope(c.mask);
            ASSERT_TRUE(ReplaceFileContents(path, bytes, error)) << error.reason;
        }
        EXPECT_EQ(test::ReadWholeFile(path), bytes);
        EXPECT_EQ(ModeOf(path), c.expectedMode);
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"u022.csv", "u027.csv", "u002.csv"}));
}

TEST_F(ReplaceFileTest, ExistingFileIsReplacedWholeAndKeepsItsMode)
{
    const std::string path = PathOf("report.txt");
    for (const auto& [mode, bytes] : {std::pair<mode_t, std::string>{0640, "short"}, {0604, ""}, {0755, "x"}}) {
        SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
        WriteFile(path, "a much longer previous content\r\n", mode);
        FileError error;
        UmaskScope scope(077);
        ASSERT_TRUE(ReplaceFileContents(path, bytes, error)) << error.reason;
        EXPECT_EQ(test::ReadWholeFile(path), bytes);
        EXPECT_EQ(ModeOf(path), mode);
    }
    EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysALinkToTheNewContent)
{
    const std::string real = PathOf("real.csv");
    const std::string link = PathOf("link.csv");
    WriteFile(real, "old", 0640);
    ASSERT_EQ(symlink("real.csv", link.c_str()), 0);

    FileError error;
    ASSERT_TRUE(ReplaceFileContents(link, "new", error)) << error.reason;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadWholeFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0640);
    EXPECT_EQ(Entries(), (std::set<std::string>{"link.csv", "real.csv"}));
}

TEST_F(ReplaceFileTest, RelativePathIsWrittenInTheCurrentFolder)
{
    const fs::path saved = fs::current_path();
    fs::current_path(dir_);
    FileError error;
    const bool written = ReplaceFileContents("plain.txt", "data", error);
    fs::current_path(saved);
    ASSERT_TRUE(written) << error.reason;
    EXPECT_EQ(test::ReadWholeFile(PathOf("plain.txt")), "data");
    EXPECT_EQ(Entries(), std::set<std::string>{"plain.txt"});
}

struct FailureCase {
    const char* label;
    const char* target;  // inside the test folder
    int expectedErrno;
};

class ReplaceFileFailure : public ReplaceFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplaceFileFailure, LeavesEverythingAsItWasAndNamesThePath)
{
    const FailureCase& c = GetParam();
    WriteFile(PathOf("kept.csv"), "kept\r\n", 0644);
    fs::create_directory(dir_ / "folder");
    WriteFile(PathOf("folder/inner.txt"), "inner", 0644);
    const std::set<std::string> before = Entries();

    const std::string path = PathOf(c.target);
    FileError error;
    EXPECT_FALSE(ReplaceFileContents(path, "new bytes", error));
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.reason, ErrorReason(c.expectedErrno));

    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(test::ReadWholeFile(PathOf("kept.csv")), "kept\r\n");
    EXPECT_EQ(ModeOf(PathOf("kept.csv")), 0644);
    EXPECT_EQ(test::ReadWholeFile(PathOf("folder/inner.txt")), "inner");
    EXPECT_EQ(fs::directory_iterator(dir_ / "folder")->path().filename(), "inner.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFileFailure,
    ::testing::Values(FailureCase{"MissingFolder", "missing/report.csv", ENOENT},
                      FailureCase{"TargetIsAFolder", "folder", EISDIR},
                      FailureCase{"TrailingSeparator", "folder/", EISDIR},
                      FailureCase{"FolderIsAFile", "kept.csv/report.csv", ENOTDIR}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

TEST_F(ReplaceFileTest, FailedWriteRemovesTheTemporaryFile)
{
    const std::string path = PathOf("report.csv");
    WriteFile(path, "previous", 0644);

    // A file size limit makes the kernel cut the write short, then refuse it.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    FileError error;
    const bool written = ReplaceFileContents(path, std::string(10000, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.reason, ErrorReason(EFBIG));
    EXPECT_EQ(test::ReadWholeFile(path), "previous");
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});
}

}  // namespace
}  // namespace ruvo
