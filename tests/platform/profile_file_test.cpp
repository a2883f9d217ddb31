/*
 * Pins down, byte for byte, how single settings are read from and written to an INI file. The read
 * cases share one fixture and look up a section and key, where nullopt means absent and an empty
 * string means present without a value. The write cases start from given bytes, make one change,
 * compare the whole file and then read the value back through the reader. The rest covers paths
 * that are not regular files, files over the size limit, and writes that must fail and leave the
 * old bytes alone.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// A file as the Windows functions and a hand on a text editor leave it:
// CR LF mostly, a few LF lines, no newline at the very end.
constexpr char kReadFixture[] =
    "; written by hand\r\n"
    "orphan=before any section\r\n"
    "[HYOJI]\r\n"
    "hyoji=1\r\n"
    "\r\n"
    "  [ Spaced ]  trailing words\n"
    "  key  =  value with  inner  blanks  \n"
    "Quoted=\"  kept  \"\r\n"
    "single='x'\r\n"
    "unbalanced=\"x\r\n"
    "empty=\r\n"
    "noequals\r\n"
    ";hidden=1\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "[spaced]\r\n"
    "late=in the second section of that name\r\n"
    "[\x83\x41]\r\n"  // katakana A; its second byte is 'A'
    "k=\x95\x5C\xFF";

// One lookup in the fixture. An expected nullopt and an expected "" are different results:
// "noequals" has no value at all, while "empty=" has an empty one.
struct ReadCase {
    const char* label;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsWhatWindowsWould)
{
    const ReadCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = temp.Write("fixture.ini", kReadFixture);
    EXPECT_EQ(ReadProfileString(path, c.section, c.key), c.expected);
}

// The header "  [ Spaced ]  trailing words" is found as "spaced": blanks inside the brackets and
// text after them do not count. "late" stands only under the second section of that name, so it is
// not found. Case folding must go by character, not by byte: 83 41 and 83 61 differ only as 'A'
// and 'a' do, yet they are two different CP932 characters, so the second finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ProfileRead,
    ::testing::Values(ReadCase{"CrLfLineEndIsNotPartOfTheValue", "HYOJI", "hyoji", "1"},
                      ReadCase{"NamesIgnoreAsciiCase", "hyoji", "HYOJI", "1"},
                      ReadCase{"BlanksAroundNamesAndValues", "spaced", "KEY", "value with  inner  blanks"},
                      ReadCase{"DoubleQuotesStripped", "Spaced", "quoted", "  kept  "},
                      ReadCase{"SingleQuotesStripped", "Spaced", "single", "x"},
                      ReadCase{"UnmatchedQuoteKept", "Spaced", "unbalanced", "\"x"},
                      ReadCase{"EmptyValueIsPresent", "Spaced", "empty", ""},
                      ReadCase{"LineWithoutEqualsIsNoKey", "Spaced", "noequals", std::nullopt},
                      ReadCase{"CommentIsNoKey", "Spaced", "hidden", std::nullopt},
                      ReadCase{"FirstKeyWins", "Spaced", "dup", "first"},
                      ReadCase{"OnlyTheFirstSectionOfAName", "Spaced", "late", std::nullopt},
                      ReadCase{"LinesBeforeAnySectionBelongToNone", "", "orphan", std::nullopt},
                      ReadCase{"Cp932NameAndValueAsBytes", "\x83\x41", "k", "\x95\x5C\xFF"},
                      ReadCase{"Cp932SecondByteNotFolded", "\x83\x61", "k", std::nullopt},
                      ReadCase{"MissingSection", "SANSYO", "sansyo", std::nullopt},
                      ReadCase{"MissingKey", "HYOJI", "sansyo", std::nullopt}),
    test::ByLabel());

TEST(ProfileReadFile, MissingOrUnreadableFileHasNoValue)
{
    test::TempFolder temp;
    EXPECT_EQ(ReadProfileString(temp.Path() + "/none.ini", "HYOJI", "hyoji"), std::nullopt);
    // Here the path is the temporary folder itself, which exists but cannot be read as a file.
    EXPECT_EQ(ReadProfileString(temp.Path(), "HYOJI", "hyoji"), std::nullopt);
}

enum class Odd { LinkToAFile, LinkToEndlessDevice, Fifo, Folder };

struct OddCase {
    const char* label;
    Odd odd;
    int errorNumber;
};

class ProfileOddFile : public ::testing::TestWithParam<OddCase> {};

// Reading one of these used to follow the link, wait for a writer, or read
// without end.
TEST_P(ProfileOddFile, HasNoValuesAndIsNotWritten)
{
    const OddCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = temp.Path() + "/ruvo.ini";
    const std::string target = temp.Write("target.ini", "[A]\r\nx=1\r\n");
    switch (c.odd) {
    // The target really holds x=1, so a reader that followed the link would return "1" instead of
    // nullopt, and a writer that did would change the target checked at the end.
    case Odd::LinkToAFile: ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0); break;
    case Odd::LinkToEndlessDevice: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
    // No process ever opens the other end, so a plain blocking open for reading would hang the
    // test here rather than fail it.
    case Odd::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case Odd::Folder: ASSERT_EQ(mkdir(path.c_str(), 0700), 0); break;
    }
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);

    EXPECT_EQ(ReadProfileString(path, "A", "x"), std::nullopt);
    FileError error;
    EXPECT_FALSE(WriteProfileString(path, "A", "x", "2", error));
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.errorNumber, c.errorNumber);
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // st_mode includes the file type. Together with the inode it shows that the link, FIFO or
    // folder is still there and was not swapped for a new regular file.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test::ReadWholeFile(target), "[A]\r\nx=1\r\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileOddFile,
                         ::testing::Values(OddCase{"LinkToAFile", Odd::LinkToAFile, ELOOP},
                                           OddCase{"LinkToEndlessDevice", Odd::LinkToEndlessDevice, ELOOP},
                                           OddCase{"Fifo", Odd::Fifo, EINVAL},
                                           OddCase{"Folder", Odd::Folder, EISDIR}),
                         test::ByLabel());

// Settings are a few lines: past 1 MiB a file is damaged, not read whole.
TEST(ProfileFileSize, UpTo1MiBIsReadAndALargerFileStartsAfresh)
{
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    const std::string entry = "[A]\r\nx=1\r\n";
    test::TempFolder temp;
    for (const std::size_t size : {kLimit, kLimit + 1, 2 * kLimit}) {
        SCOPED_TRACE(size);
        // The entry is 10 bytes and the line break after the padding 2, so size - 12 semicolons
        // make the file exactly `size` bytes: 1048564 of them for the 1048576-byte limit. The
        // entry comes last, so a reader that stopped early would miss it.
        const std::string path = temp.Write("ruvo.ini", std::string(size - entry.size() - 2, ';') + "\r\n" + entry);
        const bool damaged = size > kLimit;
        EXPECT_EQ(ReadProfileString(path, "A", "x"), damaged ? std::nullopt : std::optional<std::string>("1"));

        FileError error;
        ASSERT_TRUE(WriteProfileString(path, "A", "y", "2", error)) << JapaneseReason(error);
        const std::string after = test::ReadWholeFile(path);
        if (damaged) {
            // The oversized content is dropped, x=1 included, and the write still succeeds with
            // only the new entry.
            EXPECT_EQ(after, "[A]\r\ny=2\r\n");
        } else {
            // The added line "y=2\r\n" is 5 bytes. The next check takes the last 15 bytes, the 10
            // of the old entry and these 5, to show that the line went in right behind x=1.
            EXPECT_EQ(after.size(), size + 5);
            EXPECT_EQ(after.substr(after.size() - entry.size() - 5), entry + "y=2\r\n");
        }
    }
}

struct WriteCase {
    const char* label;
    std::optional<std::string> before;  // nullopt: no file yet
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = temp.Path() + "/ruvo.ini";
    // nullopt leaves the path without a file, while an empty string creates a file of zero bytes;
    // both must end up with the same content.
    if (c.before) temp.Write("ruvo.ini", *c.before);

    FileError error;
    ASSERT_TRUE(WriteProfileString(path, c.section, c.key, c.value, error)) << JapaneseReason(error);
    EXPECT_EQ(test::ReadWholeFile(path), c.after);
    EXPECT_EQ(ReadProfileString(path, c.section, c.key), c.value);
}

// A replaced line is rewritten whole: "  x = 1  \n" becomes "X=9\r\n", losing its blanks and
// gaining CR LF, while its neighbours keep their LF and even a stray \xFF. A new key goes right
// after the last key of its section, or after the header if there is none. So z=3 lands before the
// blank line and the comment about B, which stay next to [B].
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"NoFile", std::nullopt, "HYOJI", "hyoji", "0", "[HYOJI]\r\nhyoji=0\r\n"},
        WriteCase{"EmptyFile", "", "HYOJI", "hyoji", "0", "[HYOJI]\r\nhyoji=0\r\n"},
        WriteCase{"ReplacedLineTakesTheCallersSpelling", "; c\n[A]\n  x = 1  \ny=2\n\xFF\n", "a", "X", "9",
                  "; c\n[A]\nX=9\r\ny=2\n\xFF\n"},
        WriteCase{"NewKeyAfterTheLastKeyOfItsSection", "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n", "A", "z",
                  "3", "[A]\r\nx=1\r\nz=3\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
        WriteCase{"NewKeyInASectionWithoutKeys", "[A]\r\n\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        WriteCase{"CommentWithTheKeysNameIsLeftAlone", "[A]\r\n;x=1\r\n", "A", "x", "2", "[A]\r\nx=2\r\n;x=1\r\n"},
        WriteCase{"NewKeyAfterALastLineWithoutNewline", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"NewSectionAfterALastLineWithoutNewline", "[A]\r\nx=1", "B", "k", "v",
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"NewSectionAtTheEnd", "; only\r\n", "B", "k", "v", "; only\r\n[B]\r\nk=v\r\n"},
        WriteCase{"FirstOfTwoSectionsOfAName", "[a]\r\nx=1\r\n[A]\r\nx=2\r\n", "A", "x", "3",
                  "[a]\r\nx=3\r\n[A]\r\nx=2\r\n"},
        WriteCase{"Cp932ValueAsBytes", "[A]\r\nx=1\r\n", "A", "x", "\x95\x5C", "[A]\r\nx=\x95\x5C\r\n"},
        WriteCase{"EmptyValue", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"}),
    test::ByLabel());

TEST(ProfileWriteFailure, LeavesTheFileAsItWas)
{
    test::TempFolder temp;
    const std::string before = "[A]\r\nx=1\r\n";
    const std::string path = temp.Write("ruvo.ini", before);
    struct BadCase {
        const char* label;
        const char* section;
        const char* key;
        const char* value;
    };
    // Each entry would damage the file's structure if written as given: the value "1\r\n[B]" would
    // open a section B, and a line starting with ";x" would be a comment that no later read finds.
    for (const BadCase& c : {BadCase{"LineBreakInValue", "A", "x", "1\r\n[B]"}, BadCase{"LineBreakInSection", "A\nB", "x", "1"},
                             BadCase{"EqualsInKey", "A", "x=y", "1"}, BadCase{"KeyReadAsComment", "A", ";x", "1"}}) {
        SCOPED_TRACE(c.label);
        FileError error;
        EXPECT_FALSE(WriteProfileString(path, c.section, c.key, c.value, error));
        EXPECT_EQ(error.path, path);
        EXPECT_EQ(error.errorNumber, EINVAL);
        EXPECT_EQ(JapaneseReason(error), ErrorReason(EINVAL));
        EXPECT_EQ(test::ReadWholeFile(path), before);
        // Several keys go in together or not at all.
        const ProfileEntry entries[] = {{"A", "x", "2"}, {"B", "y", "1"}, {c.section, c.key, c.value}};
        // The two good entries come before the bad one. Writing them one by one would already have
        // turned x=1 into x=2 and added a section B before the failure, so the comparison below
        // would catch it.
        EXPECT_FALSE(WriteProfileStrings(path, entries, error));
        EXPECT_EQ(test::ReadWholeFile(path), before);
    }
}

TEST(ProfileWriteFailure, FileThatCannotBeReadIsNotStartedAfresh)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::TempFolder temp;
    const std::string before = "[A]\r\nx=1\r\n";
    const std::string path = temp.Write("ruvo.ini", before);
    // Mode 0200 lets the owner write but not read. The old content cannot be carried over, so the
    // write has to fail with EACCES; treating the file as empty would lose section A.
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);

    FileError error;
    EXPECT_FALSE(WriteProfileString(path, "B", "y", "2", error));
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.errorNumber, EACCES);
    // Read permission has to come back before the content can be compared.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(test::ReadWholeFile(path), before);
}

TEST(ProfileWriteFailure, FolderInTheFilesPlaceIsReported)
{
    test::TempFolder temp;
    // Writing a file below "ruvo.ini" makes that name a folder with something in it, so the test
    // can also show that the folder's content survives the failed write.
    temp.Write("ruvo.ini/inside", "x");
    const std::string path = temp.Path() + "/ruvo.ini";
    FileError error;
    EXPECT_FALSE(WriteProfileString(path, "A", "x", "1", error));
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.errorNumber, EISDIR);
    EXPECT_EQ(test::ReadWholeFile(path + "/inside"), "x");
}

}  // namespace
}  // namespace ruvo
