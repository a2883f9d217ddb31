// Runs ruvo-count --diff on pairs of trees built for each test and checks
// how it pairs their files and what it prints and saves.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/cp932_codec.h"
#include "tests/cli/run_count.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using Json = nlohmann::json;
using test::RunCount;
using test::RunResult;
using test::InLocale;
using test::RunSetup;

// Each test gets its own fixture object, and with it its own temporary folder. The trees go into
// subfolders, normally `old` and `new`, because the folder itself also receives the captured
// output of each run.
class RuvoCountDiffTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    // Puts --diff ahead of the test's own arguments, which end with the old root and then the new
    // one.
    RunResult Run(std::vector<std::string> arguments, const RunSetup& setup = {}) const
    {
        arguments.insert(arguments.begin(), "--diff");
        return RunCount(arguments, temp_.Path(), setup);
    }

    // Every kind of pair: changed, removed, new, unchanged (only indentation
    // and a blank line differ), renamed, and the depth-first order.
    void WriteTwoVersions() const
    {
        // One line of each kind of change: the comment is reworded, `int b;` gains a comment, and
        // `int c;` is added. A changed line counts by what its new text holds, so the second gives
        // one source and one comment, and the pair totals 1 added source, 1 changed source and 2
        // changed comments.
        Write("old/a.c", "int a;\n/* one */\nint b;\n");
        Write("new/a.c", "int a;\n/* two */\nint b; // b\nint c;\n");
        Write("old/gone.h", "int g; // g\n");
        Write("new/sub/added.cpp", "int n;\n// n\n");
        // Together with the folder `sub` this tests the order: as plain strings "sub.c" would come
        // before "sub/added.cpp", since '.' sorts below '/'.
        Write("old/sub.c", "f();\n");
        Write("new/sub.c", "\n    f();\n\n");
        // Same content under another name: files are paired by path alone, so this gives one
        // deleted and one added file, not a rename.
        Write("old/before.java", "class A {}\n");
        Write("new/after.java", "class A {}\n");
        // Differs between the sides but is no counted kind of file; inside a folder it is left out
        // of the report without a message.
        Write("old/notes.txt", "text\n");
        Write("new/notes.txt", "other text\n");
    }

    test::TempFolder temp_;
};

// One expected row of the JSON's `files`, with its counts in the order CountsOf returns them.
struct ExpectedFile {
    std::string path;
    std::string status;
    std::vector<long long> counts;  // added, changed, deleted: source then comment
};

// Flattens the six counts so that one comparison checks them all. It serves file rows, totals and
// extension groups alike, as they share the same keys; a missing key makes at() throw, which fails
// the test.
std::vector<long long> CountsOf(const Json& object)
{
    std::vector<long long> counts;
    for (const char* kind : {"added", "changed", "deleted"}) {
        counts.push_back(object.at(kind).at("source").get<long long>());
        counts.push_back(object.at(kind).at("comment").get<long long>());
    }
    return counts;
}

// Checks the rows first, then the sums made from them.
TEST_F(RuvoCountDiffTest, PairsFilesByPathInSearchOrderAndParsesBackFromJson)
{
    WriteTwoVersions();
    const RunResult run = Run({"--format", "json", At("old"), At("new")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json report = Json::parse(run.out);

    // A folder's files come at its name's place, before "sub.c".
    const std::vector<ExpectedFile> expected = {
        {"a.c", "changed", {1, 0, 1, 2, 0, 0}},
        {"after.java", "added", {1, 0, 0, 0, 0, 0}},
        {"before.java", "deleted", {0, 0, 0, 0, 1, 0}},
        {"gone.h", "deleted", {0, 0, 0, 0, 1, 1}},
        {"sub/added.cpp", "added", {1, 1, 0, 0, 0, 0}},
        {"sub.c", "unchanged", {0, 0, 0, 0, 0, 0}},
    };
    const Json& files = report.at("files");
    // Stops here on a wrong number of rows, since the loop indexes both lists by the same k.
    ASSERT_EQ(files.size(), expected.size()) << run.out;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(files[k].at("path"), expected[k].path);
        EXPECT_EQ(files[k].at("status"), expected[k].status) << expected[k].path;
        EXPECT_EQ(CountsOf(files[k]), expected[k].counts) << expected[k].path;
        EXPECT_EQ(files[k].at("wholeFile"), false);
    }
    // The unchanged sub.c counts as a file too. Added source is 3, one line each from a.c,
    // after.java and sub/added.cpp; deleted source is 2, from before.java and gone.h.
    EXPECT_EQ(report.at("totals").at("files"), 6);
    EXPECT_EQ(CountsOf(report.at("totals")), (std::vector<long long>{3, 1, 1, 2, 2, 1}));
    EXPECT_EQ(CountsOf(report.at("byExtension").at(".java")), (std::vector<long long>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(report.at("old"), At("old"));
    EXPECT_EQ(report.at("new"), At("new"));
}

// The standard rules by default: blanks between tokens are kept, an
// apostrophe in a comment hides nothing, C++ of every extension is paired.
TEST_F(RuvoCountDiffTest, ComparesByTheChosenRulesAndTheJsonSaysWhich)
{
    // The first line differs only in blanks, the last in its text. Standard rules see two changed
    // source lines. Compatible rules ignore the blanks and, because of the apostrophe, take the
    // last line for a comment, which leaves one changed comment line.
    Write("old/a.c", "q = a/b;\nint a;\n/* don't */\nint b;\n");
    Write("new/a.c", "q = a / b;\nint a;\n/* don't */\nint c;\n");
    // Only the standard rules count .cc, so this row must be absent from the compatible report.
    Write("new/x.cc", "x;\n");
    struct Case {
        std::vector<std::string> options;
        const char* rules;
        std::vector<ExpectedFile> files;
    };
    const std::vector<Case> cases = {
        {{}, "standard", {{"a.c", "changed", {0, 0, 2, 0, 0, 0}}, {"x.cc", "added", {1, 0, 0, 0, 0, 0}}}},
        {{"--rules", "compatible"}, "compatible", {{"a.c", "changed", {0, 0, 0, 1, 0, 0}}}},
    };
    // The trace names the rule set in a failure message, as both cases run the same checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--format", "json", At("old"), At("new")});
        const RunResult run = Run(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json report = Json::parse(run.out);
        EXPECT_EQ(report.at("rules"), c.rules);
        const Json& files = report.at("files");
        ASSERT_EQ(files.size(), c.files.size()) << run.out;
        for (std::size_t k = 0; k < files.size(); ++k) {
            EXPECT_EQ(files[k].at("path"), c.files[k].path);
            EXPECT_EQ(files[k].at("status"), c.files[k].status);
            EXPECT_EQ(CountsOf(files[k]), c.files[k].counts) << c.files[k].path;
        }
    }
}

// Compares two whole outputs with each other, so both the counts and the order of rows must not
// depend on which job finishes first.
TEST_F(RuvoCountDiffTest, OutputIsTheSameForEveryNumberOfJobs)
{
    WriteTwoVersions();
    for (int k = 0; k < 30; ++k) {
        Write("old/many/" + std::to_string(k) + ".c", "x;\n");
        // Varies the pairs: every third k changes its line, and k % 4 puts 0 to 3 blank lines in
        // front. So k = 3 is a changed line after three blank ones, while k = 4 is identical on
        // both sides.
        Write("new/many/" + std::to_string(k) + ".c", std::string(k % 4, '\n') + (k % 3 == 0 ? "y;\n" : "x;\n"));
    }
    const RunResult one = Run({"-j", "1", At("old"), At("new")});
    const RunResult many = Run({"-j", "8", At("old"), At("new")});
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, many.out);
}

// gen/g.c exists on both sides and differs, so it would appear as changed if the folder were
// searched. The Java files, one on each side, must vanish as well.
TEST_F(RuvoCountDiffTest, ExcludesShapeBothSearches)
{
    WriteTwoVersions();
    Write("old/gen/g.c", "x;\n");
    Write("new/gen/g.c", "y;\n");
    const RunResult run = Run({"--format", "json", "--exclude-dir", "gen", "--exclude", "*.java", At("old"), At("new")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> paths;
    const Json report = Json::parse(run.out);
    for (const Json& file : report.at("files")) paths.push_back(file.at("path"));
    EXPECT_EQ(paths, (std::vector<std::string>{"a.c", "gone.h", "sub/added.cpp", "sub.c"}));
}

// Each root becomes a repository of its own with its own .gitignore. Nothing is added or
// committed, so a.c has to be found as an untracked file.
TEST_F(RuvoCountDiffTest, GitListsEachSideOnItsOwn)
{
    for (const char* side : {"old", "new"}) {
        Write(std::string(side) + "/.gitignore", "build/\n");
        Write(std::string(side) + "/a.c", std::string("int ") + side + ";\n");
        // Differs between the sides, so that a side ignoring its .gitignore would show up as an
        // extra row.
        Write(std::string(side) + "/build/gen.c", std::string("int ") + side + ";\n");
        ASSERT_EQ(test::RunProgram("git", {"init", "-q", At(side)}, temp_.Path(), InLocale("C")).exitCode, 0);
    }
    const RunResult run = Run({"--git", "--format", "json", At("old"), At("new")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    ASSERT_EQ(report.at("files").size(), 1u) << run.out;
    EXPECT_EQ(report.at("files").at(0).at("path"), "a.c");
    EXPECT_EQ(report.at("files").at(0).at("status"), "changed");
}

// The report is CP932 with CR LF, under the two roots and the Japanese columns.
TEST_F(RuvoCountDiffTest, CsvReportNamesBothRootsAndEndsWithTheTotals)
{
    // In CP932 the second byte of 表 is 0x5C, the code of a backslash, so the name also checks that
    // the byte passes through untouched.
    Write("old/表.c", "int a;\n");
    Write("new/表.c", "int b; // b\n");
    const RunResult run = Run({"--format", "csv", At("old"), At("new")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole output is decoded at once, roots included, and the comparison is then made in
    // UTF-8.
    const std::optional<std::string> text = Cp932ToUtf8(run.out);
    ASSERT_TRUE(text) << run.out;
    EXPECT_EQ(*text, "旧," + At("old") + "\r\n新," + At("new") +
                         "\r\nファイル名,状態,追加ソース行,追加コメント行,変更ソース行,変更コメント行,削除ソース行,"
                         "削除コメント行\r\n表.c,変更,0,0,1,1,0,0\r\n合計,,0,0,1,1,0,0\r\n");
}

// Files named directly are compared although their names differ. Unlike notes.txt inside a folder,
// they get a message and a row; the row stays out of the totals, and the exit code is 1.
TEST_F(RuvoCountDiffTest, TwoFilesOfNoCountedKindAreNotCountedAndNamed)
{
    Write("old.txt", "a\n");
    Write("new.txt", "b\n");
    const RunResult run = Run({"--format", "json", At("old.txt"), At("new.txt")}, InLocale("C.UTF-8"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ruvo-count: " + At("new.txt") + ": not counted: not a kind of file that is counted\n");
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report.at("files").at(0).at("status"), "notCounted");
    EXPECT_EQ(report.at("files").at(0).at("reasonCode"), "notCounted");
    EXPECT_EQ(report.at("totals").at("files"), 0);
}

// Either way round it is a comparison that cannot be asked for: a usage error.
TEST_F(RuvoCountDiffTest, AFolderAndAFileCannotBeCompared)
{
    Write("old/a.c", "x;\n");
    Write("new.c", "x;\n");
    // The message must name the two in the order they were given, whichever of them is the folder.
    for (const auto& [first, second] : {std::pair{"old", "new.c"}, std::pair{"new.c", "old"}}) {
        SCOPED_TRACE(first);
        const RunResult run = Run({At(first), At(second)}, InLocale("ja_JP.UTF-8"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "ruvo-count: " + At(first) + " と " + At(second) +
                               " は両方ともフォルダーか、両方ともファイルにしてください\n"
                               "`ruvo-count --help` で使い方を表示します\n");
    }
}

// Only `new` is created. The arguments are well formed, so this exits with 1 and not with the 2 of
// a usage error, and no partial report is printed.
TEST_F(RuvoCountDiffTest, AMissingRootIsNamed)
{
    Write("new/a.c", "x;\n");
    const RunResult run = Run({At("old"), At("new")}, InLocale("C.UTF-8"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ruvo-count: " + At("old") + ": No such file or directory\n");
}

// A file too large to compare line by line says so in its row.
TEST_F(RuvoCountDiffTest, TheWholeFileFallbackIsShownInTheRow)
{
    std::string text;
    // The `<=` makes 1,048,577 lines, one more than 1 << 20.
    for (int k = 0; k <= 1 << 20; ++k) text += "x;\n";
    Write("old/big.c", text);
    Write("new/big.c", text + "y;\n");
    const RunResult table = Run({At("old"), At("new")}, InLocale("C.UTF-8"));
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The two spaces on either side and the line end pin the status text and the name to their
    // columns in one row.
    EXPECT_NE(table.out.find("  changed (whole file)  big.c\n"), std::string::npos) << table.out;
    const RunResult json = Run({"--format", "json", At("old"), At("new")});
    const Json file = Json::parse(json.out).at("files").at(0);
    EXPECT_EQ(file.at("wholeFile"), true);
    // Without a line comparison, lines are paired by number alone: all 1,048,577 old lines count
    // as changed although their text is the same, and the one line left over in the new file
    // counts as added.
    EXPECT_EQ(CountsOf(file), (std::vector<long long>{1, 0, (1 << 20) + 1, 0, 0, 0}));
}

}  // namespace
}  // namespace ruvo
