/*
 * Checks that reading a file line by line gives each line the kind that the file's count is built
 * on, along with its text. ReadLines gathers what the reader hands it and adds up totals from the
 * kinds, and the main test holds these against FileCounter's numbers for the same file under both
 * rule sets. The other tests cover the text limit and a file that cannot be opened.
 */
#include "engine/file_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/source_reader.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

}  // namespace

void PrintTo(LineKind kind, std::ostream* out)
{
    // Indexed by the value of the kind, so the letters must keep the order of LineKind: blank,
    // source, comment, both, none.
    static constexpr const char* kLetters[] = {"B", "S", "C", "SC", "N"};
    *out << kLetters[static_cast<int>(kind)];
}

namespace {

struct ReadLines : FileLineVisitor {
    std::vector<LineKind> kinds;
    std::vector<std::string> texts;
    FileCounts counts;
    void Line(const FileLine& line) override
    {
        kinds.push_back(line.kind);
        // Copied into a string of its own, so the stored text does not depend on what the reader
        // does with the line after this call.
        texts.emplace_back(line.text);
        ++counts.totalLines;
        counts.blankLines += line.kind == LineKind::Blank;
        // A line of kind Both adds to source and to comment, so the two can exceed the total; None
        // adds to the total alone.
        counts.sourceLines += line.kind == LineKind::Source || line.kind == LineKind::Both;
        counts.commentLines += line.kind == LineKind::Comment || line.kind == LineKind::Both;
    }
};

constexpr LineKind B = LineKind::Blank;
constexpr LineKind S = LineKind::Source;
constexpr LineKind C = LineKind::Comment;
constexpr LineKind SC = LineKind::Both;
constexpr LineKind N = LineKind::None;

struct KindCase {
    const char* label;
    const char* name;
    std::string content;
    std::vector<LineKind> standard;
    std::vector<LineKind> compatible;
};

// Where the two rule sets part, and what each line is by each; the counts
// of a file are the sum of its lines' kinds, by either rule set.
TEST(FileLinesTest, EachLineHasTheKindItsCountGaveIt)
{
    const std::string longLine(kMaxLinePiece + 10, 'x');
    // The compatible rules drop blanks, so "a / *p" turns into the start of a comment that takes
    // in the next line too. Under them the comment with "don't" also stays open to the end of its
    // file.
    const std::vector<KindCase> cases = {
        {"apostrophe in a comment", "a.c", "int a;\n/* don't */\nint b;\nint c;\n", {S, C, S, S}, {S, C, C, C}},
        {"division by a dereference", "d.c", "x = a / *p;\ny = 1;\n", {S, S}, {SC, C}},
        {"code and comment, blank", "b.cpp", "int a; // why\n\n  \t\n", {SC, B, B}, {SC, B, B}},
        {"last line without a line feed", "e.c", "a;\n// end", {S, C}, {S, C}},
        {"CR LF", "f.c", "a;\r\n\r\n/* x */\r\n", {S, B, C}, {S, B, C}},
        // Under the standard rules a NUL makes the file binary: below.
        {"nothing before a NUL", "n.c", std::string("\0x;\n", 4) + "y;\n", {}, {N, S}},
        {"a line longer than a piece", "l.c", longLine + "\n", {S}, {S, S}},
        {"HTML comment and text", "p.html", "<!-- a -->\n<p>x</p>\n", {C, S}, {C, S}},
        {"CP932 comment with 0x5C as a second byte", "s.c", "// \x95\x5C\n\x96\x7B;\n", {C, S}, {C, S}},
    };
    test::TempFolder folder;
    // One reader serves every file and both rule sets, so a comment still open at the end of one
    // file must not carry over into the next.
    FileLineReader reader;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = folder.Write(c.name, c.content);
        for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
            SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
            ReadLines lines;
            FileError error;
            // Only the standard rules refuse a file with a NUL. The row's empty list of standard
            // kinds is therefore not compared.
            const bool binary = rules == CountingRules::Standard && c.content.find('\0') != std::string::npos;
            if (binary) {
                EXPECT_FALSE(reader.Read(path, *CountedExtensionOf(path, rules), rules, lines, error));
                EXPECT_EQ(error.failure, FileFailure::Binary);
                continue;
            }
            ASSERT_TRUE(reader.Read(path, *CountedExtensionOf(path, rules), rules, lines, error));
            EXPECT_EQ(lines.kinds, rules == CountingRules::Standard ? c.standard : c.compatible);
            FileCounter counter(rules);
            FileCounts counts;
            ASSERT_EQ(counter.Count(path, counts, error), CountOutcome::Counted);
            EXPECT_EQ(lines.counts.totalLines, counts.totalLines);
            EXPECT_EQ(lines.counts.blankLines, counts.blankLines);
            EXPECT_EQ(lines.counts.sourceLines, counts.sourceLines);
            EXPECT_EQ(lines.counts.commentLines, counts.commentLines);
        }
    }
}

TEST(FileLinesTest, TextIsTheLineAsReadUpToTheLimit)
{
    test::TempFolder folder;
    const std::string path = folder.Write("t.c", "int  a;\r\n\tb; // c\nlast");
    FileLineReader reader;
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        ReadLines lines;
        FileError error;
        ASSERT_TRUE(reader.Read(path, *CountedExtensionOf(path, rules), rules, lines, error));
        // The line end is cut off, CR included, but tabs and double blanks stay, even under the
        // compatible rules that ignore them when classing.
        EXPECT_EQ(lines.texts, (std::vector<std::string>{"int  a;", "\tb; // c", "last"}));
    }

    struct Limited : FileLineVisitor {
        std::vector<std::pair<std::string, bool>> seen;
        void Line(const FileLine& line) override { seen.emplace_back(std::string(line.text), line.whole); }
    } limited;
    // The limit is inclusive: "last" has exactly four characters and arrives whole, while "int
    // a;" is cut to "int " and marked as not whole.
    limited.textLimit = 4;
    FileError error;
    ASSERT_TRUE(reader.Read(path, *CountedExtensionOf(path, CountingRules::Standard), CountingRules::Standard, limited,
                            error));
    const std::vector<std::pair<std::string, bool>> expected = {{"int ", false}, {"\tb; ", false}, {"last", true}};
    EXPECT_EQ(limited.seen, expected);
}

TEST(FileLinesTest, UnreadableFileIsAnErrorWithItsPath)
{
    test::TempFolder folder;
    FileLineReader reader;
    ReadLines lines;
    FileError error;
    const std::string path = folder.Path() + "/missing.c";
    EXPECT_FALSE(reader.Read(path, *CountedExtensionOf(path, CountingRules::Standard), CountingRules::Standard, lines,
                             error));
    EXPECT_EQ(error.path, path);
    // The failure must come before the visitor is given any line, so a caller has no partial
    // result to undo.
    EXPECT_TRUE(lines.kinds.empty());
}

}  // namespace
}  // namespace ruvo
