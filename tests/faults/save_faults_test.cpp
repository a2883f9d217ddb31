/*
 * Saves reports to places that cannot take them and checks that the error names the file and the
 * reason while whatever was there stays as it was. The fixture shows a results window over a table
 * of one row, with no main window. Most saves go through it, with a queued path and a dispatched
 * Save; others call WriteReport directly to read the FileError or to avoid the window's check of
 * the name.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/open_windows.h"
#include "app/result_dlg.h"
#include "resources/resource_ids.h"
#include "results/report_writer.h"
#include "tests/faults/fault_fixture.h"
#include "tests/support/scoped_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

bool IsCharacterDevice(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link to a device is not taken for the device itself.
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counts agree with each other: 7 + 3 + 2 = 12.
        ResultRow& row = table_->rows[0];
        row.fullPath = "/src/a.c";
        row.resultName = "a.c";
        row.sourceLines = 7;
        row.commentLines = 3;
        row.blankLines = 2;
        row.totalLines = 12;
        table_->resultCount = 1;
        window_ = new CResultDlg(*table_, dialogs_, windows_, nullptr);
        // The window is held by a plain pointer and registered here, so that CloseAll in TearDown
        // reaches it.
        windows_.AddResults(window_);
        window_->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs_.AllAnswered());
        windows_.CloseAll();
        // No event loop runs after the test, so pending deletions are carried out here, while the
        // table, dialogs and window list given to the window still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<ResultTable> table_ = std::make_unique<ResultTable>();
    // Whatever the scripted dialogs report through this callback becomes a test failure.
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    OpenWindows windows_;
    CResultDlg* window_ = nullptr;
    test::TempFolder temp_;
};

struct SaveCase {
    const char* name;
    std::string target;
    int errorNumber;
};

TEST_F(SaveFaultTest, AFailedSaveNamesTheFileAndReasonAndKeepsWhatWasThere)
{
    const std::string kept = temp_.Write("old.csv", "old report\r\n");
    const std::string inside = temp_.Write("folder.csv/inside.c", "x;\n");
    // Each target fails for its own reason: no parent folder, a parent that is a file, and a
    // target that is itself a folder.
    const std::vector<SaveCase> cases = {
        {"missing folder", temp_.Path() + "/missing/r.csv", ENOENT},
        {"through a regular file", kept + "/r.csv", ENOTDIR},
        {"existing folder", temp_.Path() + "/folder.csv", EISDIR},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the cases, so each case checks for exactly one more than before.
        const std::size_t before = dialogs_.Messages().size();
        const std::set<std::string> names = test::NamesIn(temp_.Path());
        dialogs_.AnswerSaveFile(c.target);
        window_->Dispatch(res::kSave);
        ASSERT_EQ(dialogs_.Messages().size(), before + 1);
        test::ExpectMessage(dialogs_.Messages().back(), kSaveFailedCaption, "保存できませんでした。", c.target,
                            c.errorNumber);
        EXPECT_EQ(test::ReadWholeFile(kept), "old report\r\n");
        EXPECT_EQ(test::NamesIn(temp_.Path()), names);
    }
    // NamesIn looks at one level only, so the file inside the folder is checked by its content.
    EXPECT_EQ(test::ReadWholeFile(inside), "x;\n");
}

// A device is written into, never replaced by a file: as root a temporary
// file beside it could be made in /dev and renamed over the device.
TEST_F(SaveFaultTest, ADeviceIsWrittenIntoAndStaysADevice)
{
    if (!IsCharacterDevice("/dev/full") || !IsCharacterDevice("/dev/null")) GTEST_SKIP() << "no /dev/full";
    const std::set<std::string> devices = test::NamesIn("/dev");

    ReportTexts report;
    AppendReportRow(report, table_->rows[0]);
    FileError error;
    // Writes to /dev/full fail with ENOSPC, which gives a full disk without filling one. The
    // direct call is needed because the window refuses this name.
    EXPECT_FALSE(WriteReport(report, "/dev/full", ReportKind::Comma, error));
    EXPECT_EQ(error.path, "/dev/full");
    EXPECT_EQ(JapaneseReason(error), ErrorReason(ENOSPC));

    // The window refuses a name without a report's extension before writing.
    dialogs_.AnswerSaveFile("/dev/full");
    window_->Dispatch(res::kSave);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kSaveRefusedMessage);

    // Through a link the device itself is the target too.
    const std::string link = temp_.Path() + "/full.csv";
    // The link's .csv name gets past the extension check, so this save reaches the device. The
    // message must name the link the user chose, not its target.
    std::filesystem::create_symlink("/dev/full", link);
    dialogs_.AnswerSaveFile(link);
    window_->Dispatch(res::kSave);
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    test::ExpectMessage(dialogs_.Messages()[1], kSaveFailedCaption, "保存できませんでした。", link, ENOSPC);
    EXPECT_EQ(std::filesystem::read_symlink(link), "/dev/full");

    const std::string sink = temp_.Path() + "/null.txt";
    std::filesystem::create_symlink("/dev/null", sink);
    dialogs_.AnswerSaveFile(sink);
    window_->Dispatch(res::kSave);
    // Still two messages: the save into /dev/null succeeded and said nothing.
    EXPECT_EQ(dialogs_.Messages().size(), 2u);

    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
    EXPECT_TRUE(IsCharacterDevice("/dev/null"));
    // A temporary file left beside the devices would show up as an extra name.
    EXPECT_EQ(test::NamesIn("/dev"), devices);
}

// A report with a second name must be written in place. A save that cannot
// be written whole (a size limit, as a full disk) keeps the old report
// under both names: room for it all is taken before the old is touched.
TEST_F(SaveFaultTest, AHardLinkedReportThatCannotBeWrittenWholeKeepsItsOldContent)
{
    const std::string path = temp_.Write("report.csv", "old report\r\n");
    const std::string other = temp_.Path() + "/same-report.csv";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    ReportTexts report;
    // Each row holds at least the three bytes of "a.c", so 2000 rows come to more than 6000 bytes
    // and cannot fit in the 4096 allowed below.
    for (int k = 0; k < 2000; ++k) AppendReportRow(report, table_->rows[0]);

    FileError error;
    bool written = false;
    {
        // The limit lasts for this block only, so the checks that follow run without it.
        test::FileSizeLimit limit(4096);
        written = WriteReport(report, path, ReportKind::Comma, error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(JapaneseReason(error), ErrorReason(EFBIG));
    EXPECT_EQ(test::ReadWholeFile(path), "old report\r\n");
    // Had the report been replaced by a new file, the two names would no longer share their
    // content, so both are read.
    EXPECT_EQ(test::ReadWholeFile(other), "old report\r\n");
    EXPECT_EQ(test::NamesIn(temp_.Path()), (std::set<std::string>{"report.csv", "same-report.csv"}));
}

}  // namespace
}  // namespace ruvo
