/*
 * Runs a calculation in the main window on three selected files, the middle one spoiled, and
 * checks that the other two are still counted. Each case writes the file anew, selects it through
 * Browse, removes or replaces it, and only then calculates; message, results, list and controls
 * are looked at afterwards. One window serves all the cases, so each must leave it ready for the
 * next.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "commands/count_run.h"
#include "resources/resource_ids.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/faults/fault_fixture.h"

namespace ruvo {
namespace {

constexpr const char* kGoodSource = "int a; // a\n\nint b;\n";

class CountRunFaultTest : public test::MainWindowTest {
protected:
    // The cast is unchecked: kFileList must name a QListWidget, and window_ must exist by then.
    const QListWidget& List() const { return *static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList)); }
};

struct UnreadableCase {
    const char* name;
    const char* badName;  // relative to the test's folder
    // Spoils the selected file at `bad` after Browse, before Calculate.
    std::function<void(const test::TempFolder&, const std::string& bad)> spoil;
    int errorNumber;
};

TEST_F(CountRunFaultTest, AFileThatCannotBeReadIsNamedWithItsReasonAndTheRestCounted)
{
    const std::vector<UnreadableCase> cases = {
        {"vanished", "gone.c", [](const test::TempFolder&, const std::string& bad) { std::filesystem::remove(bad); },
         ENOENT},
        {"folder", "gone.c",
         [](const test::TempFolder&, const std::string& bad) {
             std::filesystem::remove(bad);
             std::filesystem::create_directory(bad);
         },
         EISDIR},
        {"dangling link", "gone.c",
         [](const test::TempFolder& t, const std::string& bad) {
             std::filesystem::remove(bad);
             // The link itself exists but its target does not; opening follows the link, hence
             // ENOENT.
             std::filesystem::create_symlink(t.Path() + "/nowhere.c", bad);
         },
         ENOENT},
        {"under a regular file", "plain.c/gone.c",
         [](const test::TempFolder& t, const std::string&) {
             // Until now plain.c was the folder holding gone.c; with a regular file in its place
             // the path fails with ENOTDIR.
             std::filesystem::remove_all(t.Path() + "/plain.c");
             t.Write("plain.c", "x;\n");
         },
         ENOTDIR},
    };
    Open();
    const std::string good = temp_.Write("good.c", kGoodSource);
    const std::string after = temp_.Write("after.c", "int after;\n");
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a folder, a link or a file under these names; remove_all
        // takes each of them and accepts a missing one.
        for (const char* old : {"gone.c", "plain.c"}) std::filesystem::remove_all(temp_.Path() + "/" + old);
        const std::string bad = temp_.Write(c.badName, "int gone;\n");
        dialogs_.AnswerFiles({good, bad, after});
        window_->Dispatch(res::kBrowse);
        ASSERT_EQ(List().count(), 3);
        c.spoil(temp_, bad);
        // Messages pile up over the cases, so the check below is for one more than before.
        const std::size_t before = dialogs_.Messages().size();

        Calculate();

        ASSERT_EQ(dialogs_.Messages().size(), before + 1);
        test::ExpectMessage(dialogs_.Messages().back(), kReadErrorCaption, "2 個のファイルを計算しました。", bad,
                            c.errorNumber);
        ASSERT_EQ(app_.Results().resultCount, 2);
        EXPECT_EQ(app_.Results().rows[0].resultName, good);
        EXPECT_EQ(app_.Results().rows[0].totalLines, 3);
        EXPECT_EQ(app_.Results().rows[1].resultName, after);
        EXPECT_EQ(List().count(), 3);  // the selection stays for another try
        EXPECT_EQ(test::ReadWholeFile(good), kGoodSource);
        EXPECT_EQ(test::ReadWholeFile(after), "int after;\n");
        EXPECT_TRUE(test::ControlOf(*window_, res::kIdOk)->isEnabled());
        // Null means that no override cursor is left on the application after the failed read.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

}  // namespace
}  // namespace ruvo
