/*
 * Drives the line counter and the main window with inputs far past ordinary size or shape: a line
 * of 100 MB, a folder over the selection limit, a tree 2000 folders deep and links that loop. The
 * counting tests call FileCounter directly on a file they write. The window tests call Open with
 * settings text, queue a folder answer, dispatch Browse, and then compare the list, the result
 * rows and the messages. The answer has to be queued before the dispatch, because the browse asks
 * for it at once.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/source_reader.h"
#include "resources/resource_ids.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/faults/fault_fixture.h"
#include "tests/support/scoped_state.h"

namespace ruvo {
namespace {

// With hyoji=0 the rows show full paths, and with sansyo=1 Browse asks for a folder; the expected
// names below depend on both.
constexpr const char* kFolderMode = "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n";

// Writes `size` copies of `fill` without holding them all in memory.
void WriteFilled(const std::string& path, std::size_t size, char fill)
{
    // A failed ASSERT leaves only this helper, not the test that called it.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string block(1 << 20, fill);
    // The last block is cut to what is left: 100,000,000 bytes are 95 full blocks of 1,048,576 and
    // one of 385,280.
    for (std::size_t left = size; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        ASSERT_EQ(std::fwrite(block.data(), 1, n, out), n);
        left -= n;
    }
    // Closing flushes what is still buffered, so a failed write may show only here.
    ASSERT_EQ(std::fclose(out), 0);
}

struct BigFileCase {
    const char* name;
    std::size_t size;
    char fill;
    // A line is cut at its first NUL, so one of NULs is no source line.
    bool piecesAreSource;
};

TEST(LargeInputTest, HugeLinesAreCountedInPiecesToTheEnd)
{
    const std::size_t hundredMegabytes = 100u * 1000u * 1000u;
    const std::vector<BigFileCase> cases = {
        {"one line of 100 MB", hundredMegabytes, 'x', true},
        {"1 MB of NUL bytes", 1u << 20, '\0', false},
    };
    test::TempFolder temp;
    FileCounter counter;
    for (const BigFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use this path. Opening with "wb" empties the file of the case before, so no
        // old bytes lengthen the second one.
        const std::string path = temp.Path() + "/big.c";
        WriteFilled(path, c.size, c.fill);
        FileCounts counts;
        FileError error;
        ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted) << JapaneseReason(error);
        // Rounds up, so a last short piece counts as a line: with pieces of 1000 bytes, 2500 bytes
        // would give (2500 + 999) / 1000 = 3.
        const auto pieces = static_cast<std::int64_t>((c.size + kMaxLinePiece - 1) / kMaxLinePiece);
        EXPECT_EQ(counts.totalLines, pieces);
        // Pieces of NULs are in the total but in none of the three kinds, so there the kinds do
        // not add up to the total.
        EXPECT_EQ(counts.sourceLines, c.piecesAreSource ? pieces : 0);
        EXPECT_EQ(counts.commentLines, 0);
        EXPECT_EQ(counts.blankLines, 0);
        EXPECT_EQ(std::filesystem::file_size(path), c.size);
    }
}

// A file longer than the reader's buffer, ASCII at first and CP932 at its
// end, is counted as CP932 whole by both rule sets: the full-width space
// 0x81 0x40 is a blank there, and 0x5C after a lead byte ends no comment.
TEST(LargeInputTest, ALongFileThatProvesCp932PastItsStartCountsAsCp932)
{
    std::string content;
    std::int64_t codeLines = 0;
    // Each line has 7 bytes and the loop stops at 1,572,864 or more, which gives 224,695 lines and
    // 1,572,865 bytes.
    for (; content.size() < (3u << 20) / 2; ++codeLines) content += "int x;\n";
    // Adds one blank, one comment and one source line. Were 0x5C taken for a backslash, the
    // comment would run on into "int y;" and the source count would be one short.
    content += "\x81\x40\n// \x95\x5C\nint y;\n";
    test::TempFolder temp;
    const std::string path = temp.Write("long.c", content);
    for (CountingRules rules : {CountingRules::Standard, CountingRules::Compatible}) {
        SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
        FileCounter counter(rules);
        FileCounts counts;
        FileError error;
        ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted) << JapaneseReason(error);
        EXPECT_EQ(counts.totalLines, codeLines + 3);
        EXPECT_EQ(counts.sourceLines, codeLines + 1);
        EXPECT_EQ(counts.commentLines, 1);
        EXPECT_EQ(counts.blankLines, 1);
    }
}

class LargeSelectionTest : public test::MainWindowTest {
protected:
    // Runs before the test body calls Open, so the window starts with XDG_RUNTIME_DIR set to a
    // folder of this test.
    void SetUp() override { runtime_.Set(workBase_.Path()); }
    const QListWidget& List() const { return *static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList)); }

    test::TempFolder workBase_;
    // Declared after workBase_ and so destroyed first: the variable is dealt with while the folder
    // it names still exists.
    test::ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
};

TEST_F(LargeSelectionTest, AFolderOfMoreThanTheLimitGivesTheFirstFilesAndOneMessage)
{
    Open(kFolderMode);
    const std::string folder = temp_.Path() + "/many";
    std::filesystem::create_directory(folder);
    // The <= makes one file more than the limit, f00000 to f10000 for a limit of 10000.
    for (int k = 0; k <= kMaxSelectionFiles; ++k) {
        char name[32];
        // Padding to five digits makes the order by name the order by number, so f09999 comes
        // before f10000.
        std::snprintf(name, sizeof name, "/f%05d.c", k);
        const int fd = ::open((folder + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "a;\n", 3), 3);
        ::close(fd);
    }
    dialogs_.AnswerFolder(folder);
    window_->Dispatch(res::kBrowse);

    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kSelectionFullCaption);
    EXPECT_NE(dialogs_.Messages()[0].text.find("10000"), std::string::npos);
    ASSERT_EQ(List().count(), kMaxSelectionFiles);
    // Reading a directory promises no order, so this holds reliably only if the names are sorted
    // before the list is cut.
    EXPECT_EQ(List().item(kMaxSelectionFiles - 1)->text().toStdString(), folder + "/f09999.c");
    EXPECT_EQ(app_.Results().rows[kMaxSelectionFiles - 1].displayName, folder + "/f09999.c");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A chain of folders built and removed through descriptors, since its
// deeper paths are longer than any path the system takes.
class FolderChain {
public:
    // Each level is made and opened relative to its parent's descriptor, so no call is given more
    // than one folder name. Only the current level stays open.
    FolderChain(const std::string& root, int depth, const std::string& name) : root_(root), depth_(depth), name_(name)
    {
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; level <= depth && fd >= 0; ++level) {
            ::mkdirat(fd, name.c_str(), 0755);
            // The result of mkdirat is not looked at; a folder that could not be made shows here
            // as a negative descriptor, which ends the loop and leaves files_ short.
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
            if (level == 1 || level == 100 || level == depth) {
                const int file = ::openat(fd, "a.c", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                if (file >= 0 && ::write(file, "int a;\n", 7) == 7) ++files_;
                if (file >= 0) ::close(file);
            }
        }
        if (fd >= 0) ::close(fd);
    }
    // Goes down to the deepest folder it can open, then climbs by "..", emptying each level. This
    // also clears a chain that was only partly built.
    ~FolderChain()
    {
        int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; level <= depth_ && fd >= 0; ++level) {
            const int next = ::openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0) break;
            ::close(fd);
            fd = next;
        }
        // Most levels hold no a.c and the deepest has no subfolder, so failing unlinks are
        // expected and ignored.
        while (fd >= 0) {
            ::unlinkat(fd, "a.c", 0);
            ::unlinkat(fd, name_.c_str(), AT_REMOVEDIR);
            // Device and inode together identify a folder. Without this stop at the root the climb
            // would go on and delete a.c files in the folders above.
            struct stat here {}, top {};
            if (::fstat(fd, &here) != 0 || ::stat(root_.c_str(), &top) != 0 ||
                (here.st_dev == top.st_dev && here.st_ino == top.st_ino)) {
                break;
            }
            const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = up;
        }
        if (fd >= 0) ::close(fd);
    }
    // A copy would remove the same tree a second time from its own destructor.
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    int Files() const { return files_; }
    // The path of the folder `level` folders down.
    std::string Path(int level) const
    {
        std::string path = root_;
        for (int k = 0; k < level; ++k) path += "/" + name_;
        return path;
    }

private:
    std::string root_;
    int depth_;
    std::string name_;
    int files_ = 0;
};

TEST_F(LargeSelectionTest, AVeryDeepTreeListsWhatCanBeReachedAndNamesWhereItStopped)
{
    Open(kFolderMode);
    const std::string name = "folder0000";  // 2000 levels of these are far past PATH_MAX
    // A folder of its own: the settings file beside it is counted too.
    const std::string root = temp_.Path() + "/tree";
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    // A local of the test body, so the tree is taken down before the fixture's temp_ is destroyed.
    const FolderChain chain(root, 2000, name);
    ASSERT_EQ(chain.Files(), 3);
    dialogs_.AnswerFolder(root);
    window_->Dispatch(res::kBrowse);

    // Three files exist, but the one at level 2000 lies beyond the longest usable path.
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(app_.Results().rows[0].displayName, chain.Path(1) + "/a.c");
    EXPECT_EQ(app_.Results().rows[1].displayName, chain.Path(100) + "/a.c");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    // PATH_MAX includes the ending NUL, so a path of PATH_MAX characters is already too long. With
    // a root of 30 characters, 11 more per level and a limit of 4096, level 369 has 4089 and level
    // 370, the first too long, has 4100.
    int firstTooLong = 1;
    while (chain.Path(firstTooLong).size() < PATH_MAX) ++firstTooLong;
    const ScriptedDialogs::Message& message = dialogs_.Messages()[0];
    EXPECT_EQ(message.caption, kFolderReadErrorCaption);
    EXPECT_EQ(message.text.rfind(kFolderTooDeepMessage, 0), 0u);
    EXPECT_NE(message.text.find("\n" + chain.Path(firstTooLong) + "\n"), std::string::npos);
    EXPECT_NE(message.text.find("理由: " + ErrorReason(ENAMETOOLONG)), std::string::npos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Calculate();
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(app_.Results().resultCount, 2);
}

TEST_F(LargeSelectionTest, SymbolicLinkLoopsAreNotFollowed)
{
    Open(kFolderMode);
    const std::string top = temp_.Path() + "/top";
    const std::string a = temp_.Write("top/a.c", "a;\n");
    const std::string b = temp_.Write("top/sub/b.c", "b;\n");
    // The target is resolved from the link's own folder, so top/sub/up leads back to top, as
    // top/self does.
    std::filesystem::create_directory_symlink("..", top + "/sub/up");
    std::filesystem::create_directory_symlink(".", top + "/self");
    // These two point at each other and never reach a file. Their .c names make them look like
    // sources, so the extension alone would not keep them out.
    std::filesystem::create_symlink("ring2.c", top + "/ring1.c");
    std::filesystem::create_symlink("ring1.c", top + "/ring2.c");
    dialogs_.AnswerFolder(top);
    window_->Dispatch(res::kBrowse);

    EXPECT_TRUE(dialogs_.Messages().empty());
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(app_.Results().rows[0].displayName, a);
    EXPECT_EQ(app_.Results().rows[1].displayName, b);
    EXPECT_EQ(std::filesystem::read_symlink(top + "/sub/up"), "..");
}

}  // namespace
}  // namespace ruvo
