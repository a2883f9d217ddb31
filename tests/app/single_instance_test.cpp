// Two real copies of the program: the second ends at once, silently.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace ruvo {
namespace {

pid_t Start(const std::vector<std::string>& environment, const std::string& output)
{
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = RUVO_PATH;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Exit status, or -1 when the process has not ended within `limit`.
int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST(SingleInstanceTest, SecondCopyEndsAtOnceWithoutAWord)
{
    test::TempFolder temp;
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + temp.Path(),
                                                  "XDG_CONFIG_HOME=" + temp.Path()};
    const pid_t first = Start(environment, temp.Path() + "/first.log");
    // The first copy holds the marker once it has made its file.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(temp.Path() + "/MyInstance") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(temp.Path() + "/MyInstance"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(WaitFor(first, std::chrono::milliseconds(0)), -1) << "the first copy must still run";

    const pid_t second = Start(environment, temp.Path() + "/second.log");
    EXPECT_EQ(WaitFor(second, std::chrono::seconds(20)), 0);
    EXPECT_EQ(test::ReadWholeFile(temp.Path() + "/second.log"), "");

    kill(first, SIGTERM);
    EXPECT_NE(WaitFor(first, std::chrono::seconds(20)), -1);
}

}  // namespace
}  // namespace ruvo
