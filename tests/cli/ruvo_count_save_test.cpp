// -o onto a report already there, by a run that is stopped or fails
// part-way: the old report stays as it was, whether the run replaces it or
// must write it in place, and nothing is left beside it.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::RunSetup;

constexpr uid_t kOtherUser = 65534;
const std::string kOldReport = "{\"files\": []}\n";

// Every name in `folder`, hidden ones too: a temporary file left shows here.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

enum class Layout { Replaced, HardLinked, FolderNotWritable };

struct LayoutCase {
    const char* label;
    Layout layout;
};

class SaveStoppedOrFailing : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(chmod(temp_.Path().c_str(), 0755), 0);
        // Several parts of report before the first file that is not counted.
        for (int k = 0; k < 600; ++k) temp_.Write("src/" + std::string(60, 'n') + std::to_string(k) + ".c", "int x;\n");
        temp_.Write("skipped.zzz", "?");
        ASSERT_EQ(mkdir(Out().c_str(), 0755), 0);
    }
    void TearDown() override { chmod(Out().c_str(), 0755); }

    std::string Out() const { return temp_.Path() + "/out"; }
    std::string Report() const { return Out() + "/report.json"; }
    std::string OtherName() const { return Out() + "/other.json"; }

    // The old report, as the case lays it out, and who runs.
    RunSetup LayOldReport()
    {
        chmod(Out().c_str(), 0755);
        for (const std::string& name : NamesIn(Out())) unlink((Out() + "/" + name).c_str());
        temp_.Write("out/report.json", kOldReport);
        RunSetup setup;
        switch (GetParam().layout) {
        case Layout::Replaced: break;
        case Layout::HardLinked: EXPECT_EQ(link(Report().c_str(), OtherName().c_str()), 0); break;
        case Layout::FolderNotWritable:
            if (geteuid() == 0) {
                EXPECT_EQ(chown(Report().c_str(), kOtherUser, kOtherUser), 0);
                setup.asOtherUser = true;
            } else {
                EXPECT_EQ(chmod(Out().c_str(), 0555), 0);
            }
            break;
        }
        names_ = NamesIn(Out());
        return setup;
    }

    // The folder holds what it held, each name the old report.
    void ExpectOldReportOnly() const
    {
        EXPECT_EQ(NamesIn(Out()), names_);
        EXPECT_EQ(test::ReadWholeFile(Report()), kOldReport);
        if (GetParam().layout == Layout::HardLinked) {
            EXPECT_EQ(test::ReadWholeFile(OtherName()), kOldReport);
        }
    }

    // The report, then the files not counted: each is told on stderr, after
    // the report so far is handed to -o. Many of them fill a pipe that is
    // not read, where the run then waits.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments{"-o", Report(), temp_.Path() + "/src"};
        arguments.insert(arguments.end(), 300, temp_.Path() + "/skipped.zzz");
        return arguments;
    }

    test::TempFolder temp_;
    test::TempFolder scratch_;
    std::set<std::string> names_;
};

bool FolderTakesUnnamedFiles(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

TEST_P(SaveStoppedOrFailing, RunStoppedWhileItWritesLeavesTheOldReport)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        RunSetup setup = LayOldReport();
        // Only a file without a name leaves nothing behind a kill.
        if (signalNumber == SIGKILL && !FolderTakesUnnamedFiles(Out())) continue;
        int stderrPipe[2];
        ASSERT_EQ(pipe2(stderrPipe, O_CLOEXEC), 0);
        fcntl(stderrPipe[1], F_SETPIPE_SZ, 4096);
        setup.stderrFd = stderrPipe[1];
        const pid_t run = test::StartCount(Arguments(), scratch_.Path(), setup);
        close(stderrPipe[1]);
        ASSERT_GT(run, 0);

        pollfd told{stderrPipe[0], POLLIN, 0};
        EXPECT_EQ(poll(&told, 1, 120000), 1) << "the run told nothing";
        kill(run, signalNumber);
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        close(stderrPipe[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        ExpectOldReportOnly();
    }
}

// A size limit fails the write as a full disk would; written in place,
// the report is written only once room for all of it is taken.
TEST_P(SaveStoppedOrFailing, ReportThatCannotBeWrittenWholeLeavesTheOldReport)
{
    RunSetup setup = LayOldReport();
    test::RunResult run;
    {
        test::FileSizeLimit limit(4096);
        run = test::RunCount({"-o", Report(), temp_.Path() + "/src"}, scratch_.Path(), setup);
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(Report()), std::string::npos) << run.err;
    ExpectOldReportOnly();
}

INSTANTIATE_TEST_SUITE_P(Layouts, SaveStoppedOrFailing,
                         ::testing::Values(LayoutCase{"Replaced", Layout::Replaced},
                                           LayoutCase{"HardLinked", Layout::HardLinked},
                                           LayoutCase{"FolderNotWritable", Layout::FolderNotWritable}),
                         test::ByLabel());

}  // namespace
}  // namespace ruvo
