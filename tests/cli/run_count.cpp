/*
 * Starts a program as a child process for the command-line tests and turns what it printed into
 * values they can compare. RunCount and StartCount both let CountCommand pick the command line and
 * StartProgram spawn it; RunProgram, which RunCount goes through, also waits for the child and
 * reads its output back, while StartCount leaves the waiting to its caller. The scratch names
 * `.stdout` and `.stderr` are fixed and truncated at each start, so runs may follow one another in
 * one folder but must not overlap there. The functions at the end cut reports and tables into
 * lines, cells and names.
 */
#include "tests/cli/run_count.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

#include "tests/support/temp_folder.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace ruvo::test {

namespace {

// The test's environment without the locale variables, so that only
// `setup` decides the language of the run, and with `setup`'s own variables
// in place of the test's.
std::vector<std::string> EnvironmentFor(const RunSetup& setup)
{
    std::vector<std::string> given = setup.environment;
    if (!setup.locale.empty()) given.push_back("LC_ALL=" + setup.locale);
    // The name is compared with its `=`, so a given `TERM=x` drops `TERM=...` but not
    // `TERMINFO=...`. The four locale names are dropped even when nothing replaces them.
    const auto isGiven = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& variable : given) {
            if (variable.starts_with(name)) return true;
        }
        return name == "LC_ALL=" || name == "LC_MESSAGES=" || name == "LANG=" || name == "LANGUAGE=";
    };
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!isGiven(*variable)) environment.emplace_back(*variable);
    }
    environment.insert(environment.end(), given.begin(), given.end());
    return environment;
}

// The pointers lead into `strings`, which must outlive them unchanged. The null marks the end of
// the list for posix_spawnp.
std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& scratch, const RunSetup& setup)
{
    const std::string outPath = setup.stdoutTarget.empty() ? scratch + "/.stdout" : setup.stdoutTarget;
    const std::string errPath = scratch + "/.stderr";
    // The child carries these out in the order added, before it becomes the program. The files are
    // thus opened ahead of the change of directory, so a relative path in `setup` starts from the
    // test's own folder, and ahead of setpriv giving up root, so the run only inherits open
    // descriptors.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, setup.stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (setup.stderrFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, setup.stderrFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    if (!setup.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, setup.directory.c_str());
    std::vector<std::string> argvStrings = {program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> environment = EnvironmentFor(setup);
    std::vector<char*> argv = Pointers(argvStrings);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = 0;
    // Looks a bare name such as `git` or `setpriv` up in PATH, and returns the error number
    // instead of setting errno.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": errno " << spawned;
        return -1;
    }
    return pid;
}

// The program and arguments that run ruvo-count as `setup` asks.
std::pair<std::string, std::vector<std::string>> CountCommand(const std::vector<std::string>& arguments,
                                                              const RunSetup& setup)
{
    if (!setup.asOtherUser || geteuid() != 0) return {RUVO_COUNT_PATH, arguments};
    // setpriv replaces itself with ruvo-count, so the pid and exit status are those of ruvo-count.
    // Without --clear-groups the run would keep root's supplementary groups and the access they
    // give.
    std::vector<std::string> asUser = {"--reuid=65534", "--regid=65534", "--clear-groups", RUVO_COUNT_PATH};
    asUser.insert(asUser.end(), arguments.begin(), arguments.end());
    return {"setpriv", asUser};
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& scratch, const RunSetup& setup)
{
    RunResult result;
    const pid_t pid = StartProgram(program, arguments, scratch, setup);
    if (pid < 0) return result;
    int status = 0;
    // A signal handled by the test can interrupt the wait, which is then taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Read only after the wait, when the child has written all it will. Output sent elsewhere
    // leaves its field empty.
    if (setup.stdoutTarget.empty()) result.out = ReadWholeFile(scratch + "/.stdout");
    if (setup.stderrFd < 0) result.err = ReadWholeFile(scratch + "/.stderr");
    return result;
}

RunResult RunCount(const std::vector<std::string>& arguments, const std::string& scratch, const RunSetup& setup)
{
    const auto [program, programArguments] = CountCommand(arguments, setup);
    const RunResult result = RunProgram(program, programArguments, scratch, setup);
    // UndefinedBehaviorSanitizer's lines say "runtime error" and need not contain "Sanitizer",
    // hence two searches.
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
    return result;
}

pid_t StartCount(const std::vector<std::string>& arguments, const std::string& scratch, const RunSetup& setup)
{
    const auto [program, programArguments] = CountCommand(arguments, setup);
    return StartProgram(program, programArguments, scratch, setup);
}

// An end mark closes a piece, so "a\nb\n" gives "a" and "b" with no empty piece after them, while
// "a,,b" keeps its empty middle. `end` must not be empty, or `text` would never get shorter.
std::vector<std::string> SplitLines(std::string_view text, std::string_view end)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto at = text.find(end);
        lines.emplace_back(text.substr(0, at));
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + end.size());
    }
    return lines;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& report)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = SplitLines(report, "\r\n");
    // Starts at 1 to pass over the header; a totals row is kept like any other.
    for (std::size_t l = 1; l < lines.size(); ++l) rows.push_back(SplitLines(lines[l], ","));
    return rows;
}

std::vector<std::string> CsvNames(const std::string& report)
{
    std::vector<std::string> names;
    for (const auto& row : CsvRows(report)) names.push_back(row.at(0));
    return names;
}

std::vector<std::string> TableNames(const std::string& table)
{
    std::vector<std::string> names;
    const std::vector<std::string> lines = SplitLines(table, "\n");
    // A row ending in "25%  a.c" gives "a.c". One without a ratio is kept whole behind a "?", so
    // that it shows up in a comparison instead of vanishing.
    for (std::size_t l = 1; l < lines.size() && lines[l].rfind("--", 0) != 0; ++l) {
        const auto ratioEnd = lines[l].find("%  ");
        names.push_back(ratioEnd == std::string::npos ? "?" + lines[l] : lines[l].substr(ratioEnd + 3));
    }
    return names;
}

}  // namespace ruvo::test
