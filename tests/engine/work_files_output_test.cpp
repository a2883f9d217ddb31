#include "engine/work_files_output.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/file_counter.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

TEST(WorkFilesOutputTest, AWorkFileThatTakesNoBytesFailsTheFileWithItsNameAndReason)
{
    struct stat info {};
    if (::stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode)) GTEST_SKIP() << "no /dev/full";
    test::TempFolder folder;
    const std::string work = folder.Path() + "/work";
    std::filesystem::create_directory(work);
    std::filesystem::create_symlink("/dev/full", work + "/src");
    FileCounter counter;
    // Less than one stream buffer reaches the device only at the flush;
    // more fails on the way there first.
    for (const std::size_t size : {std::size_t{10}, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::string path = folder.Write("a.c", std::string(size, 'x') + "\n");
        // Fresh ones: emptying the device for a second file fails on its own.
        WorkFilesOutput workFiles(work);
        FileCounts counts;
        FileError error;
        EXPECT_EQ(counter.Count(path, counts, workFiles, error), CountOutcome::OutputFailed);
        EXPECT_EQ(error.path, work + "/src");
        EXPECT_EQ(error.errorNumber, ENOSPC);
    }
}

}  // namespace
}  // namespace ruvo
