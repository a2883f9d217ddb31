#include "engine/folder_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

TEST(FolderScanTest, SearchesDepthFirstInNameOrderForCountableFiles)
{
    test::TempFolder root;
    for (const char* name : {"a.c", "sub/b.c", "sub/deeper/c.h", "z.c", ".hidden/h.java", "MAIN.C", "Page.HTML",
                             "util.Cpp", "notes.txt", "a.hpp", "b.cc", "script.js", "x.c.bak", "noext", "q.htm",
                             "p.pc"}) {
        root.Write(name, "x;\n");
    }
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
    EXPECT_TRUE(ScanFolder("/nonexistent/ruvo", callbacks));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, "/nonexistent/ruvo");
}

}  // namespace
}  // namespace ruvo
