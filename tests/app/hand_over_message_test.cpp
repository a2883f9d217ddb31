/*
 * Checks that a hand-over message comes back from decoding byte for byte, and that a damaged one
 * is refused as a whole. A message is a header line with a count, then paths each ended by a zero
 * byte, then optionally a mark and two roots to compare. Bad messages are made by altering a good
 * one, by hand, or by encoding paths that decoding must not take.
 */
#include "app/hand_over_message.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ruvo {
namespace {

TEST(HandOverMessageTest, CarriesAnyPathBytesWhole)
{
    // The newline shows that only the header is read as a line, and \xff\x81 that paths need not
    // be UTF-8. The longest path has PATH_MAX - 1 bytes, which leaves room for its zero byte.
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"/a.c"},
        {"/with\nnewline.c", "/名前.java", "/bad\xff\x81.h", "/" + std::string(PATH_MAX - 2, 'x')},
    };
    for (const auto& paths : lists) {
        const auto decoded = DecodeHandOver(EncodeHandOver(paths));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->paths, paths);
        EXPECT_FALSE(decoded->compare.has_value());
    }
}

TEST(HandOverMessageTest, RefusesAnythingButAWholeListOfAbsolutePaths)
{
    const std::string good = EncodeHandOver({"/a.c", "/b.c"});
    struct Case {
        const char* what;
        std::string message;
    };
    // The encoder does not check its paths, so it can build bad messages too. Cutting 4 bytes
    // leaves just "/" of the second path. The too large one has kMaxHandOverBytes / 3 paths of 3
    // bytes each, at most 2 bytes short of the limit, and the header takes it over.
    const Case cases[] = {
        {"empty", ""},
        {"another header", "run 1 1\n/a.c" + std::string(1, '\0')},
        {"no count", "ruvo-open 1 \n"},
        {"a count that is no number", "ruvo-open 1 x\n"},
        {"cut short", good.substr(0, good.size() - 4)},
        {"cut at a path's end", good.substr(0, good.find('\0') + 1)},
        {"more than counted", good + "/c.c" + std::string(1, '\0')},
        {"a relative path", EncodeHandOver({"/a.c", "b.c"})},
        {"an empty path", EncodeHandOver({""})},
        {"a path the system cannot take", EncodeHandOver({"/" + std::string(PATH_MAX, 'x')})},
        {"too large", EncodeHandOver(std::vector<std::string>(kMaxHandOverBytes / 3, "/a"))},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeHandOver(c.message).has_value()) << c.what;
}

TEST(HandOverMessageTest, CarriesAComparisonAfterThePathsWhichEarlierVersionsRefuse)
{
    const std::string message = EncodeHandOver({"/a.c"}, ComparedRoots{"/v1", "/名前/v2"});
    const auto decoded = DecodeHandOver(message);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->paths, std::vector<std::string>{"/a.c"});
    ASSERT_TRUE(decoded->compare.has_value());
    EXPECT_EQ(decoded->compare->oldRoot, "/v1");
    EXPECT_EQ(decoded->compare->newRoot, "/名前/v2");
    // Without one, the message is what every earlier version sent.
    EXPECT_EQ(EncodeHandOver({"/a.c"}), "ruvo-open 1 1\n/a.c" + std::string(1, '\0'));
    // A copy that knows no comparison reads the mark as a path that is not
    // absolute, and so takes nothing.
    EXPECT_NE(message.find(std::string("\0--compare\0", 11)), std::string::npos);

    // A zero byte would end a plain literal when appended, so it is kept as a string of length
    // one.
    const std::string nul(1, '\0');
    const std::string paths = "ruvo-open 1 1\n/a.c" + nul;
    // In order: one root missing, a relative new root, a third root, an unknown mark, and a last
    // root without its zero byte. The paths before them are good, so it is the tail that gets the
    // message refused.
    const std::string broken[] = {
        paths + "--compare" + nul + "/v1" + nul,
        paths + "--compare" + nul + "/v1" + nul + "v2" + nul,
        paths + "--compare" + nul + "/v1" + nul + "/v2" + nul + "/v3" + nul,
        paths + "--other" + nul + "/v1" + nul + "/v2" + nul,
        paths + "--compare" + nul + "/v1" + nul + "/v2",
    };
    for (const std::string& m : broken) EXPECT_FALSE(DecodeHandOver(m).has_value()) << m;
}

}  // namespace
}  // namespace ruvo
