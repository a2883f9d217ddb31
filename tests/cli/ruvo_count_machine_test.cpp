// What ruvo-count gives a program that reads its output: the JSON's
// reason codes and the places it could not reach.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::RunResult;
using test::RunSetup;

// Gives each test a temporary folder to build its files in; the captured output of a run lands in
// the same folder. StableOutput derives from it to use the same helpers with parameters.
class MachineOutputTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    RunResult Run(const std::vector<std::string>& arguments, const RunSetup& setup = {}) const
    {
        return test::RunCount(arguments, temp_.Path(), setup);
    }

    test::TempFolder temp_;
};

// Each way a file is not counted, or a place not reached, has its code;
// the reason beside it stays in the messages' language.
TEST_F(MachineOutputTest, JsonGivesAReasonCodeForEachOutcomeAndNamesWhatWasNotReached)
{
    Write("ok.c", "int a;\n");
    Write("notes.txt", "text\n");
    // The length is given because the text holds a NUL, at which a plain string literal would be
    // cut off.
    Write("bin.c", std::string("int\0a;\n", 7));
    Write("secret.c", "int s;\n");
    // Mode 0 does not stop root from reading, which is why the run is made as another user below.
    ASSERT_EQ(chmod(At("secret.c").c_str(), 0), 0);
    ASSERT_EQ(mkfifo(At("pipe.c").c_str(), 0666), 0);
    // mkfifo's mode is reduced by the umask. Setting it again keeps the pipe open to the other
    // user, so that its kind is the reason it is not counted, not its permissions.
    ASSERT_EQ(chmod(At("pipe.c").c_str(), 0666), 0);
    // The link itself exists but its target does not, which must be told apart from a name that is
    // missing altogether.
    ASSERT_EQ(symlink("nowhere.c", At("dangling.c").c_str()), 0);
    Write("tree/b.c", "int b;\n");
    ASSERT_EQ(symlink("nowhere.c", At("tree/gone.c").c_str()), 0);
    Write("tree/closed/c.c", "int c;\n");
    ASSERT_EQ(chmod(At("tree/closed").c_str(), 0), 0);
    // The other user must be able to pass through the temporary folder, or every path below it
    // would be refused.
    ASSERT_EQ(chmod(At("").c_str(), 0755), 0);
    RunSetup setup = test::InLocale("ja_JP.UTF-8");
    setup.asOtherUser = true;

    // Named files come in the order given here, followed by what the search of `tree` finds.
    const RunResult run = Run({"--format", "json", At("ok.c"), At("notes.txt"), At("bin.c"), At("secret.c"),
                               At("pipe.c"), At("missing.c"), At("dangling.c"), At("tree")},
                              setup);
    // Reopened before the first ASSERT can leave the test, since a folder closed to its owner
    // cannot be emptied and removed.
    chmod(At("tree/closed").c_str(), 0700);

    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    struct Expected {
        std::string path;
        const char* code;  // none for a counted file
        std::string reason;
    };
    // The missing file, the dangling links and the closed folder are not expected here: a place
    // that was never reached has no row among the files. An unreadable file or a pipe does have
    // one, with its reason.
    const std::vector<Expected> files = {
        {At("ok.c"), nullptr, ""},
        {At("notes.txt"), "notCounted", "指定外のファイルなので計算されませんでした。"},
        {At("bin.c"), "binary", "バイナリファイルです"},
        {At("secret.c"), "permission", "アクセスが許可されていません"},
        {At("pipe.c"), "notRegularFile", "通常のファイルではありません"},
        {At("tree/b.c"), nullptr, ""},
    };
    // Must hold before the loop, which indexes the report by positions of the expected list.
    ASSERT_EQ(report.at("files").size(), files.size()) << run.out;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const nlohmann::json& file = report.at("files")[k];
        SCOPED_TRACE(files[k].path);
        EXPECT_EQ(file.at("path"), files[k].path);
        // A counted file is recognised by having no code at all, not by an empty one.
        if (files[k].code == nullptr) {
            EXPECT_FALSE(file.contains("reasonCode"));
            continue;
        }
        EXPECT_EQ(file.at("reasonCode"), files[k].code);
        EXPECT_EQ(file.at("reason"), files[k].reason);
    }
    // The reason text is the same for notFound and brokenLink, so only the code tells them apart.
    // Within `tree` the places come in name order, "closed" before "gone.c", after those named on
    // the command line.
    const std::vector<Expected> unreached = {
        {At("missing.c"), "notFound", "ファイルまたはフォルダーが見つかりません"},
        {At("dangling.c"), "brokenLink", "ファイルまたはフォルダーが見つかりません"},
        {At("tree/closed"), "permission", "アクセスが許可されていません"},
        {At("tree/gone.c"), "brokenLink", "ファイルまたはフォルダーが見つかりません"},
    };
    ASSERT_EQ(report.at("unreachable").size(), unreached.size()) << run.out;
    for (std::size_t k = 0; k < unreached.size(); ++k) {
        const nlohmann::json& place = report.at("unreachable")[k];
        SCOPED_TRACE(unreached[k].path);
        EXPECT_EQ(place.at("path"), unreached[k].path);
        EXPECT_EQ(place.at("reasonCode"), unreached[k].code);
        EXPECT_EQ(place.at("reason"), unreached[k].reason);
    }
}

// A run that reached everything has no such list.
TEST_F(MachineOutputTest, JsonOfARunThatReachedEverythingHasNoUnreachable)
{
    // The counterpart of the test above: the key is absent, so a reader must not expect an empty
    // list.
    Write("a.c", "int a;\n");
    const RunResult run = Run({"--format", "json", At("a.c")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(nlohmann::json::parse(run.out).contains("unreachable")) << run.out;
}

// Byte for byte what a program reading it may count on: the English
// header, plain integers, UTF-8 with LF, a field quoted (csv) or escaped
// (tsv) only where it must be, and the last row `total`.
struct StableCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* label;
    std::vector<std::string> options;
    const char* locale;
    std::string out;
};

class StableOutput : public MachineOutputTest, public ::testing::WithParamInterface<StableCase> {};

// Runs one set of four files through each format, so that differences between the expected outputs
// come from the options and the locale alone.
TEST_P(StableOutput, IsExactlyWhatIsPromised)
{
    // The numbers are source, comment, blank and total. The first line counts as both source and
    // comment, so the first three add up to 3 although the file has 2 lines.
    Write("t/a.c", "int a; // x\n\n");  // 1 1 1 2, C
    Write("t/b.h", "/* b */\n");        // 0 1 0 1, C++
    // The comma and the quote force quoting in CSV, where the quote is doubled; TSV prints the
    // name as it is.
    Write("t/q,\"x.c", "x;\n");         // 1 0 0 1, C
    // The reverse case: TSV writes the tab as a backslash and a `t`, while CSV leaves it alone.
    Write("t/tab\tname.c", "y;\n");     // 1 0 0 1, C
    const StableCase& c = GetParam();
    std::vector<std::string> arguments = c.options;
    arguments.push_back("t");
    RunSetup setup = test::InLocale(c.locale);
    // Running inside the temporary folder lets `t` be given as a relative path, so the printed
    // names are the same on every run.
    setup.directory = temp_.Path();

    const RunResult run = Run(arguments, setup);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
}

// The CSV cases run under a Japanese locale and still expect English headers, while the table
// follows the locale. The totals are grouped by language under the standard rules and by extension
// under the compatible ones; in both, the three C files add up to 3 source, 1 comment, 1 blank and
// 4 lines in total.
INSTANTIATE_TEST_SUITE_P(
    Outputs, StableOutput,
    ::testing::Values(
        StableCase{"PlainCsv", {"--format", "csv", "--plain"}, "ja_JP.UTF-8",
                   "file,language,source,comment,blank,total,ratio\n"
                   "t/a.c,C,1,1,1,2,50\n"
                   "t/b.h,C++,0,1,0,1,100\n"
                   "\"t/q,\"\"x.c\",C,1,0,0,1,0\n"
                   "t/tab\tname.c,C,1,0,0,1,0\n"
                   "total,,3,2,1,5,40\n"},
        StableCase{"Tsv", {"--format", "tsv"}, "C",
                   "file\tlanguage\tsource\tcomment\tblank\ttotal\tratio\n"
                   "t/a.c\tC\t1\t1\t1\t2\t50\n"
                   "t/b.h\tC++\t0\t1\t0\t1\t100\n"
                   "t/q,\"x.c\tC\t1\t0\t0\t1\t0\n"
                   "t/tab\\tname.c\tC\t1\t0\t0\t1\t0\n"
                   "total\t\t3\t2\t1\t5\t40\n"},
        StableCase{"CsvTotalsByLanguage", {"--format", "csv", "--totals"}, "ja_JP.UTF-8",
                   "language,files,source,comment,blank,total,ratio\n"
                   "C,3,3,1,1,4,25\n"
                   "C++,1,0,1,0,1,100\n"
                   "total,4,3,2,1,5,40\n"},
        StableCase{"TsvTotalsByExtensionLargestFirst", {"--format", "tsv", "--totals", "--rules", "compatible",
                   "--sort", "comment"}, "C",
                   "extension\tfiles\tsource\tcomment\tblank\ttotal\tratio\n"
                   ".c\t3\t3\t1\t1\t4\t25\n"
                   ".h\t1\t0\t1\t0\t1\t100\n"
                   "total\t4\t3\t2\t1\t5\t40\n"},
        StableCase{"TableTotals", {"--totals"}, "C",
                   "Source  Comment  Blank  Total  Comment %  Language\n"
                   "---------------------------------------------------------\n"
                   "     3        1      1      4        25%  C (3 files)\n"
                   "     0        1      0      1       100%  C++ (1 file)\n"
                   "---------------------------------------------------------\n"
                   "     3        2      1      5        40%  total (4 files)\n"},
        StableCase{"TableTotalsInJapaneseByExtension", {"--totals", "--rules", "compatible"}, "ja_JP.UTF-8",
                   "ソース行  コメント行  空白行  全体行  コメントの割合  拡張子\n"
                   "-----------------------------------------------------------------------\n"
                   "     3行         1行     1行     4行             25%  .c (3 ファイル)\n"
                   "     0行         1行     0行     1行            100%  .h (1 ファイル)\n"
                   "-----------------------------------------------------------------------\n"
                   "     3行         2行     1行     5行             40%  合計 (4 ファイル)\n"}),
    [](const ::testing::TestParamInfo<StableCase>& info) { return info.param.label; });

// Without files the JSON keeps its totals, and what could not be reached.
TEST_F(MachineOutputTest, JsonTotalsHaveNoFiles)
{
    Write("t/a.c", "int a; // x\n\n");
    // One root is found and one is not: the run exits with 1, yet the totals still cover the file
    // it did count.
    const RunResult run = Run({"--format", "json", "--totals", At("t"), At("missing.c")});
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_FALSE(report.contains("files")) << run.out;
    EXPECT_EQ(report.at("totals").at("files"), 1);
    // From `int a; // x`, which counts as a comment line as well as a source line.
    EXPECT_EQ(report.at("byLanguage").at("C").at("comment"), 1);
    EXPECT_EQ(report.at("unreachable").at(0).at("path"), At("missing.c"));
}

}  // namespace
}  // namespace ruvo
