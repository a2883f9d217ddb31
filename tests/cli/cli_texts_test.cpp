#include "cli/cli_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_error.h"
#include "platform/open_below.h"

namespace ruvo {
namespace {

// In English a reason comes from its errno, except where the errno alone
// would mislead: a link put where a folder was says nothing of a loop.
TEST(ReasonOfTest, EnglishReasonsSayWhatHappened)
{
    struct Case {
        FileError error;
        std::string english;
    };
    const Case cases[] = {
        {FileErrorFor("/x", ENOENT), std::strerror(ENOENT)},
        {FileErrorFor("/x", ELOOP), std::strerror(ELOOP)},
        {FileError{"/x", std::string(kLinkOnTheWayReason), ELOOP},
         "a folder was replaced by a symbolic link during the search"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonOf(c.error, kEnglishTexts), c.english);
        EXPECT_EQ(ReasonOf(c.error, TextsForLocale("ja_JP.UTF-8", nullptr, nullptr)), c.error.reason);
    }
}

}  // namespace
}  // namespace ruvo
