#include "cli/run_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// Lost bytes fail the -o file as a failed write does: it keeps what it held.
TEST(ReportSpool, LostBytesLeaveTheOldFileOfOutput)
{
    test::TempFolder folder;
    const std::string path = folder.Write("report.csv", "previous");
    CliOptions options;
    options.outputPath = path;
    ProgressLine progress;
    RunOutput output(options, kEnglishTexts, progress);
    ASSERT_TRUE(output.Open());
    EXPECT_TRUE(output.Write("header\r\n"));
    testing::internal::CaptureStderr();
    output.Fail(EIO);
    EXPECT_FALSE(output.Finish());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(path), std::string::npos) << told;
    EXPECT_EQ(test::ReadWholeFile(path), "previous");
}

}  // namespace
}  // namespace ruvo
