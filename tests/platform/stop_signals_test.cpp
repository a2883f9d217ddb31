/*
 * Each case forks a child that registers two files for removal and raises a signal at itself,
 * while the parent waits and judges the outcome. Handlers and registrations live in the child's
 * copy of the process, so the test runner's own signal handling stays untouched. The parent sees
 * the result through the wait status and the files left on disk.
 */
#include "platform/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

struct StopCase {
    const char* label;
    int signalNumber;
    bool keptWhenStopped;  // false: the file was kept, then forgotten
    bool ignoredFromStart;
};

class StopSignalTest : public ::testing::TestWithParam<StopCase> {
protected:
    test::TempFolder temp_;
};

// In a child, which the signal ends: a named temporary file it kept goes
// with it, and the signal still ends it as it would have.
TEST_P(StopSignalTest, KeptFileGoesWithTheProcessThatTheSignalEnds)
{
    const StopCase& c = GetParam();
    const std::string kept = temp_.Write(".report.csv.Ab12Cd", "part of a report");
    const std::string other = temp_.Write(".other.csv.Ab12Cd", "another");
    const pid_t child = fork();
    if (child == 0) {
        // The ignore has to be set before RemoveKeptFileOnStopSignals, because the case covers a
        // signal that was already ignored when that call is made. The raise then returns and the
        // child reaches _exit.
        if (c.ignoredFromStart) std::signal(c.signalNumber, SIG_IGN);
        RemoveKeptFileOnStopSignals();
        std::optional<RemovedOnStop> removed(kept);
        if (!c.keptWhenStopped) removed.reset();
        const RemovedOnStop second(other);  // kept only where the first is forgotten
        raise(c.signalNumber);
        // Runs no destructors, so the child's copy of the fixture does not act on the folder the
        // parent is about to inspect.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool survives = c.ignoredFromStart;
    if (survives) {
        EXPECT_TRUE(WIFEXITED(status)) << status;
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signalNumber);
    }
    const bool removed = c.keptWhenStopped && !survives;
    EXPECT_EQ(std::filesystem::exists(kept), !removed);
    // After Interrupt only other is left, after ForgottenBeforeTheSignal only kept, and after
    // IgnoredFromTheStart both.
    EXPECT_EQ(std::filesystem::exists(other), c.keptWhenStopped);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"Interrupt", SIGINT, true, false},
                                           StopCase{"Terminate", SIGTERM, true, false},
                                           StopCase{"HangUp", SIGHUP, true, false},
                                           StopCase{"ForgottenBeforeTheSignal", SIGTERM, false, false},
                                           StopCase{"IgnoredFromTheStart", SIGHUP, true, true}),
                         test::ByLabel());

}  // namespace
}  // namespace ruvo
