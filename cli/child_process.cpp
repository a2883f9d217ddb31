/*
 * Runs another program and collects what it prints. RunProgram makes a pipe for each output,
 * spawns the child with the write ends as its standard output and error, has ReadUntilClosed drain
 * both read ends, and only then waits for the exit status. The order matters: a child blocked on a
 * full pipe would never exit.
 */
#include "cli/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace ruvo {

namespace {

// Both pipes are drained together, so a child that fills one while we wait
// on the other can never stall.
void ReadUntilClosed(int outFd, int errFd, std::string& out, std::string& err)
{
    std::array<pollfd, 2> fds = {{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks = {&out, &err};
    std::array<char, 65536> buffer;
    int open = 2;
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (std::size_t k = 0; k < fds.size(); ++k) {
            // poll skips a negative descriptor and reports no revents for it, so a stream marked
            // closed is not read again.
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t got = ::read(fds[k].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[k]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[k].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments)
{
    ProgramRun run;
    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps the original descriptors out of the child; the copies made by dup2 do not
    // carry the flag.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno. `arguments` must not be
    // empty, since argv[0] names the program.
    run.startError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends are closed by now; while one stayed open, read would never report
    // the end.
    if (run.startError == 0) ReadUntilClosed(outPipe[0], errPipe[0], run.out, run.err);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    if (run.startError != 0) return run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // After a death by signal exitStatus keeps its -1.
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace ruvo
