/*
 * Checks on real folders that a listing gives each entry's name and kind in plain byte order, that
 * a folder which cannot be listed is named in the error, and that a folder and a name are joined
 * with one slash. The listing tests go through a local ListFolder helper that first opens the
 * folder and then lists it through the handle. Described turns the entries into lines of text, so
 * that one comparison covers names, kinds, order and count.
 */
#include "platform/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

using Kind = FolderEntry::Kind;

// "name Kind" per entry, so that a failure shows the names and kinds.
std::vector<std::string> Described(const FolderListing& entries)
{
    // Indexed by the number of the kind, so the words must stand in the order of
    // FolderEntry::Kind; a kind added there without a word here would read past the end.
    const char* kinds[] = {"Folder", "File", "Other"};
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        lines.push_back(std::string(entries[k].name) + " " + kinds[static_cast<int>(entries[k].kind)]);
    }
    return lines;
}

// The folder at `path`, opened by it as a search opens where it starts.
bool ListFolder(const std::string& path, FolderListing& listing, FileError& error)
{
    // The handle lives only for this call, so the tests read the entries after it is gone.
    FolderHandle folder;
    // If the folder does not open, nothing is listed and the error is the one OpenFolder left.
    return OpenFolder(path, folder, error) && ListFolder(folder, path, listing, error);
}

class ListFolderTest : public ::testing::Test {
protected:
    // The target is stored as written, so "sub" is looked up from the temporary folder where the
    // link lies, and "gone" may name nothing. A failed assertion leaves only this helper, not the
    // test that called it.
    void Link(const std::string& target, const std::string& name) const
    {
        ASSERT_EQ(symlink(target.c_str(), At(name).c_str()), 0) << name;
    }
    std::string At(const std::string& name) const { return temp_.Path() + "/" + name; }

    test::TempFolder temp_;
};

TEST_F(ListFolderTest, ListsEveryEntryInByteOrderWithWhatItIs)
{
    // Written out of order. Writing "sub/inner.c" is what makes the folder "sub"; the inner file
    // must not appear in the listing, which goes one level deep.
    for (const char* name : {"b", "B", "a.c", ".hidden", "_x", "Z", "10", "9", "\xC3\xA9t\xC3\xA9", "sub/inner.c"}) {
        temp_.Write(name, "x\n");
    }
    // Opening a pipe for reading waits for a writer, so a listing that opened its entries this way
    // to learn their kind would hang here.
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    Link("sub", "to_sub");
    Link("to_sub", "to_link_to_sub");
    Link("a.c", "to_file");
    Link("pipe", "to_fifo");
    Link("gone", "dangling");

    FolderListing entries;
    FileError error;
    ASSERT_TRUE(ListFolder(temp_.Path(), entries, error)) << JapaneseReason(error);

    // Plain byte order: no locale, no numbers read as numbers, and a name's
    // UTF-8 lead byte after every ASCII one.
    const std::vector<std::string> expected = {
        ".hidden File",
        "10 File",
        "9 File",
        "B File",
        "Z File",
        "_x File",
        "a.c File",
        "b File",
        "dangling Other",
        "pipe Other",
        "sub Folder",
        "to_fifo Other",
        "to_file File",
        // Links to folders, however indirect, are never entered.
        "to_link_to_sub Other",
        "to_sub Other",
        "\xC3\xA9t\xC3\xA9 File",
    };
    EXPECT_EQ(Described(entries), expected);
}

// Names alike in their first eight bytes are told apart by the rest.
TEST_F(ListFolderTest, NamesWithACommonStartStillComeInByteOrder)
{
    // "include_" is exactly eight bytes and "includ" is shorter. "includeX" differs in the eighth
    // byte, where 'X' (0x58) comes before '_' (0x5F). After a common "include_" the order is end
    // of name, 'A', 'a', 'b', then 0xC3, which must be compared as an unsigned byte.
    for (const char* name : {"include_b", "include_", "include_a2", "include_\xC3\xA9", "include_a", "includ",
                             "include_ab", "include_A", "includeX"}) {
        temp_.Write(name, "x\n");
    }
    FolderListing entries;
    FileError error;
    ASSERT_TRUE(ListFolder(temp_.Path(), entries, error)) << JapaneseReason(error);
    const std::vector<std::string> expected = {
        "includ File",    "includeX File",   "include_ File",  "include_A File",           "include_a File",
        "include_a2 File", "include_ab File", "include_b File", "include_\xC3\xA9 File",
    };
    EXPECT_EQ(Described(entries), expected);
}

// More entries than the system hands over at once, and one listing used
// for two folders in turn: nothing of the first is left in the second.
TEST_F(ListFolderTest, ListsFoldersOfAnySizeWithOneListing)
{
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        // 7 and 3000 share no factor, so the 3000 numbers are all different but come out of order:
        // i = 1 gives 100007, i = 429 gives 100003.
        const std::string name = "entry_with_a_long_name_" + std::to_string(100000 + i * 7 % 3000);
        temp_.Write("big/" + name, "");
        expected.push_back(name + " File");
    }
    // The names are equally long, so the " File" at the end does not change their order.
    std::sort(expected.begin(), expected.end());
    temp_.Write("small/only.c", "");
    FolderListing entries;
    FileError error;
    ASSERT_TRUE(ListFolder(At("big"), entries, error)) << JapaneseReason(error);
    EXPECT_EQ(Described(entries), expected);
    // The listing is passed in still full; entries left from "big" would show up beside "only.c".
    ASSERT_TRUE(ListFolder(At("small"), entries, error)) << JapaneseReason(error);
    EXPECT_EQ(Described(entries), std::vector<std::string>{"only.c File"});
}

struct FailureCase {
    const char* label;
    const char* name;
};

class ListFolderFailure : public ListFolderTest, public ::testing::WithParamInterface<FailureCase> {};

// The error must hold the whole path that was asked for, even for "file.c/sub", where the obstacle
// is the file above it.
TEST_P(ListFolderFailure, NamesTheFolderAndSaysWhy)
{
    temp_.Write("file.c", "x\n");
    const std::string path = At(GetParam().name);
    FolderListing entries;
    FileError error;
    EXPECT_FALSE(ListFolder(path, entries, error));
    EXPECT_EQ(error.path, path);
    EXPECT_FALSE(JapaneseReason(error).empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, ListFolderFailure,
                         ::testing::Values(FailureCase{"Missing", "missing"}, FailureCase{"RegularFile", "file.c"},
                                           FailureCase{"BelowAFile", "file.c/sub"}),
                         test::ByLabel());

TEST_F(ListFolderTest, FolderWithoutReadPermissionFails)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    temp_.Write("locked/a.c", "x\n");
    // Write and enter without read: the path can still be reached, but the names in the folder
    // cannot be read.
    ASSERT_EQ(chmod(At("locked").c_str(), 0300), 0);
    FolderListing entries;
    FileError error;
    const bool listed = ListFolder(At("locked"), entries, error);
    // Put back before the checks, so that the folder can be read and emptied again however they
    // turn out.
    chmod(At("locked").c_str(), 0700);
    EXPECT_FALSE(listed);
    EXPECT_EQ(error.path, At("locked"));
    EXPECT_FALSE(JapaneseReason(error).empty());
}

struct JoinCase {
    const char* label;
    const char* folder;
    const char* name;
    const char* joined;
};

class JoinPathCases : public ::testing::TestWithParam<JoinCase> {};

// A folder that already ends in a slash gets no second one, so "/" and "etc" give "/etc", not
// "//etc".
TEST_P(JoinPathCases, PutsOneSlashBetween)
{
    EXPECT_EQ(JoinPath(GetParam().folder, GetParam().name), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Paths, JoinPathCases,
                         ::testing::Values(JoinCase{"Plain", "src", "a.c", "src/a.c"},
                                           JoinCase{"TrailingSlash", "src/", "a.c", "src/a.c"},
                                           JoinCase{"Root", "/", "etc", "/etc"},
                                           JoinCase{"Deep", "/home/u/p", ".hidden", "/home/u/p/.hidden"}),
                         test::ByLabel());

}  // namespace
}  // namespace ruvo
