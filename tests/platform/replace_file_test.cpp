#include "platform/replace_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/labeled_cases.h"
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

    // A target that no new file can take the place of with its owner, its
    // hard links or its folder's leave, so it is written in place.
    struct InPlaceCase {
        const char* label;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        bool hardLinked;
    };

    // As root the saver is another user; without root only a folder we
    // may not write and a second hard link can be made.
    static std::vector<InPlaceCase> InPlaceCases(bool hardLinked);
    static uid_t InPlaceSaver();

    // The case's folder holding report.csv with "previous content", its
    // folder's mode not yet set: the caller sets it just before saving.
    std::string InPlaceTarget(const InPlaceCase& c) const
    {
        const std::string folder = Folder(c.label, 0755, geteuid());
        const std::string path = folder + "/report.csv";
        WriteFile(path, "previous content", c.fileMode);
        EXPECT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
        if (c.hardLinked) {
            EXPECT_EQ(link(path.c_str(), (folder + "/other.csv").c_str()), 0);
        }
        return path;
    }

    test::TempFolder temp_;
    const fs::path dir_{temp_.Path()};
};

using test::UmaskScope;

constexpr uid_t kOtherUser = 65534;  // nobody, and its group nogroup

bool IsRoot() { return geteuid() == 0; }

uid_t ReplaceFileTest::InPlaceSaver() { return IsRoot() ? kOtherUser : geteuid(); }

std::vector<ReplaceFileTest::InPlaceCase> ReplaceFileTest::InPlaceCases(bool hardLinked)
{
    std::vector<InPlaceCase> cases;
    if (hardLinked) cases.push_back({"HardLinked", 0777, InPlaceSaver(), 0644, true});
    cases.push_back({"FolderWeMayNotWrite", IsRoot() ? mode_t{0755} : mode_t{0555}, InPlaceSaver(), 0644, false});
    if (IsRoot()) cases.push_back({"FileWeMayNotGiveAway", 0777, 0, 0666, false});
    return cases;
}

// Runs `work` as `user`: in a child that has become that user when it is not us.
bool RunAs(uid_t user, const std::function<bool()>& work)
{
    if (user == geteuid()) return work();
    const pid_t child = fork();
    if (child == 0) {
        const bool becameUser = setgroups(0, nullptr) == 0 && setresgid(user, user, user) == 0 &&
                                setresuid(user, user, user) == 0;
        _exit(becameUser && work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SaveAs(uid_t user, const std::string& path, const std::string& bytes)
{
    return RunAs(user, [&] {
        FileError error;
        return ReplaceFileContents(path, bytes, error);
    });
}

// An ACL as the kernel keeps it in an attribute: a version, then each
// entry's tag, permissions and id, little-endian, in the order of the tags.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id = 0xFFFFFFFF;  // none, but for a named user or group
};
constexpr std::uint16_t kOwner = 0x01, kNamedUser = 0x02, kOwningGroup = 0x04, kMask = 0x10, kOthers = 0x20;
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

std::string AclBytes(std::initializer_list<AclEntry> entries)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k) bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The attribute's value; "<errno N>" when the file has none.
std::string AttributeOf(const std::string& path, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t n = getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) return "<errno " + std::to_string(errno) + ">";
    value.resize(static_cast<std::size_t>(n));
    return value;
}

// Sets the attribute, or says why the test cannot go on here.
std::string SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    if (setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return {};
    return std::string("cannot set ") + name + " here: " + std::strerror(errno);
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
            ASSERT_TRUE(ReplaceFileContents(path, bytes, error)) << JapaneseReason(error);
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
        ASSERT_TRUE(ReplaceFileContents(path, bytes, error)) << JapaneseReason(error);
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
    ASSERT_TRUE(ReplaceFileContents(link, "new", error)) << JapaneseReason(error);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadWholeFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0640);
    EXPECT_EQ(Entries(), (std::set<std::string>{"link.csv", "real.csv"}));
}

// As the shell's > does: a link to a file not there yet makes that file,
// and stays a link; where that file cannot be made nothing is.
TEST_F(ReplaceFileTest, DanglingLinkGetsItsTargetMade)
{
    struct DanglingCase {
        const char* label;
        const char* destination;  // of the link, from the test folder
        const char* onward;       // given: the destination is itself a link to this
        const char* made;         // the file it makes; null when none can be
    };
    fs::create_directory(dir_ / "sub");
    for (const DanglingCase& c : {DanglingCase{"Beside", "made.csv", nullptr, "made.csv"},
                                  DanglingCase{"InAFolder", "sub/made.csv", nullptr, "sub/made.csv"},
                                  DanglingCase{"ThroughALinkChain", "chain.csv", "sub/end.csv", "sub/end.csv"},
                                  DanglingCase{"InAMissingFolder", "missing/made.csv", nullptr, nullptr}}) {
        SCOPED_TRACE(c.label);
        const std::string link = PathOf("link.csv");
        ASSERT_EQ(symlink(c.destination, link.c_str()), 0);
        if (c.onward != nullptr) {
            ASSERT_EQ(symlink(c.onward, PathOf(c.destination).c_str()), 0);
        }

        FileError error;
        EXPECT_EQ(ReplaceFileContents(link, "new", error), c.made != nullptr) << JapaneseReason(error);
        EXPECT_TRUE(fs::is_symlink(link));
        if (c.made != nullptr) {
            EXPECT_EQ(test::ReadWholeFile(PathOf(c.made)), "new");
            fs::remove(PathOf(c.made));
        } else {
            EXPECT_EQ(error.path, link);
            EXPECT_EQ(error.errorNumber, ENOENT);
        }
        EXPECT_EQ(Entries(dir_ / "sub"), std::set<std::string>{});
        fs::remove(link);
        if (c.onward != nullptr) fs::remove(PathOf(c.destination));
        EXPECT_EQ(Entries(), std::set<std::string>{"sub"});
    }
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
            EXPECT_EQ(JapaneseReason(error), ErrorReason(EACCES));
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
        ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << JapaneseReason(error);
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
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << JapaneseReason(error);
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
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    for (const InPlaceCase& c : InPlaceCases(false)) {
        SCOPED_TRACE(c.label);
        const std::string path = InPlaceTarget(c);
        const std::string folder = PathOf(c.label);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        const bool saved = SaveAs(InPlaceSaver(), path, "new");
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
    ASSERT_TRUE(written) << JapaneseReason(error);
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
    EXPECT_EQ(JapaneseReason(error), ErrorReason(c.expectedErrno));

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
    test::ByLabel());

// A write that fails (a file size limit, as a full disk would) leaves the
// old content, also where the file must be written in place: room for the
// new content is taken before a byte of the old is touched.
TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldContentAndLeavesNoTemporaryFile)
{
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked" : "replaced");
        const std::string path = PathOf("report.csv");
        const std::string other = PathOf("other-name.csv");
        WriteFile(path, "previous", 0644);
        if (hardLinked) {
            ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
        }
        const std::set<std::string> before = Entries();

        FileError error;
        bool written = false;
        {
            test::FileSizeLimit limit(4096);
            written = ReplaceFileContents(path, std::string(10000, 'x'), error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.path, path);
        EXPECT_EQ(JapaneseReason(error), ErrorReason(EFBIG));
        EXPECT_EQ(test::ReadWholeFile(path), "previous");
        if (hardLinked) {
            EXPECT_EQ(test::ReadWholeFile(other), "previous");
        }
        EXPECT_EQ(Entries(), before);
        unlink(other.c_str());
    }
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
        ASSERT_TRUE(abandoned.Open(error)) << JapaneseReason(error);
        ASSERT_TRUE(abandoned.Write("half of a", error)) << JapaneseReason(error);
        EXPECT_EQ(test::ReadWholeFile(path), "old");
    }
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});

    FileReplacement replacement(path);
    FileError error;
    ASSERT_TRUE(replacement.Open(error)) << JapaneseReason(error);
    for (const std::string& part : {std::string("first,"), std::string("second,"), std::string(100000, 'x')}) {
        ASSERT_TRUE(replacement.Write(part, error)) << JapaneseReason(error);
    }
    EXPECT_EQ(test::ReadWholeFile(path), "old");
    ASSERT_TRUE(replacement.Commit(error)) << JapaneseReason(error);
    EXPECT_EQ(test::ReadWholeFile(path), "first,second," + std::string(100000, 'x'));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});
}

// Where the file is written in place, nothing reaches it before Commit: a
// run stopped or failing part-way leaves it as it was.
TEST_F(ReplaceFileTest, FileWrittenInPlaceGetsItsContentOnlyAtCommit)
{
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    for (const InPlaceCase& c : InPlaceCases(true)) {
        SCOPED_TRACE(c.label);
        const std::string path = InPlaceTarget(c);
        const std::string folder = PathOf(c.label);
        const std::set<std::string> names = Entries(folder);
        const ino_t inode = StatOf(path).st_ino;
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        const bool committed = RunAs(InPlaceSaver(), [&] {
            const auto untouched = [&] { return test::ReadWholeFile(path) == "previous content"; };
            FileError error;
            {
                FileReplacement dropped(path);
                if (!dropped.Open(error) || !untouched() || !dropped.Write("half a rep", error) || !untouched()) {
                    return false;
                }
            }
            FileReplacement replacement(path);
            return untouched() && replacement.Open(error) && untouched() && replacement.Write("new ", error) &&
                   replacement.Write(std::string(100000, 'x'), error) && untouched() && replacement.Commit(error);
        });
        chmod(folder.c_str(), 0755);
        EXPECT_TRUE(committed);
        const struct stat info = StatOf(path);
        EXPECT_EQ(test::ReadWholeFile(path), "new " + std::string(100000, 'x'));
        EXPECT_EQ(info.st_ino, inode);
        EXPECT_EQ(info.st_uid, c.fileOwner);
        EXPECT_EQ(info.st_mode & 07777, c.fileMode);
        EXPECT_EQ(Entries(folder), names);
    }
}

// A replaced file keeps its ACL and its other attributes, and its mode:
// the mask shown as the group's bits must not become the group's own.
TEST_F(ReplaceFileTest, ReplacedFileKeepsItsAclAndAttributes)
{
    const std::string path = PathOf("report.csv");
    WriteFile(path, "old", 0640);
    // The owning group may read; a named user may also write, which makes the mask rw.
    const std::string acl = AclBytes({{kOwner, 6}, {kNamedUser, 6, kOtherUser}, {kOwningGroup, 4}, {kMask, 6},
                                      {kOthers, 0}});
    for (const auto& [name, value] : {std::pair<const char*, std::string>{kAccessAcl, acl}, {"user.origin", "ci"}}) {
        if (const std::string refused = SetAttribute(path, name, value); !refused.empty()) GTEST_SKIP() << refused;
    }
    const ino_t inode = StatOf(path).st_ino;
    ASSERT_EQ(ModeOf(path), 0660);

    FileError error;
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << JapaneseReason(error);
    EXPECT_EQ(test::ReadWholeFile(path), "new");
    EXPECT_NE(StatOf(path).st_ino, inode);  // replaced, not written in place
    EXPECT_EQ(AttributeOf(path, kAccessAcl), acl);
    EXPECT_EQ(AttributeOf(path, "user.origin"), "ci");
    EXPECT_EQ(ModeOf(path), 0660);
    EXPECT_EQ(Entries(), std::set<std::string>{"report.csv"});
}

// The folder's default ACL would give the new file entries the old one did
// not have: a user it names could read the report.
TEST_F(ReplaceFileTest, FolderDefaultAclGrantsNoOneMoreThanTheOldFileDid)
{
    const std::string path = PathOf("report.csv");
    WriteFile(path, "old", 0640);
    const std::string inherited = AclBytes({{kOwner, 7}, {kNamedUser, 7, kOtherUser}, {kOwningGroup, 5}, {kMask, 7},
                                            {kOthers, 5}});
    if (const std::string refused = SetAttribute(dir_.string(), kDefaultAcl, inherited); !refused.empty()) {
        GTEST_SKIP() << refused;
    }

    FileError error;
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << JapaneseReason(error);
    EXPECT_EQ(test::ReadWholeFile(path), "new");
    EXPECT_EQ(AttributeOf(path, kAccessAcl), "<errno " + std::to_string(ENODATA) + ">");
    EXPECT_EQ(ModeOf(path), 0640);
}

// An attribute the saver may read but not set (a security.* one, for
// another user) would be lost with a new file: the file is written in place.
TEST_F(ReplaceFileTest, FileWhoseAttributeCannotBeCopiedIsWrittenInPlace)
{
    if (!IsRoot()) GTEST_SKIP() << "needs root to set an attribute another user cannot";
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    const std::string folder = Folder("theirs", 0755, kOtherUser);
    const std::string path = folder + "/report.csv";
    WriteFile(path, "previous content", 0644);
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
    if (const std::string refused = SetAttribute(path, "security.ruvo-test", "kept"); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    const ino_t inode = StatOf(path).st_ino;

    EXPECT_TRUE(SaveAs(kOtherUser, path, "new"));
    EXPECT_EQ(test::ReadWholeFile(path), "new");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(AttributeOf(path, "security.ruvo-test"), "kept");
    EXPECT_EQ(ModeOf(path), 0644);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"report.csv"});
}

}  // namespace
}  // namespace ruvo
