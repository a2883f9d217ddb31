/*
 * Checks the message that lists the files a run did not count, and the caption that goes with it.
 * Two builders make the entries, one without a read error and one with the error for an errno
 * value, and the tests compare the resulting text with literal wording.
 */
#include "commands/uncounted_message.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "commands/count_run.h"

namespace ruvo {
namespace {

UncountedFile Rejected(const std::string& path) { return {0, path, path, false, {}}; }
UncountedFile Unreadable(const std::string& path, int errorNumber)
{
    return {0, path, path, true, FileErrorFor(path, errorNumber)};
}

TEST(UncountedMessageTest, NamesEachFileWithItsReasonAndCountsTheRest)
{
    std::vector<UncountedFile> many;
    for (int i = 0; i < 12; ++i) many.push_back(Rejected("/s/f" + std::to_string(i) + ".txt"));
    const std::string text = UncountedMessage(many, 3);
    // rfind from position 0 can match only at the very start, so this pins the opening lines.
    EXPECT_EQ(text.rfind("3 個のファイルを計算しました。次の 12 個は計算しませんでした。\n/s/f0.txt\n理由: ", 0), 0u);
    EXPECT_NE(text.find("/s/f9.txt\n"), std::string::npos);
    EXPECT_EQ(text.find("/s/f10.txt"), std::string::npos);
    // Ten of the twelve entries are listed, f0 to f9, which leaves 12 - 10 = 2.
    EXPECT_EQ(text.substr(text.rfind('\n')), "\nほか 2 個");

    const std::string binary =
        UncountedMessage({{0, "/s/a.o", "a.o", false, FileErrorFor("/s/a.o", FileFailure::Binary)}}, 0);
    EXPECT_EQ(binary, "計算できたファイルはありません。次の 1 個は計算しませんでした。\n/s/a.o\n理由: " +
                          JapaneseReason(FileErrorFor("/s/a.o", FileFailure::Binary)));
}

TEST(UncountedMessageTest, AnyUnreadableFileGivesTheReadErrorsCaption)
{
    EXPECT_EQ(UncountedCaption({Rejected("/a.txt")}), kNotCountedCaption);
    EXPECT_EQ(UncountedCaption({Rejected("/a.txt"), Unreadable("/b.c", EACCES)}), kReadErrorCaption);
    EXPECT_NE(UncountedMessage({Unreadable("/b.c", EACCES)}, 1).find("/b.c\n理由: " + ErrorReason(EACCES)),
              std::string::npos);
}

}  // namespace
}  // namespace ruvo
