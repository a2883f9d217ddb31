#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace ruvo::test {

struct RunResult {
    int exitCode = -1;  // -1: killed by a signal or never started
    std::string out;
    std::string err;
};

struct RunSetup {
    std::string stdoutTarget;            // empty: a scratch file, read back into out
    std::string stdinPath = "/dev/null";
    std::string locale = "ja_JP.UTF-8";  // LC_ALL of the run; empty leaves every locale variable unset
    std::vector<std::string> environment;  // more NAME=value
    std::string directory;                 // empty: the test's own
    // As root, the run first becomes nobody, so that folders it may not
    // list stay closed to it.
    bool asOtherUser = false;
    int stderrFd = -1;  // given: stderr goes there, not to a scratch file (StartCount)
};

inline RunSetup InLocale(const char* locale)
{
    RunSetup setup;
    setup.locale = locale;
    return setup;
}

// Runs `program` with `arguments` (no shell), stdout and stderr to files
// in `scratch`, not pipes, so a chatty run can never stall on a full pipe
// while the test waits for it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& scratch, const RunSetup& setup = {});

// The built ruvo-count; a sanitizer's report fails the test, since it
// exits with 1 too, which would pass for "some file not counted".
RunResult RunCount(const std::vector<std::string>& arguments, const std::string& scratch,
                   const RunSetup& setup = {});

// The built ruvo-count started and left running, for a test that stops
// it; -1 when it could not be started.
pid_t StartCount(const std::vector<std::string>& arguments, const std::string& scratch, const RunSetup& setup);

std::vector<std::string> SplitLines(std::string_view text, std::string_view end);

// Rows of a CSV report below its header, each cut at the commas; the tests
// use no names with commas in them.
std::vector<std::vector<std::string>> CsvRows(const std::string& report);
std::vector<std::string> CsvNames(const std::string& report);

// The name column of the terminal table: what follows the ratio, between
// the heading line and the first rule.
std::vector<std::string> TableNames(const std::string& table);

}  // namespace ruvo::test
