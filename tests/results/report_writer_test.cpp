/*
 * Checks the bytes of a finished report and how they are saved. Rows collected in a ReportTexts
 * pass through EncodeReport, which puts the header in front, turns line ends into CR LF and yields
 * CP932, or UTF-8 with a byte order mark once a name cannot be carried in CP932. WriteReport then
 * has to put those same bytes in a file, replacing old content on success and leaving the folder
 * as it was on failure. Expected CP932 text is built from byte constants, while UTF-8 expectations
 * are written as plain literals.
 */
#include "results/report_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/utf8_validator.h"
#include "platform/cp932_codec.h"
#include "platform/file_error.h"

#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// The header words in CP932, written out so the expected files do not
// depend on the converter under test.
const std::string kFileName = "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC";
const std::string kSourceLines = "\x83\x5C\x81\x5B\x83\x58\x8D\x73";
const std::string kCommentLines = "\x83\x52\x83\x81\x83\x93\x83\x67\x8D\x73";
const std::string kBlankLines = "\x8B\xF3\x94\x92\x8D\x73";
const std::string kTotalLines = "\x91\x53\x91\xCC\x8D\x73";
const std::string kCommentShare = "\x83\x52\x83\x81\x83\x93\x83\x67\x82\xCC\x8A\x84\x8D\x87";
// This unit follows each count in a row; the percentage has none.
const std::string kGyo = "\x8D\x73";  // 行
const std::string kCrLf = "\r\n";
// The double rule closes the header of the text report, and the single rule below closes each of
// its rows. Both are 48 characters wide.
const std::string kDoubleRule(48, '=');
const std::string kRule(48, '-');

const std::string kCommaHeader = kFileName + "," + kSourceLines + "," + kCommentLines + "," + kBlankLines + "," +
                                 kTotalLines + "," + kCommentShare + kCrLf;
const std::string kTabHeader = kFileName + "\t" + kSourceLines + "\t" + kCommentLines + "\t" + kBlankLines + "\t" +
                               kTotalLines + "\t" + kCommentShare + kCrLf;
// Laid out like a text row: the name heading stands alone on its line and the count headings share
// the next one.
const std::string kTextHeader = kFileName + kCrLf + kSourceLines + "," + kCommentLines + "," + kBlankLines + "," +
                                kTotalLines + "," + kCommentShare + kCrLf + kDoubleRule + kCrLf;

// The shared row for this file: 30 comment lines of 160 are 18.75%, so its last cell reads 18%.
ResultRow WorkedExampleRow()
{
    ResultRow row;
    row.resultName = "main.c";
    row.sourceLines = 120;
    row.commentLines = 30;
    row.blankLines = 10;
    row.totalLines = 160;
    return row;
}

// Changes the name alone, so the tests can use one fixed tail of counts after whatever name they
// try.
ResultRow NamedRow(std::string name)
{
    ResultRow row = WorkedExampleRow();
    row.resultName = std::move(name);
    return row;
}

// The lengths can be worked out from the words: the six headings take 10 + 8 + 10 + 6 + 6 + 14 =
// 54 bytes, and five separators and one line feed make 60. The text header has four commas, three
// line feeds and the 48-character rule instead, 109 in all. The constants thus end lines with a
// bare line feed, and the CR is added in encoding.
TEST(EncodeReport, HeadersHaveTheirCp932Lengths)
{
    // The first element spells out the pair type because the list's element type is deduced from
    // it; the bare braces after it could not supply one.
    for (const auto& [header, length] : {std::pair<std::string_view, std::size_t>{kCommaReportHeader, 60},
                                         {kTabReportHeader, 60},
                                         {kTextReportHeader, 109}}) {
        const auto encoded = Utf8ToCp932(header);
        // Ends the test on a failed conversion, before the empty optional would be dereferenced on
        // the next line.
        ASSERT_TRUE(encoded.has_value()) << header;
        EXPECT_EQ(encoded->size(), length) << header;
    }
}

// Expectations are spelled out in CP932 bytes with CR LF, although the collected texts hold bare
// line feeds; both changes belong to EncodeReport.
TEST(EncodeReport, WorkedExampleInEveryKind)
{
    ReportTexts texts;
    AppendReportRow(texts, WorkedExampleRow());

    EXPECT_EQ(EncodeReport(texts, ReportKind::Comma),
              kCommaHeader + "main.c,120" + kGyo + ",30" + kGyo + ",10" + kGyo + ",160" + kGyo + ",18%" + kCrLf);
    EXPECT_EQ(EncodeReport(texts, ReportKind::Tab),
              kTabHeader + "main.c\t120" + kGyo + "\t30" + kGyo + "\t10" + kGyo + "\t160" + kGyo + "\t18%" + kCrLf);
    EXPECT_EQ(EncodeReport(texts, ReportKind::Text),
              kTextHeader + "main.c" + kCrLf + "120" + kGyo + ",30" + kGyo + ",10" + kGyo + ",160" + kGyo + ",18%" +
                  kCrLf + kRule + kCrLf);
}

// Texts that never received a row still encode as CP932 without a byte order mark, as UTF-8 is
// chosen because of a name and not by default.
TEST(EncodeReport, WithoutRowsOnlyTheHeader)
{
    const ReportTexts empty;
    EXPECT_EQ(EncodeReport(empty, ReportKind::Comma), kCommaHeader);
    EXPECT_EQ(EncodeReport(empty, ReportKind::Tab), kTabHeader);
    EXPECT_EQ(EncodeReport(empty, ReportKind::Text), kTextHeader);
}

// Reports keep a name's exact bytes: a line feed inside the quotes is the
// name's, and only the rows' own line ends become CR LF. The text report
// has no quotes; every line feed there ends a line.
TEST(EncodeReport, LineFeedInAQuotedNameKeepsItsByte)
{
    ReportTexts texts;
    // One name has a lone line feed and a quote, the other a CR LF pair, so a line-end conversion
    // that ignored the quotes would alter both.
    AppendReportRow(texts, NamedRow("a\nb\"c.c"));
    AppendReportRow(texts, NamedRow("d\r\n.c"));
    // The # marks where a separator goes, so one string serves the three layouts. It occurs
    // neither in the counts nor in the bytes of the unit, and the replacement touches nothing
    // else.
    const std::string counts = "120" + kGyo + "#30" + kGyo + "#10" + kGyo + "#160" + kGyo + "#18%";
    // Builds both rows for a quoted layout: the quote inside the first name is doubled, and the
    // line feeds inside the names stay bare while the row ends are CR LF.
    const auto separated = [&counts](char separator) {
        std::string row = counts;
        std::replace(row.begin(), row.end(), '#', separator);
        return std::string("\"a\nb\"\"c.c\"") + separator + row + kCrLf + "\"d\r\n.c\"" + separator + row + kCrLf;
    };
    std::string textCounts = counts;
    std::replace(textCounts.begin(), textCounts.end(), '#', ',');
    EXPECT_EQ(EncodeReport(texts, ReportKind::Comma), kCommaHeader + separated(','));
    EXPECT_EQ(EncodeReport(texts, ReportKind::Tab), kTabHeader + separated('\t'));
    // Without quotes, each line feed gains a CR even if one already precedes it, so "d\r\n.c"
    // comes out as "d\r\r\n.c".
    EXPECT_EQ(EncodeReport(texts, ReportKind::Text), kTextHeader + "a\r\nb\"c.c" + kCrLf + textCounts + kCrLf + kRule +
                                                         kCrLf + "d\r\r\n.c" + kCrLf + textCounts + kCrLf + kRule + kCrLf);
}

// Each name is valid UTF-8 that has no faithful CP932 form, so it goes into the expected report
// unchanged.
struct FallbackCase {
    const char* label;
    std::string name;
};

class EncodeReportFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(EncodeReportFallback, WholeReportBecomesUtf8WithByteOrderMark)
{
    const std::string& name = GetParam().name;
    ReportTexts texts;
    // This first name would fit CP932. It is here to show that the row after it changes the
    // encoding of the header and of earlier rows too, since a report has one encoding throughout.
    AppendReportRow(texts, NamedRow("first.c"));
    AppendReportRow(texts, NamedRow(name));

    const std::string rowTail = ",120行,30行,10行,160行,18%\r\n";
    EXPECT_EQ(EncodeReport(texts, ReportKind::Comma),
              "\xEF\xBB\xBF"
              "ファイル名,ソース行,コメント行,空白行,全体行,コメントの割合\r\n"
              "first.c" + rowTail + name + rowTail);
    // The text layout is checked as well because its header and rules contain line ends of their
    // own, which must still become CR LF in the UTF-8 form.
    EXPECT_EQ(EncodeReport(texts, ReportKind::Text),
              "\xEF\xBB\xBF"
              "ファイル名\r\nソース行,コメント行,空白行,全体行,コメントの割合\r\n" + kDoubleRule + kCrLf +
                  "first.c\r\n120行,30行,10行,160行,18%\r\n" + kRule + kCrLf + name +
                  "\r\n120行,30行,10行,160行,18%\r\n" + kRule + kCrLf);
}

// The yen sign's literal is split in two because a hex escape takes in all hex digits that follow
// it, and the 100 would otherwise become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, EncodeReportFallback,
    ::testing::Values(FallbackCase{"Emoji", "😀.c"},
                      FallbackCase{"Accent", "café.c"},
                      // CP932 would turn it into a backslash.
                      FallbackCase{"YenSign", "\xC2\xA5" "100.c"}),
    test::ByLabel());

// The verdict is asked for after the last byte has been fed, since a sequence cut off at the end
// of the text shows only when nothing follows it.
bool IsUtf8(std::string_view text)
{
    Utf8Validator validator;
    validator.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return validator.Complete();
}

// The lists run in step, one entry for each name, except that an empty cp932Cells also selects the
// UTF-8 branch of the test.
struct NameEncodingCase {
    const char* label;
    std::vector<std::string> names;       // the file system's bytes
    std::vector<std::string> texts;       // each name as the report reads
    std::vector<std::string> cp932Cells;  // each name's bytes in a CP932 report; none: the report is UTF-8
};

class EncodeReportNames : public ::testing::TestWithParam<NameEncodingCase> {};

// Checks two things about a CP932 report: its exact bytes, and that decoding them gives the
// readable text. The bytes alone would not show what a reader sees, and the text alone would miss
// a character written with a different code.
TEST_P(EncodeReportNames, ReportIsValidInItsEncodingAndReadsAsTheNames)
{
    const NameEncodingCase& c = GetParam();
    const bool cp932 = !c.cp932Cells.empty();
    ReportTexts texts;
    // Names go in as raw bytes and not as text, so telling UTF-8 from CP932 is left to the code
    // under test.
    for (const std::string& name : c.names) AppendReportRow(texts, NamedRow(name));
    const std::string encoded = EncodeReport(texts, ReportKind::Comma);

    const std::string tailText = ",120行,30行,10行,160行,18%\r\n";
    std::string expectedText = "ファイル名,ソース行,コメント行,空白行,全体行,コメントの割合\r\n";
    for (const std::string& text : c.texts) expectedText += text + tailText;
    if (cp932) {
        std::string expected = kCommaHeader;
        for (const std::string& cell : c.cp932Cells)
            expected += cell + ",120" + kGyo + ",30" + kGyo + ",10" + kGyo + ",160" + kGyo + ",18%" + kCrLf;
        EXPECT_EQ(encoded, expected);
        // The same expected text serves both encodings; the byte order mark is added in the UTF-8
        // branch alone, because a CP932 report has none.
        EXPECT_EQ(Cp932ToUtf8(encoded), expectedText);
    } else {
        EXPECT_EQ(encoded, "\xEF\xBB\xBF" + expectedText);
        EXPECT_TRUE(IsUtf8(encoded)) << "not valid UTF-8";
    }
}

// Names are judged one by one, so a UTF-8 name and a CP932 name can share a CP932 report, each
// cell ending up in CP932. Where a name has stray bytes, its valid part stays readable: two bad
// bytes after 日本 give two escapes behind it. In "x\x81" the last byte opens a two-byte CP932
// character that never ends, so the name fits neither encoding.
INSTANTIATE_TEST_SUITE_P(
    Names, EncodeReportNames,
    ::testing::Values(
        NameEncodingCase{"Utf8Japanese", {"表示.c"}, {"表示.c"}, {"\x95\x5C\x8E\xA6.c"}},
        // Names written by a CP932 system go in as their bytes on disk, not converted again.
        NameEncodingCase{"Cp932Name", {"\x93\xFA\x96\x7B.c"}, {"日本.c"}, {"\x93\xFA\x96\x7B.c"}},
        NameEncodingCase{"Cp932TrailBackslash", {"\x83\x5C.c"}, {"ソ.c"}, {"\x83\x5C.c"}},
        NameEncodingCase{"Cp932SecondFormOfACharacter", {"\xEE\xEF.c"}, {"ⅰ.c"}, {"\xEE\xEF.c"}},
        NameEncodingCase{"Utf8AndCp932", {"表示.c", "\x83\x5C.c"}, {"表示.c", "ソ.c"}, {"\x95\x5C\x8E\xA6.c", "\x83\x5C.c"}},
        // Neither UTF-8 nor CP932: every byte that is not UTF-8 is shown as an escape.
        NameEncodingCase{"ByteFF", {"bad\xFF.c"}, {"bad\\xFF.c"}, {}},
        NameEncodingCase{"Utf8WithStrayBytes", {"日本\xFF\xFE.c"}, {"日本\\xFF\\xFE.c"}, {}},
        NameEncodingCase{"CutCp932Character", {"x\x81"}, {"x\\x81"}, {}},
        // One name only UTF-8 can carry makes the report UTF-8: CP932 names are read as text there.
        NameEncodingCase{"Cp932AndEmoji", {"\x93\xFA\x96\x7B.c", "😀.c"}, {"日本.c", "😀.c"}, {}},
        NameEncodingCase{"Cp932AndByteFF", {"\x83\x5C.c", "\xFF.c", "表示.c"}, {"ソ.c", "\\xFF.c", "表示.c"}, {}}),
    test::ByLabel());

TEST(EncodeReport, JapaneseNameIsWrittenInCp932)
{
    ReportTexts texts;
    AppendReportRow(texts, NamedRow("表示.c"));
    const std::string encoded = EncodeReport(texts, ReportKind::Tab);
    // Searching backwards from position 0 can match at the very start alone, so npos means that
    // the report does not begin with the byte order mark.
    EXPECT_EQ(encoded.rfind("\xEF\xBB\xBF", 0), std::string::npos);
    // The second byte of 表 in CP932 is 0x5C, the code of a backslash, and it must come through
    // without being escaped or doubled.
    EXPECT_EQ(encoded, kTabHeader + "\x95\x5C\x8E\xA6.c\t120" + kGyo + "\t30" + kGyo + "\t10" + kGyo + "\t160" +
                           kGyo + "\t18%" + kCrLf);
}

// Each test gets its own temporary folder and texts with the worked example row already in them.
class WriteReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendReportRow(texts_, WorkedExampleRow());
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps line ends as given. The stream is a temporary, so the file is flushed and
    // closed by the end of the statement, before a test goes on to save over it.
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Must stay declared before dir_, which is initialised from its path; members are built in the
    // order of declaration.
    test::TempFolder temp_;
    const fs::path dir_{temp_.Path()};
    ReportTexts texts_;
};

TEST_F(WriteReportTest, FileHoldsTheEncodedReportAndSavingAgainChangesNothing)
{
    for (const auto& [name, kind] : {std::pair<const char*, ReportKind>{"r.csv", ReportKind::Comma},
                                     {"r.xls", ReportKind::Tab},
                                     {"r.txt", ReportKind::Text}}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        WriteFile(path, std::string(5000, 'z'));  // longer than the report: nothing of it may remain
        FileError error;
        ASSERT_TRUE(WriteReport(texts_, path, kind, error)) << JapaneseReason(error);
        const std::string first = test::ReadWholeFile(path);
        EXPECT_EQ(first, EncodeReport(texts_, kind));
        // The second save meets a file that already holds the same report, so appending to it or
        // changing it would show in the comparison below.
        ASSERT_TRUE(WriteReport(texts_, path, kind, error)) << JapaneseReason(error);
        EXPECT_EQ(test::ReadWholeFile(path), first);
    }
    // Compares with bytes written out by hand, as the check against EncodeReport in the loop would
    // still pass if the encoding itself were wrong.
    EXPECT_EQ(test::ReadWholeFile(PathOf("r.csv")),
              kCommaHeader + "main.c,120" + kGyo + ",30" + kGyo + ",10" + kGyo + ",160" + kGyo + ",18%" + kCrLf);
}

// Three ways a target can be unusable: its folder does not exist, it is a folder itself, or a part
// of its path that should be a folder is a regular file.
TEST_F(WriteReportTest, FailedSaveReportsThePathAndKeepsTheOldFile)
{
    const std::string kept = PathOf("kept.csv");
    WriteFile(kept, "old report\r\n");
    fs::create_directory(dir_ / "folder");

    for (const auto& [target, reason] : {std::pair<std::string, int>{PathOf("missing/r.csv"), ENOENT},
                                         {PathOf("folder"), EISDIR},
                                         {kept + "/r.csv", ENOTDIR}}) {
        SCOPED_TRACE(target);
        FileError error;
        EXPECT_FALSE(WriteReport(texts_, target, ReportKind::Comma, error));
        // The error has to carry the path the caller asked for, since that is the one a message to
        // the user can name.
        EXPECT_EQ(error.path, target);
        // Compares the reason texts, so the test holds to what the user would read and not to how
        // the error stores its number.
        EXPECT_EQ(JapaneseReason(error), ErrorReason(reason));
    }
    EXPECT_EQ(test::ReadWholeFile(kept), "old report\r\n");
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
    // Two entries, the old report and the folder, are all that may be there: a failed save must
    // leave no partial or temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace ruvo
