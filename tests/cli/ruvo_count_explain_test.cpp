// Runs `ruvo-count --explain` on small files: every line with its number and
// what it counted as, by either rule set, its text safe for a terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

struct ExplainCase {
    const char* label;
    const char* name;
    std::string content;
    std::vector<std::string> arguments;  // before the file
    std::string out;
};

class Explain : public ::testing::TestWithParam<ExplainCase> {};

TEST_P(Explain, PrintsEachLineWithWhatItCountedAs)
{
    const ExplainCase& c = GetParam();
    test::TempFolder folder;
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "--explain");
    arguments.push_back(folder.Write(c.name, c.content));
    const test::RunResult run = test::RunCount(arguments, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Explain,
    ::testing::Values(
        ExplainCase{"StandardRules", "a.c", "int a;\n/* don't */\nint b; // x\n\nint c;", {},
                    "     1 S  int a;\n     2 C  /* don't */\n     3 SC int b; // x\n     4 B\n     5 S  int c;\n"},
        ExplainCase{"CompatibleRules", "a.c", "int a;\n/* don't */\nint b; // x\n\nint c;", {"--rules", "compatible"},
                    "     1 S  int a;\n     2 C  /* don't */\n     3 C  int b; // x\n     4 B\n     5 C  int c;\n"},
        ExplainCase{"NothingBeforeANul", "n.c", std::string("\0x;\n", 4), {"--rules=compatible"},
                    "     1 N  \\000x;\n"},
        // Tabs and backslashes stay; an escape byte, a lone CR and a C1
        // control in UTF-8 are shown in octal.
        ExplainCase{"ControlBytes", "c.c", "\tp(\"\\n\x1B[2J\");\r\nx\rq;\n\xC2\x9B;\n", {},
                    "     1 S  \tp(\"\\n\\033[2J\");\n     2 S  x\\015q;\n     3 S  \\302\\233;\n"},
        ExplainCase{"Cp932ShownAsUtf8", "s.c", "// \x93\xFA\x96\x7B\n\x95\x5C;\n", {},
                    "     1 C  // \xE6\x97\xA5\xE6\x9C\xAC\n     2 S  \xE8\xA1\xA8;\n"},
        ExplainCase{"EmptyFile", "e.c", "", {}, ""}),
    test::ByLabel());

TEST(ExplainFailure, FileNotCountedOrUnreadableIsNamedAndExitsWithOne)
{
    test::TempFolder folder;
    const std::string notCounted = folder.Write("notes.txt", "hello\n");
    const std::string missing = folder.Path() + "/missing.c";
    for (const std::string& path : {notCounted, missing}) {
        SCOPED_TRACE(path);
        const test::RunResult run = test::RunCount({"--explain", path}, folder.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace ruvo
