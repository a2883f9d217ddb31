/*
 * Counts small files through CountRun with real workers and checks the result table, the messages
 * and the progress told to the window. Select writes the files and fills the list, and Run then
 * makes a new run and performs its posted steps on the test's thread until it ends. The list, the
 * counts, the table and the window belong to the fixture and last across runs, so a second run
 * meets what the first left behind. The later tests stop or interrupt a run halfway and check what
 * remains of it.
 */
#include "commands/count_run.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <optional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commands/selection.h"
#include "results/cell_texts.h"
#include "results/result_list.h"
#include "tests/support/posted_steps.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// A window whose thread is the test's.
struct RecordingWindow : CountRunWindow {
    // The text comes first and the caption second, as ShowMessage receives them.
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<int> progress;  // files done, as the bar is told
    std::vector<int> totals;    // of how many
    std::vector<bool> counting;
    int resultsEnabled = 0;
    int waitBegun = 0;
    int waitEnded = 0;
    std::function<void()> onMessage;

    void ShowMessage(std::string_view text, std::string_view caption) override
    {
        messages.emplace_back(text, caption);
        if (onMessage) onMessage();
    }
    // Fails the test if it is ever called: this run reports through SetFilesDone.
    void SetProgress(int) override { ADD_FAILURE() << "a count tells the files done, not a share"; }
    // Both lists grow together, so entry k of `totals` belongs to entry k of `progress`.
    void SetFilesDone(int done, int total) override
    {
        progress.push_back(done);
        totals.push_back(total);
    }
    void EnableResults() override { ++resultsEnabled; }
    void BeginWaitCursor() override { ++waitBegun; }
    void EndWaitCursor() override { ++waitEnded; }
    void SetCounting(bool on) override { counting.push_back(on); }
    void Post(std::function<void()> step) override { steps.Post(std::move(step)); }
    // The long default only bounds a run that hangs. Tests that empty the queue after a stop pass
    // a short wait, as there the false at the end is what they are waiting for.
    bool RunPosted(std::chrono::milliseconds wait = std::chrono::seconds(10)) { return steps.RunPosted(wait); }

    test::PostedSteps steps;
};

// Written as the cells show them but without the unit, which ExpectRow adds.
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
    // Clears the earlier selection first, so a test can select again. The files go to disk here,
    // and a test can still delete or replace one before the run reads it. A failed ASSERT leaves
    // only this helper.
    void Select(const std::vector<TestFile>& selection)
    {
        ResetFileSelection(list_, table_);
        for (const TestFile& file : selection) {
            ASSERT_TRUE(AddFileToSelection(list_, table_, files_.Write(file.name, file.bytes), DisplayMode::FileName));
        }
    }

    // One whole run on four workers, taken to its end as the window would.
    void Run(unsigned jobs = 4)
    {
        // The records are emptied so that checks on their exact contents hold when a test runs
        // more than once. The table and list are left as they are, because carrying over from run
        // to run is part of what is tested.
        window_.messages.clear();
        window_.progress.clear();
        window_.totals.clear();
        window_.counting.clear();
        window_.resultsEnabled = window_.waitBegun = window_.waitEnded = 0;
        // The run is a local and lasts for one count; Run returns once it has ended and its window
        // has been told.
        CountRun run(list_, counts_, table_, window_, jobs);
        run.Run(CountingRules::Compatible);
        while (run.IsRunning()) ASSERT_TRUE(window_.RunPosted()) << "the run never ended";
    }

    // `r` is the place among the results, not in the selection: rejected and unreadable files take
    // no result row, so the two drift apart after the first such file.
    void ExpectRow(int r, const std::string& name, const Counts& c)
    {
        SCOPED_TRACE("row " + std::to_string(r) + " " + name);
        const ResultRow& row = table_.rows[r];
        EXPECT_EQ(row.resultName, name);
        EXPECT_EQ(row.fullPath, files_.Path() + "/" + name);
        // As every view shows them, the ratio with its rounding.
        const ResultCells cells = ResultCellsOf(row);
        // Cells 1 to 5 are checked as text, so the units and the cut of the ratio are covered
        // along with the numbers.
        EXPECT_EQ(cells[1], std::string(c.source) + "行");
        EXPECT_EQ(cells[2], std::string(c.comment) + "行");
        EXPECT_EQ(cells[3], std::string(c.blank) + "行");
        EXPECT_EQ(cells[4], std::string(c.total) + "行");
        EXPECT_EQ(cells[5], std::string(c.ratio) + "%");
    }

    test::TempFolder files_;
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
    // The counts are source, comment, blank, total and ratio. In code.c the first line is both
    // source and comment, so 2 + 2 + 1 exceeds the total of 4. In spaces_last.c the unfinished
    // last line adds to the total alone. nul.c needs its length of 15 spelled out, or the string
    // would end at its first byte. In table.c the byte 0x5C is the second half of a character and
    // must not escape the quote after it, or // c would be taken as part of the string.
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
    // The 29 comment lines in 100 of ratio.c show as 28, not 29: in floating point 0.29 times 100
    // falls just short of 29, and the fraction is cut. A change to how the ratio is computed shows
    // up here first.
    std::vector<TestFile> selection;
    for (const FileCase& c : cases) selection.push_back(c.file);
    Select(selection);
    Run();
    EXPECT_TRUE(window_.messages.empty());
    ASSERT_EQ(table_.resultCount, static_cast<int>(cases.size()));
    // The number of counted files for the whole table is kept in its first row.
    EXPECT_EQ(table_.rows[0].countedFiles, table_.resultCount);
    for (std::size_t i = 0; i < cases.size(); ++i) ExpectRow(static_cast<int>(i), cases[i].file.name, cases[i].counts);
    EXPECT_EQ(window_.resultsEnabled, 1);
}

TEST_F(CountRunTest, RejectsOtherExtensionsAtTheirFirstNonBlankLine)
{
    for (const char* name : {"notes.txt", "a.hpp", "b.cxx", "noext"}) {
        SCOPED_TRACE(name);
        // The blank first line matters: a file of blank lines only is counted whatever its
        // extension, as blank.txt is above, so the rejection comes with the second line.
        Select({{name, "\nint a;\n"}});
        Run();
        ASSERT_EQ(window_.messages.size(), 1u);
        EXPECT_EQ(window_.messages[0].first, "計算できたファイルはありません。次の 1 個は計算しませんでした。\n" +
                                                 files_.Path() + "/" + name + "\n理由: 数える種類のファイルではありません");
        EXPECT_EQ(window_.messages[0].second, kNotCountedCaption);
        // With nothing counted the list is emptied too. When at least one file was counted, the
        // list keeps its entries, as the next test shows.
        EXPECT_EQ(list_.Count(), 0);  // the only file was rejected
        EXPECT_EQ(table_.resultCount, 0);
        // A rejected file still counts as done, so the bar reaches its end.
        EXPECT_EQ(window_.progress, (std::vector<int>{0, 1}));
        EXPECT_EQ(window_.resultsEnabled, 0);
    }
}

TEST_F(CountRunTest, RowsAfterARejectedFileCarryTheirOwnNames)
{
    Select({{"a.txt", "text\nmore\n"}, {"b.c", "// b\n"}, {"c.txt", "x\n"}, {"d.c", "d;\n\n"}});
    // The second pass goes over the same selection, to show that the first neither dropped the
    // rejected files from the list nor left counts behind.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Run();
        ASSERT_EQ(window_.messages.size(), 1u) << "one message names both";
        EXPECT_EQ(window_.messages[0].first, "2 個のファイルを計算しました。次の 2 個は計算しませんでした。\n" +
                                                 files_.Path() + "/a.txt\n理由: 数える種類のファイルではありません\n" +
                                                 files_.Path() + "/c.txt\n理由: 数える種類のファイルではありません");
        ASSERT_EQ(table_.resultCount, 2);
        EXPECT_EQ(table_.rows[0].countedFiles, 2);
        // One row serves two orders. Its result fields go by place among the counted files, its
        // display name by place in the selection, so row 0 holds the counts of b.c and the display
        // name a.txt.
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
    // Each file left open is followed by one that would be miscounted if the state carried over:
    // int a; would be a comment line after open.c, and not source.
    Run();
    ASSERT_EQ(table_.resultCount, 6);
    ExpectRow(1, "next.c", {"1", "0", "0", "1", "0"});
    ExpectRow(3, "page.html", {"1", "0", "0", "1", "0"});
    ExpectRow(5, "after.c", {"1", "0", "0", "1", "0"});
}

TEST_F(CountRunTest, ProgressCountsTheFilesTaken)
{
    std::vector<TestFile> seven;
    for (int i = 0; i < 7; ++i) seven.push_back({"f" + std::to_string(i) + ".c", "x;\n"});
    Select(seven);
    Run();
    // Steps may cover several files at once, so only the first and last positions and their order
    // are fixed, not how many there are.
    ASSERT_GE(window_.progress.size(), 2u);
    EXPECT_EQ(window_.progress.front(), 0);
    EXPECT_EQ(window_.progress.back(), 7);
    EXPECT_TRUE(std::is_sorted(window_.progress.begin(), window_.progress.end()));
    // Each report gives the same total of seven, however many reports were made.
    EXPECT_EQ(window_.totals, std::vector<int>(window_.progress.size(), 7));
    EXPECT_EQ(window_.waitBegun, 1);
    EXPECT_EQ(window_.waitEnded, 1);
}

// `spoil` is called between selecting and running, so the file is in the list but can no longer be
// read as it was.
struct SpoiledCase {
    const char* name;
    std::function<void(const std::string& path)> spoil;
    const char* reason;
};

TEST_F(CountRunTest, UnreadableFileIsNamedAtTheEndAndTheRunGoesOn)
{
    const std::vector<SpoiledCase> cases = {
        {"vanished", [](const std::string& path) { std::filesystem::remove(path); }, "見つかりません"},
        {"swapped for a pipe",
         [](const std::string& path) {
             std::filesystem::remove(path);
             // Opening a pipe for reading normally waits for a writer, and none will come here. A
             // run that did not check the kind of file first could hang on it.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "通常のファイルではありません"},
    };
    std::vector<TestFile> selection = {{"a.c", "a;\n"}, {"gone.c", "b;\n"}};
    // These come after the spoiled file, so a run that gave up at the error would lose them.
    for (int i = 0; i < 20; ++i) selection.push_back({"later" + std::to_string(i) + ".c", "c;\n"});
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(selection);
        // The path is copied before the run, so the checks and the clearing up do not depend on
        // what the run does to the list.
        const std::string gone = list_.paths[1];
        c.spoil(gone);
        Run();
        ASSERT_EQ(window_.messages.size(), 1u);
        EXPECT_NE(window_.messages[0].first.find(gone), std::string::npos);
        EXPECT_NE(window_.messages[0].first.find(c.reason), std::string::npos) << window_.messages[0].first;
        // rfind from position 0 matches only at the start, so this checks how the message begins.
        // Of 22 files selected, 21 are counted.
        EXPECT_EQ(window_.messages[0].first.rfind("21 個のファイルを計算しました。次の 1 個は計算しませんでした。", 0), 0u);
        EXPECT_EQ(window_.messages[0].second, kReadErrorCaption);
        ASSERT_EQ(table_.resultCount, 21);
        ExpectRow(0, "a.c", {"1", "0", "0", "1", "0"});
        // The file after the spoiled one moves up into row 1, leaving no gap.
        ExpectRow(1, "later0.c", {"1", "0", "0", "1", "0"});
        EXPECT_EQ(window_.resultsEnabled, 1);
        EXPECT_EQ(window_.waitEnded, 1);
        EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
        // Takes the pipe away, so that nothing written to this name later would go into it. If the
        // file is already gone, remove just returns false.
        std::filesystem::remove(gone);
    }
}

struct TreeCase {
    const char* label;
    std::vector<TestFile> files;
    const char* spoiled;  // made unreadable before the run, or null
    LineTotals totals;
    std::vector<std::pair<std::string, LineTotals>> byExtension;
    std::vector<std::string> uncounted;  // names, in the order taken
    std::vector<std::string> languages;  // of the counted files, in byte order
};

LineTotals Sums(long long files, long long source, long long comment, long long blank, long long total)
{
    return {files, source, comment, blank, total};
}

// What a results window sums is what the run counted: a rejected file adds
// nothing, an unreadable one
// nothing either and the files after it are counted; both are kept for the
// window's JSON, with the rules the run counted by.
TEST_F(CountRunTest, TheResultsSumWhatWasCountedAndKeepWhatWasNot)
{
    // In the first case code.c gives 2 source, 2 comment, 1 blank and 4 lines in all, and D.JAVA
    // gives 0, 3, 0 and 3. The sum is 2, 5, 1 and 7 over 2 files, with nothing from notes.txt.
    const std::vector<TreeCase> cases = {
        {"a rejected file among them",
         {{"code.c", "int a; // a\n\n/* b */\nint b;"}, {"notes.txt", "hello\n"}, {"D.JAVA", "/**\n * doc\n */\n"}},
         nullptr,
         Sums(2, 2, 5, 1, 7),
         {{".c", Sums(1, 2, 2, 1, 4)}, {".java", Sums(1, 0, 3, 0, 3)}},
         {"notes.txt"},
         {"C", "Java"}},
        {"an unreadable file among them",
         {{"a.c", "x;\n"}, {"gone.c", "y;\n"}, {"later.c", "z;\n// c\n"}},
         "gone.c",
         Sums(2, 2, 1, 0, 3),
         {{".c", Sums(2, 2, 1, 0, 3)}},
         {"gone.c"},
         {"C"}},
        {"three extensions",
         {{"thirds.pc", "// a\nx;\ny;\n"}, {"B.Htm", "<p>\n"}, {"b.h", "x;\n\n"}, {"c.h", "// c\n"}},
         nullptr,
         Sums(4, 4, 2, 1, 7),
         {{".h", Sums(2, 1, 1, 1, 3)}, {".htm", Sums(1, 1, 0, 0, 1)}, {".pc", Sums(1, 2, 1, 0, 3)}},
         {},
         {"C", "C++", "HTML"}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.label);
        Select(c.files);
        // Deleted after Select, so the run finds the name in its list but no file.
        if (c.spoiled) std::filesystem::remove(files_.Path() + "/" + c.spoiled);
        Run();
        EXPECT_EQ(table_.rules, CountingRules::Compatible);
        // The files come back from the table with the uncounted ones among them, each with its
        // outcome. Both the names passed over and the sums are taken from this one list.
        const std::vector<FileResult> taken = FilesOfTable(table_);
        std::vector<std::string> uncounted;
        for (const FileResult& file : taken) {
            if (file.counted.outcome != CountOutcome::Counted) uncounted.push_back(file.name);
        }
        EXPECT_EQ(uncounted, c.uncounted);
        const RunTotals totals = RunTotalsOf(taken);
        // Compares the five sums field by field. The order in the two ties must match, or unlike
        // fields would be compared.
        const auto same = [](const LineTotals& left, const LineTotals& right) {
            return std::tie(left.files, left.sourceLines, left.commentLines, left.blankLines, left.totalLines) ==
                   std::tie(right.files, right.sourceLines, right.commentLines, right.blankLines, right.totalLines);
        };
        EXPECT_TRUE(same(totals.All(), c.totals)) << totals.All().sourceLines << " " << totals.All().commentLines;
        const std::vector<ExtensionTotals> byExtension = totals.ByExtension(std::nullopt);
        // Has to stop the test if the sizes differ, as the loop below uses one index for both
        // lists.
        ASSERT_EQ(byExtension.size(), c.byExtension.size());
        for (std::size_t i = 0; i < byExtension.size(); ++i) {
            EXPECT_EQ(byExtension[i].extension, c.byExtension[i].first);
            EXPECT_TRUE(same(byExtension[i].totals, c.byExtension[i].second)) << byExtension[i].extension;
        }
        std::vector<std::string> languages;
        for (const LanguageTotals& language : totals.ByLanguage(std::nullopt)) languages.push_back(language.language);
        EXPECT_EQ(languages, c.languages);
    }
}

TEST_F(CountRunTest, ResultsAreTakenInListOrderWhateverTheWorkersDo)
{
    // Long files early and short ones late, so that workers finish out of
    // order; one rejected file in between.
    std::vector<TestFile> selection;
    for (int i = 0; i < 40; ++i) {
        // The first four files have 20000 lines and the rest one to three, so with several workers
        // the short ones can be finished while the long ones are still being read. File 17 is a
        // .txt and is rejected.
        const int lines = i < 4 ? 20000 : 1 + i % 3;
        selection.push_back({"f" + std::to_string(100 + i) + (i == 17 ? ".txt" : ".c"), Repeat("x; // c\n", lines)});
    }
    Select(selection);
    // One worker has no chance to reorder, four may, and sixteen can hold many short files ready
    // behind the long ones. The outcome must be the same for each.
    for (const unsigned jobs : {1u, 4u, 16u}) {
        SCOPED_TRACE(jobs);
        Run(jobs);
        ASSERT_EQ(window_.messages.size(), 1u);
        ASSERT_EQ(table_.resultCount, 39);
        // `r` walks the results and `i` the selection. They agree up to 16, then `i` skips the
        // rejected 17, so row 17 is file 18 and row 38 is file 39.
        for (int r = 0, i = 0; r < 39; ++r, ++i) {
            if (i == 17) ++i;
            EXPECT_EQ(table_.rows[r].resultName, selection[static_cast<std::size_t>(i)].name);
            EXPECT_EQ(table_.rows[r].totalLines, i < 4 ? 20000 : 1 + i % 3);
        }
        EXPECT_EQ(window_.progress.back(), 40);
        EXPECT_TRUE(std::is_sorted(window_.progress.begin(), window_.progress.end()));
        // Sorted and without equal neighbours means strictly rising.
        EXPECT_EQ(std::adjacent_find(window_.progress.begin(), window_.progress.end()), window_.progress.end())
            << "the bar is told of each position once";
        EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
        EXPECT_EQ(window_.resultsEnabled, 1);
    }
}

// Closing the window mid-run: nothing more is taken or told.
TEST_F(CountRunTest, AStoppedRunEndsAtOnceAndSilently)
{
    std::vector<TestFile> selection;
    // These are all files the run would reject, so going on to the end would have produced a
    // message. The silence checked below is therefore the work of Stop.
    for (int i = 0; i < 30; ++i) selection.push_back({"f" + std::to_string(i) + ".txt", "text\n"});
    Select(selection);
    CountRun run(list_, counts_, table_, window_, 2);
    run.Run(CountingRules::Compatible);
    // No posted step has been run since the start, so no file has been taken yet and the table
    // must stay empty. Stop itself must switch counting off and end the wait cursor, before
    // anything else is run.
    run.Stop();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(window_.waitBegun, 1);
    EXPECT_EQ(window_.waitEnded, 1);
    EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
    // Calls already on their way find the run over.
    while (window_.RunPosted(std::chrono::milliseconds(200))) {
    }
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(window_.resultsEnabled, 0);
    EXPECT_EQ(table_.resultCount, 0);
}

// 中止: what was taken stays and can be shown, with the files passed over
// so far named; the files not yet taken are left out.
TEST_F(CountRunTest, AnInterruptedRunKeepsAndTellsWhatItTook)
{
    // The first file is rejected, so even the shortest interrupted run has one file to name. The
    // 200 long ones after it make it likely that work is still left at the interruption.
    std::vector<TestFile> selection = {{"first.txt", "text\n"}};
    for (int i = 0; i < 200; ++i) selection.push_back({"f" + std::to_string(i) + ".c", Repeat("x;\n", 2000)});
    Select(selection);
    CountRun run(list_, counts_, table_, window_, 1);
    run.Run(CountingRules::Compatible);
    ASSERT_TRUE(window_.RunPosted());  // one worker: the first file is ready first
    // Unlike Stop, this closes the run with what it has: the message is shown and the results are
    // enabled if there are any.
    run.Interrupt();
    EXPECT_FALSE(run.IsRunning());
    while (window_.RunPosted(std::chrono::milliseconds(200))) {
    }
    // How far the run got varies, so the checks are worked out from the last position told. If 5
    // files were taken, the table holds 4 results, since the first was rejected; if only 1 was,
    // there is nothing to show and the results stay disabled.
    const int taken = window_.progress.back();
    EXPECT_GE(taken, 1);
    EXPECT_EQ(table_.resultCount, taken - 1);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].first.find(list_.paths[0] + "\n理由: "), std::string::npos);
    EXPECT_EQ(window_.resultsEnabled, taken > 1 ? 1 : 0);
    EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
}

TEST_F(CountRunTest, EmptySelectionClearsThePreviousRowsOnly)
{
    Select({{"a.c", "a;\n"}});
    Run();
    ASSERT_EQ(table_.resultCount, 1);
    // Only the selection is reset here. The second run has no files, yet it must still clear the
    // old result row, or the window would go on showing a.c.
    ResetFileSelection(list_, table_);
    Run();
    EXPECT_EQ(table_.resultCount, 0);
    EXPECT_EQ(table_.rows[0].fullPath, "");
    EXPECT_EQ(table_.rows[0].totalLines, 0);
    // With no files the bar is not touched, but the wait cursor is still begun and ended once, so
    // the two stay in balance.
    EXPECT_TRUE(window_.progress.empty());
    EXPECT_EQ(window_.resultsEnabled, 0);
    EXPECT_EQ(window_.waitBegun, 1);
    EXPECT_EQ(window_.waitEnded, 1);
}

}  // namespace
}  // namespace ruvo
