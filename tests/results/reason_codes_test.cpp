#include "results/reason_codes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

namespace ruvo {
namespace {

// One code per failure of the program's own and per kind of errno a user
// can act on; the rest are one code, the reason beside it saying which.
TEST(ReasonCodeTest, EachFailureHasItsCode)
{
    struct Case {
        FileError error;
        bool rejected;
        bool brokenLink;
        std::string_view code;
    };
    const Case cases[] = {
        {FileError{}, true, false, "notCounted"},
        {FileErrorFor("/x", FileFailure::Binary), true, false, "binary"},
        {FileErrorFor("/x", FileFailure::NotRegularFile), false, false, "notRegularFile"},
        {FileErrorFor("/x", EISDIR), false, false, "notRegularFile"},
        {FileError{"/x", ELOOP, FileFailure::LinkOnTheWay}, false, false, "linkOnTheWay"},
        {FileErrorFor("/x", FileFailure::ChangedSinceRead), false, false, "changedSinceRead"},
        {FileErrorFor("/x", FileFailure::NulInLineList), false, false, "nulInLineList"},
        {FileErrorFor("/x", ENOENT), false, false, "notFound"},
        {FileErrorFor("/x", ENOTDIR), false, false, "notFound"},
        {FileErrorFor("/x", ENOENT), false, true, "brokenLink"},
        {FileErrorFor("/x", ELOOP), false, false, "brokenLink"},
        {FileErrorFor("/x", EACCES), false, false, "permission"},
        {FileErrorFor("/x", EPERM), false, false, "permission"},
        {FileErrorFor("/x", EIO), false, false, "systemError"},
        {FileErrorFor("/x", EMFILE), false, false, "systemError"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonCode(c.error, c.rejected, c.brokenLink), c.code)
            << c.code << " errno " << c.error.errorNumber;
    }
}

}  // namespace
}  // namespace ruvo
