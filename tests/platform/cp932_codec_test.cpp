/*
 * Checks the conversion between UTF-8 and CP932 in both directions against known bytes, then
 * checks that text with no exact counterpart is refused. A failed conversion gives nullopt for the
 * whole text, not a partial or patched result. The tables feed parameterized tests, with ByLabel
 * naming the cases, and two plain tests cover mixed and very long text.
 */
#include "platform/cp932_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/labeled_cases.h"

namespace ruvo {
namespace {

struct EncodingCase {
    const char* label;
    std::string utf8;
    std::string cp932;
};

class Cp932KnownBytes : public ::testing::TestWithParam<EncodingCase> {};

// The results are optionals, so a refused conversion fails the comparison, even for the empty
// text.
TEST_P(Cp932KnownBytes, EncodesAndDecodesToTheTableBytes)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932);
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
}

// The case with a NUL passes its length, since a plain literal would end at the NUL. The 8 takes
// in seven characters and the literal's own ending NUL, so the text has one NUL inside and one at
// its end.
INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932KnownBytes,
    ::testing::Values(EncodingCase{"Empty", "", ""},
                      EncodingCase{"Ascii", "main.c 1,2\t3\r\n", "main.c 1,2\t3\r\n"},
                      // Backslash and tilde stay themselves, not yen sign and overline.
                      EncodingCase{"AsciiBackslashTildeNul", std::string("a\\b~c\0d", 8), std::string("a\\b~c\0d", 8)},
                      EncodingCase{"Kanji", "行", "\x8D\x73"},
                      EncodingCase{"Katakana", "ファイル名", "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC"},
                      // Trail byte 0x5C, the byte that breaks naive Shift-JIS handling.
                      EncodingCase{"TrailBackslash", "ソ", "\x83\x5C"},
                      EncodingCase{"HalfwidthKana", "ｱｲ", "\xB1\xB2"},
                      EncodingCase{"CircledDigit", "①", "\x87\x40"},
                      EncodingCase{"IbmExtension", "ⅰ", "\xFA\x40"},
                      EncodingCase{"FullwidthTilde", "～", "\x81\x60"},
                      EncodingCase{"Exclamation", "！", "\x81\x49"}),
    test::ByLabel());

TEST(Cp932Codec, MixedTextSurvivesARoundTrip)
{
    const std::string text =
        "ファイル名,ソース行,コメント行\r\nsrc/メイン処理.cpp\t120行 (18%)\r\n"
        "ｶﾀｶﾅ ① ∑ ￢ 表示 \\ ~\r\n";
    const auto encoded = Utf8ToCp932(text);
    ASSERT_TRUE(encoded.has_value());
    // Without this, two functions that returned their input unchanged would pass the round trip.
    EXPECT_NE(*encoded, text);
    EXPECT_EQ(Cp932ToUtf8(*encoded), text);
}

struct RejectCase {
    const char* label;
    std::string input;
};

class Utf8ToCp932Rejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Utf8ToCp932Rejects, ReturnsNothing)
{
    EXPECT_EQ(Utf8ToCp932(GetParam().input), std::nullopt);
}

// Some literals are split because a hex escape takes in every hex digit that follows: "\xFF" "b"
// is two characters, while "\xFFb" would be read as one escape. The surrogate case encodes U+D800,
// and the overlong one spells "/" in two bytes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Utf8ToCp932Rejects,
    ::testing::Values(RejectCase{"Emoji", "a😀b"},
                      RejectCase{"AccentedLatin", "café.c"},
                      RejectCase{"Hangul", "한.c"},
                      RejectCase{"ByteOrderMark", "\xEF\xBB\xBF" "a"},
                      // iconv folds these onto other characters; the bytes would read back differently.
                      RejectCase{"YenSign", "\xC2\xA5" "100"},
                      RejectCase{"WaveDash", "a\xE3\x80\x9C" "b"},
                      RejectCase{"MinusSign", "\xE2\x88\x92" "1"},
                      RejectCase{"EmDash", "\xE2\x80\x94"},
                      // Not UTF-8 at all: a CP932 name, a lone byte, a cut sequence, a surrogate, an overlong form.
                      RejectCase{"LegacyBytes", "\x93\xFA\x96\x7B.c"},
                      RejectCase{"StrayByte", "a\xFF" "b"},
                      RejectCase{"TruncatedSequence", "ab\xE8\xA1"},
                      RejectCase{"Surrogate", "\xED\xA0\x80"},
                      RejectCase{"Overlong", "\xC0\xAF"}),
    test::ByLabel());

class Cp932ToUtf8Rejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Cp932ToUtf8Rejects, ReturnsNothing)
{
    EXPECT_EQ(Cp932ToUtf8(GetParam().input), std::nullopt);
}

// The inputs fail in different ways: 0x81 needs a second byte and has none, 0x20 is below 0x40
// where second bytes begin, and 0x85 0x40 is well formed but has no character.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Cp932ToUtf8Rejects,
    ::testing::Values(RejectCase{"TruncatedLeadByte", "abc\x81"},
                      RejectCase{"BadTrailByte", "\x81\x20"},
                      RejectCase{"UnassignedSingleByte", "a\x80"},
                      RejectCase{"UnassignedA0", "\xA0"},
                      RejectCase{"UnassignedFD", "\xFD"},
                      RejectCase{"UnassignedPair", "\x85\x40"}),
    test::ByLabel());

TEST(Cp932Codec, LongTextIsConvertedWhole)
{
    // Halfwidth kana triple in size when decoded: the output must grow.
    const std::string cp932(100000, '\xB1');
    const auto utf8 = Cp932ToUtf8(cp932);
    ASSERT_TRUE(utf8.has_value());
    // 100,000 kana of one byte become three bytes each, 300,000 in all, so the last one starts at
    // 299,997. Checking it shows that the end was not cut off.
    ASSERT_EQ(utf8->size(), 300000u);
    EXPECT_EQ(utf8->substr(299997), "ｱ");
    EXPECT_EQ(Utf8ToCp932(*utf8), cp932);
}

}  // namespace
}  // namespace ruvo
