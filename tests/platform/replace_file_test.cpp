#include "platform/replace_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include <vector>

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

    static struct stat StatOf(const std::string& path)
    {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info;
    }

    // Every name in the folder, hidden ones included: a temporary file left
    // behind shows up here.
    static std::set<std::string> Entries(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    std::set<std::string> Entries() const { return Entries(dir_); }

    // A folder in the test folder with the given mode and owner.
    std::string Folder(const std::string& name, mode_t mode, uid_t owner) const
    {
        const std::string path = PathOf(name);
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
        EXPECT_EQ(chown(path.c_str(), owner, owner), 0) << path;
        EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
        return path;
    }

    test::TempFolder temp_;
    const fs::path dir_{temp_.Path()};
};

using test::UmaskScope;

constexpr uid_t kOtherUser = 65534;  // nobody, and its group nogroup

bool IsRoot() { return geteuid() == 0; }

// Saves as `user`: in a child that has become that user when it is not us.
bool SaveAs(uid_t user, const std::string& path, const std::string& bytes)
{
    FileError error;
    if (user == geteuid()) return ReplaceFileContents(path, bytes, error);
    const pid_t child = fork();
    if (child == 0) {
        const bool becameUser = setgroups(0, nullptr) == 0 && setresgid(user, user, user) == 0 &&
                                setresuid(user, user, user) == 0;
        _exit(becameUser && ReplaceFileContents(path, bytes, error) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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

// The kernel's protected_symlinks rule, which the save keeps although it
// reads each link itself: root's save must not follow another user's link
// planted in a shared folder such as /tmp to a file only root may write.
TEST_F(ReplaceFileTest, LinksAreFollowedOnlyWhereTheKernelWouldFollowThem)
{
    if (!IsRoot()) GTEST_SKIP() << "needs root to give a link to another user";
    struct LinkCase {
        const char* label;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool throughOwnLink;  // reached through a link of ours in a private folder
        bool followed;
    };
    const std::vector<LinkCase> cases{
        {"OthersLinkInSharedFolder", 01777, 0, kOtherUser, false, false},
        {"OthersLinkFurtherOnTheChain", 01777, 0, kOtherUser, true, false},
        {"OwnLinkInSharedFolder", 01777, 0, 0, false, true},
        {"OthersLinkInFolderNotSticky", 0777, 0, kOtherUser, false, true},
        {"FolderOwnersLinkInSharedFolder", 01777, kOtherUser, kOtherUser, false, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string label(c.label);
        const std::string secret = PathOf(label + ".secret");
        WriteFile(secret, "secret", 0600);
        const std::string shared = Folder(label, c.folderMode, c.folderOwner);
        const std::string planted = shared + "/report.csv";
        ASSERT_EQ(symlink(secret.c_str(), planted.c_str()), 0);
        ASSERT_EQ(lchown(planted.c_str(), c.linkOwner, c.linkOwner), 0);
        std::string path = planted;
        if (c.throughOwnLink) {
            path = PathOf(label + ".csv");
            ASSERT_EQ(symlink(planted.c_str(), path.c_str()), 0);
        }

        FileError error;
        EXPECT_EQ(ReplaceFileContents(path, "report", error), c.followed);
        EXPECT_EQ(test::ReadWholeFile(secret), c.followed ? "report" : "secret");
        EXPECT_EQ(ModeOf(secret), 0600);
        EXPECT_TRUE(fs::is_symlink(planted));
        EXPECT_EQ(Entries(shared), std::set<std::string>{"report.csv"});
        if (!c.followed) {
            EXPECT_EQ(error.path, path);
            EXPECT_EQ(error.reason, ErrorReason(EACCES));
        }
    }
}

// Root saving onto another user's file must not take it over: it keeps its
// owner, group and mode, set-id bits included, since they stay with the
// owner they were set for.
TEST_F(ReplaceFileTest, AnotherUsersFileKeepsItsOwnerGroupAndMode)
{
    if (!IsRoot()) GTEST_SKIP() << "needs root to save onto another user's file";
    for (const mode_t mode : {mode_t{0640}, mode_t{06777}}) {
        SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
        const std::string path = PathOf("theirs.csv");
        WriteFile(path, "old", 0600);
        ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);

        FileError error;
        ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << error.reason;
        const struct stat info = StatOf(path);
        EXPECT_EQ(test::ReadWholeFile(path), "new");
        EXPECT_EQ(info.st_uid, kOtherUser);
        EXPECT_EQ(info.st_gid, kOtherUser);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(Entries(), std::set<std::string>{"theirs.csv"});
    }
}

TEST_F(ReplaceFileTest, HardLinkedFileKeepsEveryNameOnTheNewContent)
{
    const std::string path = PathOf("report.csv");
    const std::string other = PathOf("other-name.csv");
    WriteFile(path, "old content", 0640);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);

    FileError error;
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << error.reason;
    EXPECT_EQ(test::ReadWholeFile(path), "new");
    EXPECT_EQ(test::ReadWholeFile(other), "new");
    EXPECT_EQ(StatOf(path).st_ino, StatOf(other).st_ino);
    EXPECT_EQ(ModeOf(path), 0640);
    EXPECT_EQ(Entries(), (std::set<std::string>{"other-name.csv", "report.csv"}));
}

// Where no file beside the target can take its place with its owner, the
// save goes into the file itself, as far as the saver may write it.
TEST_F(ReplaceFileTest, FileWeMayWriteIsWrittenInPlaceWhereNoNewFileCanTakeItsPlace)
{
    struct InPlaceCase {
        const char* label;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
    };
    // As root the saver is another user; without root only a folder we
    // may not write can be made.
    const uid_t saver = IsRoot() ? kOtherUser : geteuid();
    std::vector<InPlaceCase> cases{{"FolderWeMayNotWrite", IsRoot() ? mode_t{0755} : mode_t{0555}, saver, 0644}};
    if (IsRoot()) cases.push_back({"FileWeMayNotGiveAway", 0777, 0, 0666});
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = Folder(c.label, 0755, geteuid());
        const std::string path = folder + "/report.csv";
        WriteFile(path, "previous content", c.fileMode);
        ASSERT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        const bool saved = SaveAs(saver, path, "new");
        chmod(folder.c_str(), 0755);
        EXPECT_TRUE(saved);
        const struct stat info = StatOf(path);
        EXPECT_EQ(test::ReadWholeFile(path), "new");
        EXPECT_EQ(info.st_uid, c.fileOwner);
        EXPECT_EQ(info.st_mode & 07777, c.fileMode);
        EXPECT_EQ(Entries(folder), std::set<std::string>{"report.csv"});
    }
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

// A run writes its report in parts while it counts: the old content stays
// until the last part is in, and a run that ends early leaves it as it was.
TEST_F(ReplaceFileTest, ContentWrittenInPartsTakesThePlaceOnlyWhenCommitted)
{
    const std::string path = PathOf("report.csv");
    WriteFile(path, "old", 0640);
    {
        FileReplacement abandoned(path);
        FileError error;
        ASSERT_TRUE(abandoned.Open(error)) << error.reason;
        ASSERT_TRUE(abandoned.Write("half of a", error)) << error.reason;
        EXPECT_EQ(test::ReadWholeFile(path), "old");
    }
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});

    FileReplacement replacement(path);
    FileError error;
    ASSERT_TRUE(replacement.Open(error)) << error.reason;
    for (const std::string& part : {std::string("first,"), std::string("second,"), std::string(100000, 'x')}) {
        ASSERT_TRUE(replacement.Write(part, error)) << error.reason;
    }
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    ASSERT_TRUE(replacement.Commit(error)) << error.reason;
    EXPECT_EQ(test::ReadWholeFile(path), "first,second," + std::string(100000, 'x'));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});
}

}  // namespace
}  // namespace ruvo
