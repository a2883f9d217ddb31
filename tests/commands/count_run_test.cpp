#include "commands/count_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/selection.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

struct RecordingWindow : CountRunWindow {
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<int> progress;
    int resultsEnabled = 0;
    int waitBegun = 0;
    int waitEnded = 0;
    std::function<void()> onProgress;

    void ShowMessage(std::string_view text, std::string_view caption) override
    {
        messages.emplace_back(text, caption);
    }
    void SetProgress(int position) override
    {
        progress.push_back(position);
        if (onProgress) onProgress();
    }
    void EnableResults() override { ++resultsEnabled; }
    void BeginWaitCursor() override { ++waitBegun; }
    void EndWaitCursor() override { ++waitEnded; }
};

struct Counts {
    const char* source;
    const char* comment;
    const char* blank;
    const char* total;
    const char* ratio;
};

struct TestFile {
    std::string name;
    std::string bytes;
};

class CountRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Work folders go where the test can watch them.
        runtimeDir_ = files_.Path() + "/runtime";
        std::filesystem::create_directory(runtimeDir_);
        runtimeVariable_.Set(runtimeDir_);
    }

    void Select(const std::vector<TestFile>& selection)
    {
        ResetFileSelection(list_, table_);
        for (const TestFile& file : selection) {
            ASSERT_TRUE(AddFileToSelection(list_, table_, files_.Write(file.name, file.bytes), "1"));
        }
    }

    void Run()
    {
        window_ = RecordingWindow{};
        CountRun(list_, counts_, table_, window_).Run();
    }

    void ExpectRow(int r, const std::string& name, const Counts& c)
    {
        SCOPED_TRACE("row " + std::to_string(r) + " " + name);
        const ResultRow& row = table_.rows[r];
        EXPECT_EQ(row.resultName, name);
        EXPECT_EQ(row.fullPath, files_.Path() + "/" + name);
        EXPECT_EQ(row.sourceText, c.source);
        EXPECT_EQ(row.commentText, c.comment);
        EXPECT_EQ(row.blankText, c.blank);
        EXPECT_EQ(row.totalText, c.total);
        EXPECT_EQ(row.ratioText, c.ratio);
    }

    std::vector<std::string> RuntimeEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(runtimeDir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    test::TempFolder files_;
    std::string runtimeDir_;
    test::ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR"};
    FileList list_;
    FileCounts counts_;
    ResultTable table_;
    RecordingWindow window_;
};

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

struct FileCase {
    TestFile file;
    Counts counts;
};

TEST_F(CountRunTest, CountsEachKindOfFile)
{
    const std::vector<FileCase> cases = {
        {{"empty.c", ""}, {"0", "0", "0", "0", "0"}},
        {{"blank.txt", "  \n\t\n\n"}, {"0", "0", "3", "3", "0"}},  // never reaches the extension test
        {{"code.c", "int a; // a\n\n/* b */\nint b;"}, {"2", "2", "1", "4", "50"}},
        {{"spaces_last.c", "int a;\n  \t"}, {"1", "0", "0", "2", "0"}},
        {{"nul.c", std::string("\0int a;\nint b;\n", 15)}, {"1", "0", "0", "2", "0"}},
        {{"lone_cr.c", "\r\r\nx;\n"}, {"2", "0", "0", "2", "0"}},
        {{"crlf.java", "class A {\r\n\r\n  // c\r\n}\r\n"}, {"2", "1", "1", "4", "25"}},
        {{"wide_utf8.h", "\xE3\x80\x80\xE3\x80\x80\nint\xE3\x80\x80" "a;\n"}, {"1", "0", "1", "2", "0"}},
        {{"wide_sjis.c", "\x81\x40\x81\x40\n// \x93\xFA\x96\x7B\n"}, {"0", "1", "1", "2", "50"}},
        {{"bom.cpp", "\xEF\xBB\xBF\n// x\n"}, {"0", "1", "1", "2", "50"}},
        {{"table.c", "s = \"\x95\x5C\"; // c\nx;\n"}, {"2", "1", "0", "2", "50"}},
        {{"ratio.c", Repeat("// c\n", 29) + Repeat("x;\n", 71)}, {"71", "29", "0", "100", "28"}},
        {{"thirds.pc", "// a\nx;\ny;\n"}, {"2", "1", "0", "3", "33"}},
        {{"Page.HTML", "<HTML>\n<!-- note -->\n<script>\nvar a; // c\n</script>\n"}, {"4", "2", "0", "5", "40"}},
        {{"B.Htm", "<p>\n"}, {"1", "0", "0", "1", "0"}},
        {{"D.JAVA", "/**\n * doc\n */\n"}, {"0", "3", "0", "3", "100"}},
    };
    std::vector<TestFile> selection;
    for (const FileCase& c : cases) selection.push_back(c.file);
    Select(selection);
    Run();
    EXPECT_TRUE(window_.messages.empty());
    ASSERT_EQ(table_.resultCount, static_cast<int>(cases.size()));
    EXPECT_EQ(table_.rows[0].countedFiles, table_.resultCount);
    for (std::size_t i = 0; i < cases.size(); ++i) ExpectRow(static_cast<int>(i), cases[i].file.name, cases[i].counts);
    EXPECT_EQ(window_.resultsEnabled, 1);
}

TEST_F(CountRunTest, RejectsOtherExtensionsAtTheirFirstNonBlankLine)
{
    for (const char* name : {"notes.txt", "a.hpp", "b.cxx", "noext"}) {
        SCOPED_TRACE(name);
        Select({{name, "\nint a;\n"}});
        Run();
        ASSERT_EQ(window_.messages.size(), 1u);
        EXPECT_EQ(window_.messages[0].first, kNotCountedMessage);
        EXPECT_EQ(window_.messages[0].second, kNotCountedCaption);
        EXPECT_EQ(list_.fileCount, 0);  // the only file was rejected
        EXPECT_EQ(table_.resultCount, 0);
        EXPECT_EQ(window_.progress, (std::vector<int>{0, 100}));
        EXPECT_EQ(window_.resultsEnabled, 0);
    }
}

TEST_F(CountRunTest, RowsAfterARejectedFileCarryTheirOwnNames)
{
    Select({{"a.txt", "text\nmore\n"}, {"b.c", "// b\n"}, {"c.txt", "x\n"}, {"d.c", "d;\n\n"}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Run();
        EXPECT_EQ(window_.messages.size(), 2u);
        ASSERT_EQ(table_.resultCount, 2);
        EXPECT_EQ(table_.rows[0].countedFiles, 2);
        ExpectRow(0, "b.c", {"0", "1", "0", "1", "100"});  // nothing of a.txt's lines
        ExpectRow(1, "d.c", {"1", "0", "1", "2", "0"});
        EXPECT_EQ(table_.rows[0].displayName, "a.txt");  // the list keeps its entries
        EXPECT_EQ(table_.rows[3].displayName, "d.c");
        EXPECT_EQ(window_.resultsEnabled, 1);
    }
}

TEST_F(CountRunTest, EveryFileStartsInTheFirstScannerState)
{
    // An unclosed comment, string or HTML comment ends with its file.
    Select({{"open.c", "/* never closed\n"},
            {"next.c", "int a;\n"},
            {"string.c", "s = \"open\n"},
            {"page.html", "<p>\n"},
            {"comment.html", "<!-- open\n"},
            {"after.c", "x;\n"}});
    Run();
    ASSERT_EQ(table_.resultCount, 6);
    ExpectRow(1, "next.c", {"1", "0", "0", "1", "0"});
    ExpectRow(3, "page.html", {"1", "0", "0", "1", "0"});
    ExpectRow(5, "after.c", {"1", "0", "0", "1", "0"});
}

TEST_F(CountRunTest, ProgressMovesOncePerFile)
{
    std::vector<TestFile> seven;
    for (int i = 0; i < 7; ++i) seven.push_back({"f" + std::to_string(i) + ".c", "x;\n"});
    Select(seven);
    Run();
    EXPECT_EQ(window_.progress, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
    EXPECT_EQ(window_.waitBegun, 1);
    EXPECT_EQ(window_.waitEnded, 1);
}

TEST_F(CountRunTest, UnreadableFileEndsTheRunWithAMessageNamingIt)
{
    Select({{"a.c", "a;\n"}, {"gone.c", "b;\n"}, {"c.c", "c;\n"}});
    const std::string gone = list_.paths[1];
    std::filesystem::remove(gone);
    Run();
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].first.find(gone), std::string::npos);
    EXPECT_NE(window_.messages[0].first.find("見つかりません"), std::string::npos);
    EXPECT_EQ(window_.messages[0].second, kReadErrorCaption);
    EXPECT_EQ(table_.resultCount, 1);
    ExpectRow(0, "a.c", {"1", "0", "0", "1", "0"});
    EXPECT_EQ(window_.resultsEnabled, 0);
    EXPECT_EQ(window_.waitEnded, 1);
    EXPECT_TRUE(RuntimeEntries().empty());
}

TEST_F(CountRunTest, WorkFilesLiveInAPrivateFolderThatIsRemoved)
{
    Select({{"a.c", "a; // x\n"}, {"b.c", "b;\n"}});
    // What the runtime folder holds each time the progress bar moves.
    std::vector<std::vector<std::string>> seen;
    window_.onProgress = [&] {
        std::vector<std::string> names;
        for (const std::string& name : RuntimeEntries()) {
            const std::string folder = runtimeDir_ + "/" + name;
            struct stat info;
            ASSERT_EQ(::stat(folder.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        seen.push_back(names);
    };
    CountRun(list_, counts_, table_, window_).Run();
    const std::vector<std::string> workFiles = {"cmt", "src"};
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{}, workFiles, workFiles}));
    EXPECT_TRUE(RuntimeEntries().empty());
}

TEST_F(CountRunTest, EmptySelectionClearsThePreviousRowsOnly)
{
    Select({{"a.c", "a;\n"}});
    Run();
    ASSERT_EQ(table_.resultCount, 1);
    ResetFileSelection(list_, table_);
    Run();
    EXPECT_EQ(table_.resultCount, 0);
    EXPECT_EQ(table_.rows[0].fullPath, "");
    EXPECT_EQ(table_.rows[0].sourceText, "");
    EXPECT_TRUE(window_.progress.empty());
    EXPECT_EQ(window_.resultsEnabled, 0);
    EXPECT_EQ(window_.waitBegun, 1);
    EXPECT_EQ(window_.waitEnded, 1);
}

}  // namespace
}  // namespace ruvo
