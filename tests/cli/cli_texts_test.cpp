#include "cli/cli_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace ruvo {
namespace {

// Each failure has its words in both languages. In English a reason comes
// from its errno, except where the errno alone would mislead or there is none.
TEST(ReasonOfTest, EachFailureHasItsJapaneseAndEnglishWords)
{
    struct Case {
        FileError error;
        std::string japanese;
        std::string english;
    };
    const Case cases[] = {
        {FileErrorFor("/x", ENOENT), "ファイルまたはフォルダーが見つかりません", std::strerror(ENOENT)},
        {FileErrorFor("/x", EACCES), "アクセスが許可されていません", std::strerror(EACCES)},
        {FileErrorFor("/x", ELOOP), "シンボリックリンクが循環しています", std::strerror(ELOOP)},
        {FileErrorFor("/x", ENOSPC), "ディスクの空き容量が足りません", std::strerror(ENOSPC)},
        {FileErrorFor("/x", FileFailure::NotRegularFile), "通常のファイルではありません", "not a regular file"},
        {FileError{"/x", ELOOP, FileFailure::LinkOnTheWay}, "検索の途中でフォルダーがシンボリックリンクに置き換えられました",
         "a folder was replaced by a symbolic link during the search"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JapaneseReason(c.error), c.japanese);
        EXPECT_EQ(ReasonOf(c.error, TextsForLocale("ja_JP.UTF-8", nullptr, nullptr)), c.japanese);
        EXPECT_EQ(ReasonOf(c.error, kEnglishTexts), c.english);
        EXPECT_EQ(FailureMessage("x", c.error), "x\n/x\n理由: " + c.japanese);
    }
}

// The forms README and the manual page give, each on a line of the help.
TEST(UsageTextTest, ShowsEveryFormOfTheCommand)
{
    struct Case {
        const CliTexts& texts;
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        {kEnglishTexts,
         {"Usage: ruvo-count [OPTION]... PATH...\n", "       ruvo-count [OPTION]... --files-from LIST\n",
          "       ruvo-count --diff [OPTION]... OLD NEW\n", "       ruvo-count --explain [--rules RULES] FILE\n"}},
        {kJapaneseTexts,
         {"使い方: ruvo-count [オプション] パス...\n", "        ruvo-count [オプション] --files-from 一覧\n",
          "        ruvo-count --diff [オプション] 旧 新\n", "        ruvo-count --explain [--rules 規則] ファイル\n"}},
    };
    for (const Case& c : cases) {
        const std::string usage = UsageText(c.texts);
        for (const std::string& form : c.forms) EXPECT_NE(usage.find(form), std::string::npos) << form;
    }
}

}  // namespace
}  // namespace ruvo
