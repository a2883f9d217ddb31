/*
 * Runs ScanFolder on real temporary folders and checks what it hands to its callbacks. Paths of
 * countable files go to addFile, whose answer decides whether the search goes on; folders that
 * cannot be listed go to skippedFolder and dead links to brokenLink. leaveOut is asked about an
 * entry before it is opened, which one test uses to change the folder in the middle of a search.
 * The return value tells whether the search ran to its end, not whether each folder could be read.
 */
#include "engine/folder_scan.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

TEST(FolderScanTest, SearchesDepthFirstInNameOrderForCountableFiles)
{
    test::TempFolder root;
    // The names are written out of order and mix wanted endings in either case with ones to pass
    // over, such as .hpp, .cc and .c.bak. The expected order is by bytes, so capitals come before
    // small letters: MAIN.C before a.c.
    for (const char* name : {"a.c", "sub/b.c", "sub/deeper/c.h", "z.c", ".hidden/h.java", "MAIN.C", "Page.HTML",
                             "util.Cpp", "notes.txt", "a.hpp", "b.cc", "script.js", "x.c.bak", "noext", "q.htm",
                             "p.pc"}) {
        root.Write(name, "x;\n");
    }
    // A followed link would add link/b.c between a.c and p.pc.
    std::filesystem::create_directory_symlink(root.Path() + "/sub", root.Path() + "/link");
    std::vector<std::string> found;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [&](const std::string& path) {
        found.push_back(path.substr(root.Path().size() + 1));
        return true;
    };
    EXPECT_TRUE(ScanFolder(root.Path(), callbacks));
    const std::vector<std::string> expected = {".hidden/h.java", "MAIN.C", "Page.HTML", "a.c", "p.pc", "q.htm",
                                               "sub/b.c", "sub/deeper/c.h", "util.Cpp", "z.c"};
    EXPECT_EQ(found, expected);
}

TEST(FolderScanTest, StopsWhenTheSelectionIsFull)
{
    test::TempFolder root;
    for (const char* name : {"a.c", "b/c.c", "b/d.c", "e.c"}) root.Write(name, "");
    std::vector<std::string> found;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [&](const std::string& path) {
        found.push_back(path);
        // The path is stored before the answer, so the second file, b/c.c, is kept and then ends
        // the search. The stop comes inside a subfolder and has to carry through to the top:
        // neither b/d.c nor e.c may follow.
        return found.size() < 2;
    };
    EXPECT_FALSE(ScanFolder(root.Path(), callbacks));
    EXPECT_EQ(found.size(), 2u);
}

TEST(FolderScanTest, AFolderThatCannotBeListedIsReported)
{
    std::vector<FileError> skipped;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [](const std::string&) { return true; };
    callbacks.skippedFolder = [&](const FileError& error) { skipped.push_back(error); };
    // The starting folder itself is missing, yet the result is true: a folder passed over does not
    // count as a stopped search.
    EXPECT_TRUE(ScanFolder("/nonexistent/ruvo", callbacks));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, "/nonexistent/ruvo");
}

// Another user may swap a folder of hers for a link to one only the user
// searching may read, once the folder above it is listed: it is then a
// folder that cannot be listed, not one the link leads to.
TEST(FolderScanTest, AFolderSwappedForALinkAfterItWasFoundIsNotFollowed)
{
    test::TempFolder root;
    test::TempFolder outside;
    root.Write("a.c", "x;\n");
    root.Write("sub/b.c", "x;\n");
    root.Write("z.c", "x;\n");
    outside.Write("marker.c", "x;\n");
    std::vector<std::string> found;
    std::vector<FileError> skipped;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [&](const std::string& path) {
        found.push_back(path.substr(root.Path().size() + 1));
        return true;
    };
    callbacks.skippedFolder = [&](const FileError& error) { skipped.push_back(error); };
    // Asked while the folder above is listed, before "sub" is opened.
    callbacks.leaveOut = [&](const std::string& path, bool folder) {
        // "sub" is the one folder met here. It is moved aside and a link takes its name; answering
        // false afterwards lets the search go on to open that name.
        if (folder) {
            std::filesystem::rename(path, path + ".old");
            std::filesystem::create_directory_symlink(outside.Path(), path);
        }
        return false;
    };
    EXPECT_TRUE(ScanFolder(root.Path(), callbacks));
    EXPECT_EQ(found, (std::vector<std::string>{"a.c", "z.c"}));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, root.Path() + "/sub");
    // ELOOP with LinkOnTheWay tells a link found in the folder's place from a folder that is
    // merely gone, which would give ENOENT.
    EXPECT_EQ(skipped[0].errorNumber, ELOOP);
    EXPECT_EQ(skipped[0].failure, FileFailure::LinkOnTheWay);
}

// Links whose targets are gone, loop or are no file, beside ones that work.
class FolderWithLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_.Write("a.c", "x;\n");
        root_.Write("sub/b.c", "x;\n");
        // Each pair is target, then link name, the targets being relative to the folder of the
        // link. x.c points nowhere, self.h at itself, and folder.c at a folder despite its
        // countable name. notes.txt is broken too, but its name is not countable, so it must not
        // be reported. ok.c works and counts as a file.
        for (const auto& [target, name] : {std::pair{"gone.c", "x.c"}, {"gone.txt", "notes.txt"},
                                            {"self.h", "self.h"}, {"sub", "folder.c"}, {"a.c", "ok.c"}}) {
            std::filesystem::create_symlink(target, root_.Path() + "/" + name);
        }
    }

    std::vector<std::string> Found(const FolderScanCallbacks& base)
    {
        std::vector<std::string> found;
        // The caller's callbacks are copied and just addFile is replaced, so a brokenLink set by
        // the test stays in force.
        FolderScanCallbacks callbacks = base;
        callbacks.addFile = [&](const std::string& path) {
            found.push_back(path.substr(root_.Path().size() + 1));
            return true;
        };
        EXPECT_TRUE(ScanFolder(root_.Path(), callbacks));
        return found;
    }

    const std::vector<std::string> kFiles = {"a.c", "ok.c", "sub/b.c"};
    test::TempFolder root_;
};

TEST_F(FolderWithLinks, BrokenLinksWithCountableNamesAreReported)
{
    std::vector<FileError> broken;
    FolderScanCallbacks callbacks;
    callbacks.brokenLink = [&](const FileError& error) { broken.push_back(error); };
    EXPECT_EQ(Found(callbacks), kFiles);
    // Two of the five links are reported, in name order: self.h, then x.c.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].path, root_.Path() + "/self.h");
    EXPECT_EQ(broken[0].errorNumber, ELOOP);
    EXPECT_EQ(broken[1].path, root_.Path() + "/x.c");
    EXPECT_EQ(broken[1].errorNumber, ENOENT);
    EXPECT_EQ(JapaneseReason(broken[1]), ErrorReason(ENOENT));
}

// The window's search sets no such callback and passes them over.
TEST_F(FolderWithLinks, WithoutTheCallbackBrokenLinksArePassedOver) { EXPECT_EQ(Found({}), kFiles); }

}  // namespace
}  // namespace ruvo
