/*
 * Checks how adding files to a selection fills two structures in step: the path list and the
 * display names in the result table. Each test builds its own FileList and ResultTable on the
 * heap, adds files through AddFileToSelection and then reads both back. The cases cover the name
 * shown per display mode, the refusal once the list is full, and what a reset clears.
 */
#include "commands/selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ruvo {
namespace {

struct NameCase {
    const char* path;
    const char* mode;
    const char* shown;
};

TEST(SelectionTest, DisplayNameFollowsTheDisplayMode)
{
    // Mode "2" leaves the name alone, so the "old" planted in row 0 must survive. "a.b.c" shows
    // that only the folder part is cut, not an extension.
    const std::vector<NameCase> cases = {
        {"/src/main.c", "0", "/src/main.c"}, {"/src/main.c", "1", "main.c"}, {"/src/README", "1", "README"},
        {"/src/a.b.c", "1", "a.b.c"},        {"/src/x.c", "2", "old"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " mode " + c.mode);
        auto files = std::make_unique<FileList>();
        auto table = std::make_unique<ResultTable>();
        table->rows[0].displayName = "old";
        ASSERT_TRUE(AddFileToSelection(*files, *table, c.path, DisplayModeOf(c.mode)));
        EXPECT_EQ(files->paths[0], c.path);
        EXPECT_EQ(table->rows[0].displayName, c.shown);
        EXPECT_EQ(files->Count(), 1);
    }
}

TEST(SelectionTest, RefusesTheFileBeyondTheLastResultRow)
{
    auto files = std::make_unique<FileList>();
    auto table = std::make_unique<ResultTable>();
    for (int i = 0; i < kMaxSelectionFiles; ++i) ASSERT_TRUE(AddFileToSelection(*files, *table, "f.c", DisplayMode::FileName));
    EXPECT_FALSE(AddFileToSelection(*files, *table, "one-too-many.c", DisplayMode::FileName));
    EXPECT_EQ(files->Count(), kMaxSelectionFiles);
}

TEST(SelectionTest, ResetClearsTheCountedNamesAndEmptiesTheSelection)
{
    auto files = std::make_unique<FileList>();
    auto table = std::make_unique<ResultTable>();
    for (const char* path : {"/a.c", "/b.c", "/c.c"}) AddFileToSelection(*files, *table, path, DisplayMode::FullPath);
    // Three files are added but the count says two, so the reset must blank row 1 yet leave row 2
    // as it was.
    table->rows[0].countedFiles = 2;
    ResetFileSelection(*files, *table);
    EXPECT_EQ(files->Count(), 0);
    EXPECT_EQ(table->rows[1].displayName, "");
    EXPECT_EQ(table->rows[2].displayName, "/c.c");  // beyond the counted rows; overwritten by the next add
    ASSERT_TRUE(AddFileToSelection(*files, *table, "/d.c", DisplayMode::FullPath));
    EXPECT_EQ(table->rows[0].displayName, "/d.c");
}

}  // namespace
}  // namespace ruvo
