/*
 * Checks CommonLines, which pairs equal lines of two sequences, using strings whose characters
 * stand for lines. CommonOf supplies the sizes and an equality test by index, and the pairs that
 * come back are judged in two ways: ExpectCommonSubsequence proves them valid, and LcsLength, a
 * slow but simple table, proves that none longer exists. Fixed pairs, random pairs and tight
 * limits are run through it.
 */
#include "engine/myers_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace ruvo {
namespace {

std::optional<std::vector<CommonLine>> CommonOf(const std::string& a, const std::string& b, DiffLimits limits = {})
{
    // The lambda refers to both strings, so it is good for the length of this call.
    return CommonLines(a.size(), b.size(), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }, limits);
}

// The length of a longest common subsequence, by the textbook table.
std::size_t LcsLength(const std::string& a, const std::string& b)
{
    // table[i][j] is the answer for the first i characters of a and the first j of b; the extra
    // row and column of zeros stand for an empty prefix.
    std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

// Strictly increasing on both sides, and every pair really equal.
void ExpectCommonSubsequence(const std::string& a, const std::string& b, const std::vector<CommonLine>& common)
{
    for (std::size_t k = 0; k < common.size(); ++k) {
        ASSERT_LT(common[k].oldLine, a.size());
        ASSERT_LT(common[k].newLine, b.size());
        EXPECT_EQ(a[common[k].oldLine], b[common[k].newLine]);
        if (k > 0) {
            EXPECT_LT(common[k - 1].oldLine, common[k].oldLine);
            EXPECT_LT(common[k - 1].newLine, common[k].newLine);
        }
    }
}

struct Pair {
    std::string a;
    std::string b;
    std::vector<CommonLine> common;
};

TEST(MyersDiffTest, SmallPairsKeepTheExpectedLines)
{
    // "ab" against "ba" has two answers of length 1. The table expects {1, 0}, the b, so it also
    // pins down how a tie is broken.
    const std::vector<Pair> pairs = {
        {"", "", {}},
        {"", "ab", {}},
        {"ab", "", {}},
        {"abc", "abc", {{0, 0}, {1, 1}, {2, 2}}},
        {"abc", "axc", {{0, 0}, {2, 2}}},
        {"abc", "abxc", {{0, 0}, {1, 1}, {2, 3}}},
        {"abc", "xyz", {}},
        {"a", "b", {}},
        {"ab", "ba", {{1, 0}}},
    };
    for (const Pair& pair : pairs) {
        const auto common = CommonOf(pair.a, pair.b);
        ASSERT_TRUE(common) << pair.a << " / " << pair.b;
        EXPECT_EQ(*common, pair.common) << pair.a << " / " << pair.b;
    }
}

// Random pairs over small alphabets have many ties and long snakes, where a
// slip in the middle snake shows as a shorter subsequence.
TEST(MyersDiffTest, RandomPairsFindALongestCommonSubsequence)
{
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t alphabet = 1 + random() % 4;
        const auto make = [&] {
            std::string s(random() % 40, ' ');
            for (char& c : s) c = static_cast<char>('a' + random() % alphabet);
            return s;
        };
        const std::string a = make();
        std::string b = round % 2 == 0 ? make() : a;
        // Odd rounds compare a string with a copy changed in one place. 'z' lies outside the
        // alphabet of at most a to d, so a changed copy shares exactly one character less than its
        // length.
        if (round % 2 == 1 && !b.empty()) b[random() % b.size()] = 'z';
        const auto common = CommonOf(a, b);
        ASSERT_TRUE(common) << a << " / " << b;
        ExpectCommonSubsequence(a, b, *common);
        EXPECT_EQ(common->size(), LcsLength(a, b)) << a << " / " << b;
    }
}

TEST(MyersDiffTest, GivesUpBeyondTheLimits)
{
    // With nothing in common, 100 deletions and 100 insertions are needed: 150 edits are too few
    // and 200 just enough. The third call allows the edits but too few steps.
    const std::string a(100, 'a');
    const std::string b(100, 'b');
    EXPECT_FALSE(CommonOf(a, b, {.maxEdits = 150, .maxSteps = 1'000'000}));
    EXPECT_TRUE(CommonOf(a, b, {.maxEdits = 200, .maxSteps = 1'000'000}));
    EXPECT_FALSE(CommonOf(a, b, {.maxEdits = 200, .maxSteps = 1000}));
    // Common ends are taken before any limit applies.
    EXPECT_TRUE(CommonOf(a, a, {.maxEdits = 0, .maxSteps = 0}));
}

}  // namespace
}  // namespace ruvo
