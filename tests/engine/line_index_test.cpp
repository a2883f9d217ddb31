#include "engine/line_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/source_reader.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// What the reader gives each line, as UTF-8: what the index must show.
struct ReadLines : FileLineVisitor {
    const FileLineReader& reader;
    std::vector<LineKind> kinds;
    std::vector<std::string> texts;
    explicit ReadLines(const FileLineReader& r) : reader(r) {}
    void Line(const FileLine& line) override
    {
        kinds.push_back(line.kind);
        std::optional<std::string> converted;
        texts.emplace_back(Utf8Of(line.text, reader.Encoding(), converted));
    }
};

struct IndexCase {
    const char* label;
    const char* name;
    std::string content;
};

// Read again from the index, every line is what the count read, its kind
// too, whatever its line ends, encoding or length.
TEST(LineIndexTest, LinesReadAgainAreTheLinesTheCountRead)
{
    const std::string longLine(2 * kMaxLinePiece + 7, 'x');
    const std::vector<IndexCase> cases = {
        {"LF and CR LF", "a.c", "int a;\r\n// b\n\r\n/* c */\nend"},
        {"lone CR, CR CR LF", "b.c", "a\rb;\nc;\r\r\nd;\n"},
        {"byte order mark", "c.c", "\xEF\xBB\xBFint a;\n// x\n"},
        {"CP932", "d.c", "// \x93\xFA\x96\x7B\r\n\x95\x5C;\n"},
        {"a line longer than a piece", "e.c", "// " + longLine + "\nint a;\n"},
        {"NUL", "f.c", std::string("\0x;\n\ny;", 6)},
        {"a language of the table", "g.py", "\"\"\"doc\n\"\"\"\nx = 1  # y\n"},
        {"empty file", "h.c", ""},
    };
    test::TempFolder folder;
    FileLineReader reader;
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder.Write(c.name, c.content);
        for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
            const CountedExtension* counted = CountedExtensionOf(path, rules);
            // The standard rules read no binary file: nothing to index.
            if (counted == nullptr || (rules == CountingRules::Standard && c.content.find('\0') != std::string::npos)) {
                continue;
            }
            SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
            ReadLines read(reader);
            FileError error;
            ASSERT_TRUE(reader.Read(path, *counted, rules, read, error));
            LineIndex index;
            ASSERT_TRUE(IndexLines(reader, path, *counted, rules, index, error));
            EXPECT_EQ(index.kinds, read.kinds);
            std::vector<ShownLine> shown;
            ASSERT_TRUE(ReadIndexedLines(path, index, 0, index.Size(), SIZE_MAX, shown, error));
            ASSERT_EQ(shown.size(), read.texts.size());
            for (std::size_t k = 0; k < shown.size(); ++k) {
                EXPECT_EQ(shown[k].text, read.texts[k]) << k;
                EXPECT_FALSE(shown[k].cut);
                const bool comment = read.kinds[k] == LineKind::Comment || read.kinds[k] == LineKind::Both;
                EXPECT_EQ(!shown[k].comments.empty(), comment) << k;
            }
            // A stretch from the middle is that stretch of the whole.
            if (index.Size() >= 3) {
                std::vector<ShownLine> middle;
                ASSERT_TRUE(ReadIndexedLines(path, index, 1, 2, SIZE_MAX, middle, error));
                ASSERT_EQ(middle.size(), 2u);
                EXPECT_EQ(middle[0].text, read.texts[1]);
                EXPECT_EQ(middle[1].text, read.texts[2]);
            }
        }
    }
}

// The text of each comment stretch of a shown line, joined by "|".
std::string CommentsOf(const ShownLine& line)
{
    std::string joined;
    for (const ByteSpan& span : line.comments) {
        if (!joined.empty()) joined += '|';
        joined += line.text.substr(span.begin, span.end - span.begin);
    }
    return joined;
}

// Lines read from the middle have the comment bytes a read from the start
// gives them, a comment open across a kept state too, and a CP932 line's
// comment stays on its characters once it is UTF-8; a cut line keeps the
// comment it shows.
TEST(LineIndexTest, ShownLinesKeepTheirCommentBytes)
{
    std::string content;
    for (std::size_t k = 0; k < kLinesPerMarkerState - 2; ++k) content += "x;\n";
    content += "/* opens\n\n";               // 254, 255
    content += "still\n";                      // 256: past the state kept there
    content += "ends */ y; // \x93\xFA\x96\x7B\n";  // 257
    content += "z;\n";
    test::TempFolder folder;
    const std::string path = folder.Write("m.c", content);
    FileLineReader reader;
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
        LineIndex index;
        FileError error;
        ASSERT_TRUE(IndexLines(reader, path, *CountedExtensionOf(path, rules), rules, index, error));
        ASSERT_EQ(index.encoding, TextEncoding::Cp932);
        std::vector<ShownLine> shown;
        ASSERT_TRUE(ReadIndexedLines(path, index, 256, 3, SIZE_MAX, shown, error));
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(CommentsOf(shown[0]), "still");
        EXPECT_EQ(CommentsOf(shown[1]), "ends */|// \xE6\x97\xA5\xE6\x9C\xAC");
        EXPECT_EQ(CommentsOf(shown[2]), "");
        ASSERT_TRUE(ReadIndexedLines(path, index, 257, 1, 13, shown, error));
        EXPECT_TRUE(shown[0].cut);
        EXPECT_EQ(CommentsOf(shown[0]), "ends */|//");
    }
}

TEST(LineIndexTest, ALongLineIsCutAtACharactersEndAndSaysSo)
{
    test::TempFolder folder;
    const std::string path = folder.Write("w.c", "ab\xE6\x97\xA5" "cd\nx\n");
    FileLineReader reader;
    LineIndex index;
    FileError error;
    ASSERT_TRUE(IndexLines(reader, path, *CountedExtensionOf(path, CountingRules::Standard), CountingRules::Standard,
                           index, error));
    std::vector<ShownLine> shown;
    ASSERT_TRUE(ReadIndexedLines(path, index, 0, 5, 4, shown, error));  // asks past the end: two lines
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "ab");  // not half of 日
    EXPECT_TRUE(shown[0].cut);
    EXPECT_EQ(shown[1].text, "x");
    EXPECT_FALSE(shown[1].cut);
}

TEST(LineIndexTest, AFileThatShrankSinceItWasIndexedIsNamed)
{
    test::TempFolder folder;
    const std::string path = folder.Write("s.c", "a;\nb;\nc;\n");
    FileLineReader reader;
    LineIndex index;
    FileError error;
    ASSERT_TRUE(IndexLines(reader, path, *CountedExtensionOf(path, CountingRules::Standard), CountingRules::Standard,
                           index, error));
    folder.Write("s.c", "a;\n");
    std::vector<ShownLine> shown;
    EXPECT_FALSE(ReadIndexedLines(path, index, 1, 2, SIZE_MAX, shown, error));
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.failure, FileFailure::ChangedSinceRead);
}

}  // namespace
}  // namespace ruvo
