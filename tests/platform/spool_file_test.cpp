#include "platform/spool_file.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

std::vector<std::string> PartsOf(const SpoolFile& spool)
{
    std::vector<std::string> parts;
    EXPECT_TRUE(spool.ReadBack([&](std::string_view part) {
        parts.emplace_back(part);
        return true;
    }));
    return parts;
}

// A report of several MiB goes back out in parts, each ending with a whole
// line, so that a part can be converted on its own.
TEST(SpoolFile, GivesBackEveryByteInOrderInPartsOfWholeLines)
{
    SpoolFile spool;
    std::string written;
    for (int k = 0; k < 200000; ++k) {
        const std::string line = "row " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 13), '.') + "\r\n";
        spool.Write(line);
        written += line;
    }
    spool.Write("no line feed at the end");
    written += "no line feed at the end";
    const std::vector<std::string> parts = PartsOf(spool);
    ASSERT_GT(parts.size(), 2u);
    std::string read;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k + 1 < parts.size()) {
            EXPECT_TRUE(parts[k].ends_with('\n')) << k;
        }
        read += parts[k];
    }
    EXPECT_TRUE(read == written);
}

// A read that fails is told apart from a taker that stops, so a report
// lost from its spool is never taken for a short one.
TEST(SpoolFile, ReadThatFailsIsToldWithItsError)
{
    SpoolFile spool(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    spool.Write("row\r\n");
    EXPECT_EQ(spool.Error(), 0);
    int parts = 0;
    EXPECT_FALSE(spool.ReadBack([&](std::string_view) { return ++parts > 0; }));
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(spool.Error(), EBADF);

    SpoolFile healthy;
    healthy.Write("row\r\n");
    EXPECT_TRUE(healthy.ReadBack([](std::string_view) { return true; }));
    EXPECT_EQ(healthy.Error(), 0);
}

TEST(SpoolFile, StopsWhenThePartTakerStopsAndTakesNoNameInTheFolder)
{
    test::TempFolder folder;
    const test::ScopedVariable tmpdir("TMPDIR");
    tmpdir.Set(folder.Path());
    SpoolFile spool;
    spool.Write(std::string(3u << 20, '\n'));
    int parts = 0;
    EXPECT_FALSE(spool.ReadBack([&](std::string_view) { return ++parts < 2; }));
    EXPECT_EQ(parts, 2);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace ruvo
