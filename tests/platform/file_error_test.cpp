#include "platform/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ruvo {
namespace {

TEST(FailureMessage, SaysWhatFailedThenNamesTheFileThenWhy)
{
    const FileError error = FileErrorFor("/home/user/報告.csv", ENOSPC);
    EXPECT_EQ(FailureMessage("保存できませんでした。", error),
              "保存できませんでした。\n/home/user/報告.csv\n理由: ディスクの空き容量が足りません");
    // A path holding a line break stays whole; the reason still ends the text.
    EXPECT_EQ(FailureMessage("x", FileErrorFor("a\nb", EROFS)), "x\na\nb\n理由: 読み取り専用の場所です");
}

}  // namespace
}  // namespace ruvo
