/*
 * Checks that the instance marker is held by one process at a time and is free again once that
 * process lets go or dies, and that its folder is chosen only where other users cannot interfere.
 * LoginRuntimeFolder takes the folder in XDG_RUNTIME_DIR, or else a fallback named after the user
 * id, or gives none; an InstanceMarker is built on such a result. Acquire says whether the program
 * may run and Held whether the lock is really owned, so the two differ when no lock can be had.
 * The environment, umask and current folder belong to the whole process, so the tests change them
 * through scoped objects.
 */
#include "platform/instance_marker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/labeled_cases.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;
using test::ScopedVariable;

using test::UmaskScope;

// A process started by a test, killed if the test ends before it does.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    // Kills and then reaps, so that no zombie is left. The test for a positive number matters:
    // kill with 0 signals the caller's whole process group, and with -1 every process it may
    // signal.
    ~Child()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Two owners of one process id would both kill and reap it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Gives the raw status, to be read with WIFEXITED and the like, or -1 if waiting fails; the id
    // is then kept, so the destructor still tries.
    int Wait()
    {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        // Once reaped, the number may go to an unrelated process, so the destructor must not
        // signal it.
        pid_ = 0;
        return status;
    }
    // Does not reap, so Wait still has to follow. It must not be called after Wait, when the id is
    // 0.
    void Kill() const { kill(pid_, SIGKILL); }

private:
    pid_t pid_;
};

// Neither 0 nor 1, so that an ordinary exit of the child is not taken for an answer.
constexpr int kAcquired = 10;
constexpr int kRefused = 11;

// What a second start of the program would see: a fresh process with its
// own marker on the same folder.
int AcquireInAnotherProcess(const std::string& folder)
{
    const pid_t pid = fork();
    if (pid == 0) {
        InstanceMarker marker(folder);
        // Ends the child at once, without running the destructors or exit handlers it copied from
        // the test process, and without writing out buffered output a second time.
        _exit(marker.Acquire() ? kAcquired : kRefused);
    }
    if (pid < 0) return -1;
    const int status = Child(pid).Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceMarker, SecondProcessIsRefusedUntilTheFirstLetsGo)
{
    test::TempFolder temp;
    // Optional, so that the marker can be destroyed in the middle of the test while its process
    // lives on.
    std::optional<InstanceMarker> first(temp.Path());
    ASSERT_TRUE(first->Acquire());
    ASSERT_TRUE(first->Held());

    EXPECT_EQ(AcquireInAnotherProcess(temp.Path()), kRefused);
    first.reset();
    EXPECT_EQ(AcquireInAnotherProcess(temp.Path()), kAcquired);
}

TEST(InstanceMarker, LockEndsWithAProcessThatIsKilled)
{
    test::TempFolder temp;
    // The child reports through this pipe once it has tried to acquire, so the parent does not
    // race it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        InstanceMarker marker(temp.Path());
        const char held = marker.Acquire() && marker.Held() ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // The child must still hold the marker when it is killed; the loop is there because pause
        // returns after a handled signal.
        for (;;) pause();
    }
    Child child(pid);
    // With the parent's copy of the write end closed, a child that dies without reporting makes
    // the read below return 0 instead of waiting forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');

    InstanceMarker second(temp.Path());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Held());

    child.Kill();
    // Waiting before the second attempt makes sure that the process is gone, and not merely sent a
    // signal. The same marker that was refused must then succeed.
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(second.Acquire());
    EXPECT_TRUE(second.Held());
}

TEST(InstanceMarker, MarkerFileIsTheOwnersAlone)
{
    test::TempFolder temp;
    // An empty umask takes no bits away, so the 0600 below has to come from the marker itself.
    UmaskScope mask(0);
    InstanceMarker marker(temp.Path());
    ASSERT_TRUE(marker.Acquire());
    struct stat info {};
    ASSERT_EQ(lstat((temp.Path() + "/MyInstance").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(InstanceMarker, LinkInTheMarkersPlaceIsNotFollowed)
{
    test::TempFolder temp;
    const std::string target = temp.Path() + "/elsewhere";
    // The target does not exist, so an open that followed the link and created the file would
    // leave "elsewhere" behind, which the last check would find.
    ASSERT_EQ(symlink(target.c_str(), (temp.Path() + "/MyInstance").c_str()), 0);

    InstanceMarker marker(temp.Path());
    EXPECT_TRUE(marker.Acquire());  // cannot tell, so the program runs
    EXPECT_FALSE(marker.Held());
    EXPECT_NE(access(target.c_str(), F_OK), 0);
}

TEST(InstanceMarker, NoSafeFolderLetsEveryStartRun)
{
    InstanceMarker first(std::nullopt);
    InstanceMarker second(std::nullopt);
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(second.Acquire());
    EXPECT_FALSE(first.Held());
}

class RuntimeFolderTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return temp_.Path() + "/" + name; }
    std::string Fallback() const { return At("ruvo-" + std::to_string(geteuid())); }

    test::TempFolder temp_;
    ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
};

TEST_F(RuntimeFolderTest, RuntimeFolderOfTheLoginComesFirst)
{
    ASSERT_EQ(mkdir(At("run").c_str(), 0700), 0);
    runtime_.Set(At("run"));
    EXPECT_EQ(LoginRuntimeFolder(temp_.Path()), At("run"));
    // When the login's folder will do, the fallback must not even be created.
    EXPECT_NE(access(Fallback().c_str(), F_OK), 0);
}

TEST_F(RuntimeFolderTest, FallbackIsMadeForTheOwnerAlone)
{
    const std::string plain = temp_.Write("plain", "x");
    // Each value is unusable in its own way, among them a relative path, a regular file and a
    // missing folder, and each must lead to the fallback.
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>(""),
                                                     std::optional<std::string>("run"), std::optional(plain),
                                                     std::optional(At("missing"))}) {
        SCOPED_TRACE(value.value_or("(unset)"));
        if (value) {
            runtime_.Set(*value);
        } else {
            runtime_.Clear();
        }
        // Removes the fallback of the round before, so that each round makes it anew. In the first
        // round there is none, and the failure is ignored.
        rmdir(Fallback().c_str());
        std::optional<std::string> folder;
        {
            // Even a umask that takes the owner's bits leaves the folder usable.
            UmaskScope mask(0777);
            // A mkdir with 0700 under this umask gives mode 0, so the 0700 expected below needs
            // the mode to be set separately.
            folder = LoginRuntimeFolder(temp_.Path());
        }
        EXPECT_EQ(folder, Fallback());
        struct stat info {};
        ASSERT_EQ(lstat(Fallback().c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
    }
}

// The test's current folder, put back afterwards.
class CurrentFolderScope {
public:
    // With a null buffer getcwd allocates one of the right size, which the destructor frees.
    explicit CurrentFolderScope(const std::string& folder) : saved_(getcwd(nullptr, 0))
    {
        EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    }
    ~CurrentFolderScope()
    {
        // Reported as a failure, because later tests would otherwise run from the wrong folder.
        if (saved_ != nullptr && chdir(saved_) != 0) ADD_FAILURE() << saved_;
        std::free(saved_);
    }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    char* saved_;
};

enum class Given { Folder, OthersFolder, Link, Relative };

struct GivenCase {
    const char* label;
    Given given;
    mode_t mode;
    const char* end;  // after the path: "" or "/"
    bool used;
};

class GivenRuntimeFolder : public RuntimeFolderTest, public ::testing::WithParamInterface<GivenCase> {};

TEST_P(GivenRuntimeFolder, IsUsedOnlyWhenItIsTheUsersAlone)
{
    const GivenCase& c = GetParam();
    const std::string real = At("run");
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    // The mode given to mkdir is cut by the umask; chmod sets it exactly.
    ASSERT_EQ(chmod(real.c_str(), c.mode), 0);
    std::string value = real;
    // Local to the test, so the current folder is put back before the fixture's temp_ is
    // destroyed.
    std::optional<CurrentFolderScope> inTemp;
    switch (c.given) {
    case Given::Folder: break;
    case Given::OthersFolder:
        if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
        // The mode stays 0700 and root could enter anyway, so only a look at the owner can refuse
        // this folder.
        ASSERT_EQ(chown(real.c_str(), 65534, 65534), 0);
        break;
    case Given::Link:
        ASSERT_EQ(symlink(real.c_str(), At("link").c_str()), 0);
        value = At("link");
        break;
    case Given::Relative:
        // From here "run" really names the private folder, so it is refused for being relative and
        // not for being missing.
        inTemp.emplace(temp_.Path());
        value = "run";
        break;
    }
    // A slash after a link makes even lstat see the folder behind it, so the slash must not hide
    // the link. For a real folder the result is expected without the slash.
    runtime_.Set(value + c.end);

    EXPECT_EQ(LoginRuntimeFolder(temp_.Path()), c.used ? real : Fallback());
    EXPECT_EQ(access(Fallback().c_str(), F_OK) == 0, !c.used);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GivenRuntimeFolder,
                         ::testing::Values(GivenCase{"Private", Given::Folder, 0700, "", true},
                                           GivenCase{"PrivateWithASlashAtTheEnd", Given::Folder, 0700, "/", true},
                                           GivenCase{"OthersMayRead", Given::Folder, 0755, "", false},
                                           GivenCase{"GroupMayEnter", Given::Folder, 0710, "", false},
                                           GivenCase{"SomeoneElses", Given::OthersFolder, 0700, "", false},
                                           GivenCase{"LinkToAPrivateFolder", Given::Link, 0700, "", false},
                                           GivenCase{"LinkWithASlashAtTheEnd", Given::Link, 0700, "/", false},
                                           GivenCase{"RelativePathToAPrivateFolder", Given::Relative, 0700, "",
                                                     false}),
                         test::ByLabel());

enum class Found { Folder, Link, File, OthersFolder };

// The rule is looser than for the login's folder: 0755 is refused there but accepted here, since
// others can read and not write. Mode 01777 is refused despite its sticky bit.
struct ExistingCase {
    const char* label;
    Found found;
    mode_t mode;
    bool accepted;
};

class ExistingFallback : public RuntimeFolderTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingFallback, IsUsedOnlyWhenNobodyElseCanWriteIt)
{
    const ExistingCase& c = GetParam();
    // Leaves the fallback as the only candidate.
    runtime_.Clear();
    const std::string real = At("real");
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    ASSERT_EQ(chmod(real.c_str(), c.mode), 0);
    switch (c.found) {
    // Renaming keeps the mode and the owner just set.
    case Found::Folder: ASSERT_EQ(rename(real.c_str(), Fallback().c_str()), 0); break;
    case Found::Link: ASSERT_EQ(symlink(real.c_str(), Fallback().c_str()), 0); break;
    case Found::File: temp_.Write("ruvo-" + std::to_string(geteuid()), "x"); break;
    case Found::OthersFolder:
        if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
        ASSERT_EQ(chown(real.c_str(), 65534, 65534), 0);
        ASSERT_EQ(rename(real.c_str(), Fallback().c_str()), 0);
        break;
    }

    const std::optional<std::string> folder = LoginRuntimeFolder(temp_.Path());
    if (c.accepted) {
        EXPECT_EQ(folder, Fallback());
        return;
    }
    // A bad fallback gives no folder at all. The marker built on that lets the program run without
    // a lock and must leave no file, neither in the folder nor through the link.
    EXPECT_EQ(folder, std::nullopt);
    InstanceMarker marker(folder);
    EXPECT_TRUE(marker.Acquire());
    EXPECT_FALSE(marker.Held());
    EXPECT_NE(access((real + "/MyInstance").c_str(), F_OK), 0);
    EXPECT_NE(access((Fallback() + "/MyInstance").c_str(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExistingFallback,
                         ::testing::Values(ExistingCase{"OwnPrivateFolder", Found::Folder, 0700, true},
                                           ExistingCase{"OthersMayOnlyRead", Found::Folder, 0755, true},
                                           ExistingCase{"GroupMayWrite", Found::Folder, 0770, false},
                                           ExistingCase{"OthersMayWrite", Found::Folder, 01777, false},
                                           ExistingCase{"LinkToAPrivateFolder", Found::Link, 0700, false},
                                           ExistingCase{"RegularFile", Found::File, 0700, false},
                                           ExistingCase{"SomeoneElsesFolder", Found::OthersFolder, 0700, false}),
                         test::ByLabel());

}  // namespace
}  // namespace ruvo
