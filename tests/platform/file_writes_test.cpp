#include "platform/file_writes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

struct OverCase {
    const char* label;
    std::vector<std::string> parts;
    bool readBackFails;  // after handing out the parts
    std::uint64_t size;  // as the writer counted the parts
    int expected;
};

class WriteOverTest : public ::testing::TestWithParam<OverCase> {
protected:
    test::TempFolder temp_;
};

// The content goes over the old only where all of it can be read back as
// counted; else the old content stays whole.
TEST_P(WriteOverTest, OldContentIsWrittenOverOnlyByContentReadBackWhole)
{
    const OverCase& c = GetParam();
    const std::string path = temp_.Write("report.csv", "previous content");
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const PartReader read = [&c](const std::function<bool(std::string_view)>& part) {
        for (const std::string& bytes : c.parts) {
            if (!part(bytes)) return false;
        }
        return !c.readBackFails;
    };
    EXPECT_EQ(WriteOver(fd, c.size, read), c.expected);
    close(fd);
    std::string whole;
    for (const std::string& bytes : c.parts) whole += bytes;
    EXPECT_EQ(test::ReadWholeFile(path), c.expected == 0 ? whole : "previous content");
}

INSTANTIATE_TEST_SUITE_P(
    Readers, WriteOverTest,
    ::testing::Values(OverCase{"Shorter", {"new"}, false, 3, 0},
                      OverCase{"LongerInParts", {"a longer ", "new content\r\n"}, false, 22, 0},
                      OverCase{"Empty", {}, false, 0, 0},
                      OverCase{"ReadBackFails", {"new"}, true, 3, EIO},
                      OverCase{"FewerBytesThanCounted", {"new"}, false, 30, EIO}),
    test::ByLabel());

}  // namespace
}  // namespace ruvo
