// Runs ruvo-count on a generated tree larger than what it holds back, with
// folders it may not list, and checks that what it prints does not depend
// on its threads, that what it tells comes in the order of the run, and
// that a report written as it goes is the report written at once.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::RunCount;
using test::RunResult;
using test::RunSetup;

// Deep and wide folders; more files than the table looks ahead and more
// report than one part; two folders no one may list; a name CP932 cannot
// carry near the end and one written by a CP932 system near the start.
class GeneratedTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tree_ = new test::TempFolder;
        std::string deep = "t/deep";
        for (int level = 0; level < 24; ++level) {
            deep += "/" + std::to_string(level % 10) + "d";
            tree_->Write(deep + "/x.c", "int x;\n// " + std::to_string(level) + "\n");
        }
        for (int k = 0; k < 4500; ++k) {
            tree_->Write("t/wide/w" + std::to_string(k) + (k % 5 == 0 ? ".java" : ".c"),
                         std::string(static_cast<std::size_t>(k % 4), '\n') + "x; /* " + std::to_string(k) + " */\n");
        }
        for (const char* name : {"t/a/locked/in.c", "t/m/locked/in.c", "t/a/after.c", "t/m/after.h", "t/\x95\x5C.c",
                                 "t/zz/\xE2\x98\x83.c", "t/zz/z.c", "notes.txt"}) {
            tree_->Write(name, "<p>\n// x\n");
        }
        for (const char* locked : {"t/a/locked", "t/m/locked"}) ::chmod(At(locked).c_str(), 0);
        ::chmod(tree_->Path().c_str(), 0755);
    }

    static void TearDownTestSuite()
    {
        for (const char* locked : {"t/a/locked", "t/m/locked"}) ::chmod(At(locked).c_str(), 0755);
        delete tree_;
    }

    static std::string At(const std::string& relative) { return tree_->Path() + "/" + relative; }

    RunResult Run(std::vector<std::string> arguments) const
    {
        RunSetup setup;
        setup.asOtherUser = true;
        return RunCount(arguments, scratch_.Path(), setup);
    }

    static test::TempFolder* tree_;
    test::TempFolder scratch_;
};

test::TempFolder* GeneratedTree::tree_ = nullptr;

TEST_F(GeneratedTree, EveryOutputIsTheSameBytesWhateverTheThreads)
{
    const std::vector<std::vector<std::string>> formats = {
        {}, {"--summary"}, {"--format", "csv"}, {"--format", "xls"}, {"--format", "txt"},
        {"--format", "csv", "--encoding", "utf-8", "--lf"}, {"--format", "json"}, {"--sort", "total"},
    };
    for (const std::vector<std::string>& format : formats) {
        std::vector<std::string> arguments = format;
        arguments.insert(arguments.end(), {At("notes.txt"), At("t"), At("missing")});
        SCOPED_TRACE(testing::PrintToString(format));
        arguments.insert(arguments.begin(), {"-j", "1"});
        const RunResult one = Run(arguments);
        ASSERT_EQ(one.exitCode, 1);
        ASSERT_GT(one.out.size(), 100'000u);
        for (const char* jobs : {"4", "15"}) {
            arguments[1] = jobs;
            const RunResult many = Run(arguments);
            EXPECT_EQ(many.exitCode, one.exitCode) << jobs;
            EXPECT_TRUE(many.out == one.out) << jobs << " jobs: stdout differs";
            EXPECT_EQ(many.err, one.err) << jobs;
        }
    }
}

TEST_F(GeneratedTree, WhatCannotBeCountedIsToldInTheOrderOfTheRun)
{
    const RunResult run = Run({"-j", "15", At("notes.txt"), At("t"), At("missing")});
    const std::vector<std::string> told = {At("notes.txt"), At("t/a/locked"), At("t/m/locked"), At("missing")};
    std::size_t at = 0;
    for (const std::string& path : told) {
        const std::size_t found = run.err.find(path + ":", at);
        ASSERT_NE(found, std::string::npos) << path << " not told after what came before it:\n" << run.err;
        at = found + path.size();
    }
    EXPECT_EQ(test::SplitLines(run.err, "\n").size(), told.size()) << run.err;
    EXPECT_NE(run.out.find(At("t/m/after.h")), std::string::npos) << "the search goes on past a locked folder";
}

// Save's rule: one name CP932 cannot carry makes the whole report UTF-8
// after a byte order mark, though the rows before it were already written.
TEST_F(GeneratedTree, NameCp932CannotCarryLateInAStreamedReportMakesItUtf8FromItsFirstByte)
{
    const RunResult cp932 = Run({"--format", "csv", At("t")});
    const RunResult utf8 = Run({"--format", "csv", "--encoding", "utf-8", At("t")});
    ASSERT_NE(utf8.out.find("\xE2\x98\x83.c"), std::string::npos);
    ASSERT_NE(utf8.out.find("\xE8\xA1\xA8.c"), std::string::npos) << "the CP932 name read as text";
    EXPECT_TRUE(cp932.out == "\xEF\xBB\xBF" + utf8.out);

    const RunResult carried = Run({"--format", "csv", At("t/wide"), At("t/\x95\x5C.c")});
    EXPECT_TRUE(carried.out.starts_with("\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC,"));
    // Its bytes as they are on disk, with 行 in CP932 after each count.
    EXPECT_TRUE(carried.out.ends_with(At("t/\x95\x5C.c") + ",1\x8D\x73,1\x8D\x73,0\x8D\x73,2\x8D\x73,50%\r\n"));
}

}  // namespace
}  // namespace ruvo
