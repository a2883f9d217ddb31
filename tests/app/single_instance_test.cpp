// Two real copies of the program: the second hands its files to the first
// and ends at once, silently.

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_dlg.h"
#include "app/ruvo_app.h"
#include "platform/instance_marker.h"
#include "resources/resource_ids.h"
#include "tests/support/fake_tray.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scoped_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

// POSIX has the program declare this variable itself.
extern char** environ;

namespace ruvo {
namespace {

// Starts the program with the given variables on top of the inherited ones, and with both its
// output and its errors in one file. The caller has to collect the process with WaitFor.
pid_t Start(const std::vector<std::string>& environment, const std::string& output)
{
    std::vector<std::string> env = environment;
    // The inherited variables go behind the given ones because getenv takes the first match: with
    // QT_QPA_PLATFORM=offscreen in front, a later QT_QPA_PLATFORM=xcb is not seen.
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // The pointers are taken only once env is complete, since a string added later could move the
    // others and leave them dangling. The list ends with a null pointer, as posix_spawn expects.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = RUVO_PATH;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they were added. The file must be opened as standard output
    // first; the other way round, errors would still go to the old output.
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
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG returns at once while the process runs. An end by signal is reported as 128,
        // which keeps it apart from a clean 0 and from the -1 for a timeout. Once a status has
        // been returned the process is collected and must not be waited for again.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// Both copies get the same temporary runtime folder, so they meet each other there and not a copy
// the user has open.
TEST(SingleInstanceTest, SecondCopyEndsAtOnceWithoutAWord)
{
    test::TempFolder temp;
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + temp.Path(),
                                                  "XDG_CONFIG_HOME=" + temp.Path()};
    const pid_t first = Start(environment, temp.Path() + "/first.log");
    // The first copy holds the marker once it has made its file.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A second copy started before the marker exists could become the first one itself, so the
    // test waits up to 20 seconds for the file.
    while (!std::filesystem::exists(temp.Path() + "/MyInstance") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(temp.Path() + "/MyInstance"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(WaitFor(first, std::chrono::milliseconds(0)), -1) << "the first copy must still run";

    const pid_t second = Start(environment, temp.Path() + "/second.log");
    EXPECT_EQ(WaitFor(second, std::chrono::seconds(20)), 0);
    // The log holds standard error too, so an empty file means not even a Qt warning was written.
    EXPECT_EQ(test::ReadWholeFile(temp.Path() + "/second.log"), "");

    // A plain exit and an end by the signal are both accepted; -1 would mean the copy was still
    // running after 20 seconds.
    kill(first, SIGTERM);
    EXPECT_NE(WaitFor(first, std::chrono::seconds(20)), -1);
}

// The program started as a file manager starts it, in a folder of its own.
QProcess* StartLater(const std::string& runtime, const std::string& workingFolder, const QStringList& arguments)
{
    // Made without a parent, so it belongs to the caller, who puts it in a unique_ptr.
    auto* later = new QProcess;
    // Inserting replaces an inherited value, so the order does not matter here as it does in
    // Start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(runtime));
    later->setProcessEnvironment(environment);
    // Relative arguments such as "a.c" refer to this folder and not to the one the test runs in.
    later->setWorkingDirectory(QString::fromStdString(workingFolder));
    later->setProcessChannelMode(QProcess::MergedChannels);
    // This returns before the program has done anything; the caller waits for the end and then
    // reads the output.
    later->start(QString::fromUtf8(RUVO_PATH), arguments);
    return later;
}

// The running copy is the test process itself, with its real main window and hand-over channel;
// only the later start is a separate process.
TEST(SingleInstanceTest, ALaterStartHandsItsFilesToTheRunningCopyWhichComesBackFromTheTray)
{
    test::TempFolder temp;
    test::ScopedVariable runtime("XDG_RUNTIME_DIR");
    runtime.Set(temp.Path());
    const std::string file = temp.Write("work/a.c", "a;\n");
    temp.Write("work/src/b.h", "");
    CRuvoApp app(temp.Path() + "/ruvo.ini");
    ScriptedDialogs dialogs([](const std::string& what) { ADD_FAILURE() << what; });
    test::RecordingOpener opener;
    test::FakeTray tray;
    LocalInstanceChannel channel(temp.Path());
    std::vector<std::string> listed;
    bool backFromTheTray = false;
    int laterStatus = -1;
    QString laterOutput;
    // The timer fires once InitInstance, called below, is running its event loop, and by then the
    // main window exists. The variables captured by reference outlive it because InitInstance
    // returns only after the exit command.
    QTimer::singleShot(0, [&] {
        CMainDlg* main = test::TopLevelWindow<CMainDlg>();
        ASSERT_NE(main, nullptr);
        // Hidden first, so that a visible window later can only come from the hand-over.
        main->Dispatch(res::kTrayHide);
        std::unique_ptr<QProcess> later(StartLater(temp.Path(), temp.Path() + "/work", {"a.c", "src"}));
        QDeadlineTimer deadline(std::chrono::seconds(30));
        // The later copy may end before or after the window comes back, so both are waited for.
        // Events must be processed meanwhile: the files are received on this same thread, and a
        // blocking wait would keep them from arriving.
        while ((later->state() != QProcess::NotRunning || main->hiddenInTray) && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // After a crash or a timeout the status stays -1, and the check for 0 below fails.
        if (later->state() == QProcess::NotRunning && later->exitStatus() == QProcess::NormalExit) {
            laterStatus = later->exitCode();
        }
        laterOutput = QString::fromUtf8(later->readAll());
        later->kill();
        later->waitForFinished();
        backFromTheTray = !main->hiddenInTray && main->isVisible();
        listed = test::ListedTexts(*main, res::kFileList);
        // Ends the event loop, which lets InitInstance return to the checks below.
        main->Dispatch(res::kAppExit);
    });
    EXPECT_EQ(app.InitInstance(dialogs, opener, tray, channel, {}), 0);
    EXPECT_EQ(laterStatus, 0);
    EXPECT_EQ(laterOutput.toStdString(), "");
    EXPECT_TRUE(backFromTheTray);
    // The names were given relative to the work folder, while the test runs elsewhere. Full paths
    // show that they were resolved where the later copy was started, and that the folder "src" was
    // replaced by the file in it.
    EXPECT_EQ(listed, (std::vector<std::string>{file, temp.Path() + "/work/src/b.h"}));
}

TEST(SingleInstanceTest, ALaterStartThatCannotReachTheRunningCopyEndsSilently)
{
    test::TempFolder temp;
    test::ScopedVariable runtime("XDG_RUNTIME_DIR");
    runtime.Set(temp.Path());
    InstanceMarker running;
    // The test holds the marker itself, in the runtime folder it also gives to the program, so the
    // start below finds the place taken.
    ASSERT_TRUE(running.Acquire());
    // A socket nobody listens on any more.
    temp.Write("RuvoHandOver", "");
    std::unique_ptr<QProcess> later(StartLater(temp.Path(), temp.Path(), {"a.c"}));
    ASSERT_TRUE(later->waitForFinished(20000));
    EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
    // Files that could not be handed over still end in status 0 and no output.
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_EQ(later->readAll().toStdString(), "");
}

// With the xcb platform and no display, creating the Qt application would abort. An exit status of
// 0 therefore shows that both options are answered before that.
TEST(SingleInstanceTest, HelpAndVersionNeedNoDisplay)
{
    for (const char* option : {"--help", "--version"}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(RUVO_PATH), {QString::fromUtf8(option)});
        ASSERT_TRUE(program.waitForFinished(20000)) << option;
        EXPECT_EQ(program.exitCode(), 0) << option;
        // Comparing two truth values checks both directions: the text for --version must begin
        // with "ruvo", and the text for --help must not.
        EXPECT_TRUE(program.readAllStandardOutput().startsWith("ruvo") == (std::string(option) == "--version"))
            << option;
    }
}

// Without a display a wrong option is still a usage error, and a start
// says in one line what is missing instead of Qt aborting.
TEST(SingleInstanceTest, WithoutADisplayAWrongOptionAndAStartSayWhy)
{
    // The field told is a piece of text that must appear in the error output.
    struct Case {
        std::vector<const char*> arguments;
        int exitCode;
        const char* told;
    };
    // Options that belong to Qt are let through together with their values. In the second case
    // "-platform xcb" passes and only "-bogus" is reported; in the last one "--style fusion"
    // passes and the start then fails for want of a display.
    const Case cases[] = {
        {{"--bogus"}, 2, "--bogus"},
        {{"-platform", "xcb", "-bogus"}, 2, "-bogus"},
        {{}, 1, "xvfb-run ruvo"},
        {{"--style", "fusion", "a.c"}, 1, "xvfb-run ruvo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // An inherited value such as offscreen would let the program start without a display.
        environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        QStringList arguments;
        for (const char* argument : c.arguments) arguments << QString::fromUtf8(argument);
        program.start(QString::fromUtf8(RUVO_PATH), arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        // Line ends are counted: a usage error takes two lines, a display that cannot be reached
        // takes one.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.exitCode == 2 ? 2 : 1) << err;
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
    }
}

}  // namespace
}  // namespace ruvo
