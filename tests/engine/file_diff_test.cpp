/*
 * Checks how two versions of a file are compared and how their differing lines are counted as
 * added, changed or deleted, split into source and comment. One table of pairs runs twice, from
 * disk and from memory, against the same expected status and counts. The other tests cover files
 * known by their content, unreadable files, the fallback that treats the whole file as one
 * stretch, and DiffFiles with several threads, with none to be had, and with a stop flag set.
 */
#include "engine/file_diff.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>
#include <thread>
#include <string>
#include <vector>

#include "engine/line_sequence.h"
#include "engine/parallel_diff.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {

// Stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup
// and a failed comparison prints the counts.
void PrintTo(const LineChanges& c, std::ostream* out)
{
    *out << "added " << c.added.source << "/" << c.added.comment << ", changed " << c.changed.source << "/"
         << c.changed.comment << ", deleted " << c.deleted.source << "/" << c.deleted.comment;
}

namespace {

using test::PrintTo;

// Source / comment lines of each kind, as the rules give them by hand.
LineChanges Changes(ClassedLines added, ClassedLines changed, ClassedLines deleted) { return {added, changed, deleted}; }

// A null name means that the file does not exist on that side, which differs from an empty text:
// the first gives Added or Deleted, the second is a file with no lines. Rows that name no rules
// run under the compatible ones.
struct PairCase {
    const char* label;
    const char* oldName;
    std::string oldText;
    const char* newName;
    std::string newText;
    DiffStatus status;
    LineChanges changes;
    CountingRules rules = CountingRules::Compatible;
};

// 表 is 0x95 0x5C in CP932 (its second byte a backslash) and E8 A1 A8 in UTF-8.
const std::vector<PairCase> kPairs = {
    {"insert", "a.c", "a=1;\nb=2;\n", "a.c", "a=1;\nx=0;\nb=2;\n", DiffStatus::Changed, Changes({1, 0}, {}, {})},
    {"delete", "a.c", "a=1;\nx=0;\nb=2;\n", "a.c", "a=1;\nb=2;\n", DiffStatus::Changed, Changes({}, {}, {1, 0})},
    {"replace, new line both", "a.c", "a=1;\nb=2;\nc=3;\n", "a.c", "a=1;\nb=5; // five\nc=3;\n",
     DiffStatus::Changed, Changes({}, {1, 1}, {})},
    {"move is a delete and an add", "a.c", "a;\nb;\nc;\n", "a.c", "b;\nc;\na;\n", DiffStatus::Changed,
     Changes({1, 0}, {}, {1, 0})},
    {"comment-only edit of a code line", "a.c", "x=1; // one\n", "a.c", "x=1; // two\n", DiffStatus::Changed,
     Changes({}, {1, 1}, {})},
    {"comment line edited", "a.c", "/* one */\nx;\n", "a.c", "/* two */\nx;\n", DiffStatus::Changed,
     Changes({}, {0, 1}, {})},
    {"changed line classed by its new version", "a.c", "x=1;\n", "a.c", "// x=1;\n", DiffStatus::Changed,
     Changes({}, {0, 1}, {})},
    {"pairs in order, the rest deleted", "a.c", "a;\nb;\nc;\nz;\n", "a.c", "//x\nz;\n", DiffStatus::Changed,
     Changes({}, {0, 1}, {2, 0})},
    {"pairs in order, the rest added", "a.c", "a;\nz;\n", "a.c", "x;\n//y\ny; // y\nz;\n", DiffStatus::Changed,
     Changes({1, 2}, {1, 0}, {})},
    {"inside a block comment", "a.c", "/*\nold\n*/\nx;\n", "a.c", "/*\nnew\n*/\nx;\n", DiffStatus::Changed,
     Changes({}, {0, 1}, {})},
    {"indentation and blank lines only", "a.c", "if(x){\ny();\n}\n", "a.c", "if (x) {\n\n\ty();\n  \n}\r\n",
     DiffStatus::Unchanged, {}},
    {"CP932 line with a second byte backslash", "a.c", "s=\"\x95\x5c\";//c\nx;\n", "a.c",
     "s=\"\x95\x5c\";//d\nx;\n", DiffStatus::Changed, Changes({}, {1, 1}, {})},
    {"CP932 file unchanged", "a.c", "//\x95\x5c\nx;\n", "a.c", "//\x95\x5c\nx;\n", DiffStatus::Unchanged, {}},
    {"encoding alone changed", "a.c", "// \x95\x5c\nx=\"\x95\x5c\";\n", "a.c", "// \xE8\xA1\xA8\nx=\"\xE8\xA1\xA8\";\n",
     DiffStatus::Unchanged, {}},
    {"encoding and a line changed", "a.c", "// \x95\x5c\nx;\n", "a.c", "// \xE8\xA1\xA8\ny;\n",
     DiffStatus::Changed, Changes({}, {1, 0}, {})},
    {"HTML compared as counted, case folded", "a.html", "<P>a</P>\n<!-- c -->\n", "a.html",
     "<p>a</p>\n<!-- d -->\n", DiffStatus::Changed, Changes({}, {0, 1}, {})},
    {"both empty", "a.c", "", "a.c", "", DiffStatus::Unchanged, {}},
    {"empty becomes code", "a.c", "\n\n", "a.c", "x;\n//y\n", DiffStatus::Changed, Changes({1, 1}, {}, {})},
    {"code becomes empty", "a.c", "x; // y\n", "a.c", "", DiffStatus::Changed, Changes({}, {}, {1, 1})},
    {"new file", nullptr, "", "b.c", "x;\n/* y */\n", DiffStatus::Added, Changes({1, 1}, {}, {})},
    {"removed file", "a.c", "x; /* y */\n", nullptr, "", DiffStatus::Deleted, Changes({}, {}, {1, 1})},
    {"not a counted kind", "a.txt", "x\n", "a.txt", "y\n", DiffStatus::NotCounted, {}},
    {"C++ of the standard rules alone", "a.cc", "x;\n", "a.cc", "y;\n", DiffStatus::NotCounted, {}},

    // The standard rules: classes as they count, blanks folded, not removed.
    {"indentation, blank runs and blank lines", "a.c", "if (x) {\n  y( 1 );\n}\n", "a.c",
     "if  (x)\t{\n\n\ty( 1 ); \r\n\xE3\x80\x80\n}", DiffStatus::Unchanged, {}, CountingRules::Standard},
    {"blanks between tokens are kept", "a.c", "q = a/b;\n", "a.c", "q = a / b;\n", DiffStatus::Changed,
     Changes({}, {1, 0}, {}), CountingRules::Standard},
    {"lines classed by the standard rules", "a.c", "int a;\n/* don't */\nint b;\n", "a.c",
     "int a;\n/* don't */\nint c;\n", DiffStatus::Changed, Changes({}, {1, 0}, {}), CountingRules::Standard},
    {"a division is no comment", "a.c", "r = a / *p;\nx;\n", "a.c", "r = a / *q;\nx;\n", DiffStatus::Changed,
     Changes({}, {1, 0}, {}), CountingRules::Standard},
    {"C++ extensions are compared", "a.hpp", "x;\n", "a.hpp", "x;\n// y\n", DiffStatus::Changed,
     Changes({0, 1}, {}, {}), CountingRules::Standard},
    {"HTML keeps its letter case", "a.html", "<P>a</P>\n", "a.html", "<p>a</p>\n", DiffStatus::Changed,
     Changes({}, {1, 0}, {}), CountingRules::Standard},
    {"encoding alone changed, standard", "a.c", "// \x95\x5c\nx=\"\x95\x5c\";\n", "a.c",
     "// \xE8\xA1\xA8\nx=\"\xE8\xA1\xA8\";\n", DiffStatus::Unchanged, {}, CountingRules::Standard},
    {"a last line without a line feed", "a.c", "x;\n// y", "a.c", "x;\n// y\n", DiffStatus::Unchanged, {},
     CountingRules::Standard},
    {"a long line is one line", "a.c", std::string(250000, 'x') + "\n", "a.c", std::string(250000, 'x') + "y\n",
     DiffStatus::Changed, Changes({}, {1, 0}, {}), CountingRules::Standard},
};

class FileDiffPairs : public ::testing::TestWithParam<PairCase> {};

// Within a differing stretch, old and new lines pair in order, and each pair is classed by its new
// line. Old "a; b; c;" against new "//x" gives one changed comment line and two deleted source
// lines, {0, 1} and {2, 0}.
TEST_P(FileDiffPairs, CountAsTheRulesSay)
{
    const PairCase& c = GetParam();
    test::TempFolder temp;
    FilePair pair;
    // The two folders keep versions of the same name apart. A side without a name leaves its path
    // empty, which is how Compare learns that there is no file there.
    if (c.oldName != nullptr) pair.oldPath = temp.Write(std::string("old/") + c.oldName, c.oldText);
    if (c.newName != nullptr) pair.newPath = temp.Write(std::string("new/") + c.newName, c.newText);
    FileDiffer differ(c.rules);
    const FileDiff diff = differ.Compare(pair);
    EXPECT_EQ(diff.status, c.status);
    // A line with code and a comment counts in both numbers. Where "a;" becomes "x;", "//y" and
    // "y; // y", the first pair is one changed source line, and the two lines left over add up to
    // {1, 2}.
    EXPECT_EQ(diff.changes, c.changes);
    // Every row must stay within the limits for an exact comparison, even the one with a line of
    // 250000 characters. A fallback here could give the same counts by another way and hide a
    // difference.
    EXPECT_FALSE(diff.wholeFile);
}

// The files of a revision, by their names, as the test gives them.
class FilesInMemory final : public ContentSource {
public:
    explicit FilesInMemory(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    // Follows the contract of a source: true with the content in bytes, or false with an error
    // that carries the requested name. A name not in the map stands for a read failure, reported
    // as EIO, and bytes is then left as it was.
    bool Read(const std::string& name, std::string& bytes, FileError& error) const override
    {
        const auto found = files_.find(name);
        if (found == files_.end()) {
            error = FileErrorFor(name, EIO);
            return false;
        }
        bytes = found->second;
        return true;
    }

private:
    std::map<std::string, std::string> files_;
};

// Each side read from a revision instead of the disk compares the same.
TEST_P(FileDiffPairs, CountTheSameReadFromARevision)
{
    const PairCase& c = GetParam();
    std::map<std::string, std::string> oldFiles;
    std::map<std::string, std::string> newFiles;
    FilePair pair;
    // The inner assignment sets the path of the pair and yields the key for the map, so the name
    // looked up is exactly the name stored.
    if (c.oldName != nullptr) oldFiles[pair.oldPath = c.oldName] = c.oldText;
    if (c.newName != nullptr) newFiles[pair.newPath = c.newName] = c.newText;
    // Both sources are set even when one side has no file. The empty path alone must then mark
    // that side as absent, without a read that would fail.
    pair.oldSource = std::make_shared<FilesInMemory>(oldFiles);
    pair.newSource = std::make_shared<FilesInMemory>(newFiles);
    FileDiffer differ(c.rules);
    const FileDiff diff = differ.Compare(pair);
    EXPECT_EQ(diff.status, c.status);
    EXPECT_EQ(diff.changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Table, FileDiffPairs, ::testing::ValuesIn(kPairs), test::ByLabel());

// A file from a revision has no disk to look at: a script is known by the
// shebang of its content, and one that cannot be read is named.
TEST(FileDiffTest, AFileFromARevisionIsKnownByItsContent)
{
    // The length of 4 is needed because a string built from the literal alone would end at the
    // NUL, and bin.c would then be plain text.
    const auto files = std::make_shared<FilesInMemory>(std::map<std::string, std::string>{
        {"tool", "#!/bin/sh\necho a\n"}, {"notes", "plain\n"}, {"bin.c", std::string("x;\0\n", 4)}});
    FileDiffer differ(CountingRules::Standard);
    // The old path is empty and has no source, so each file is compared as a new one and a counted
    // file comes out as Added.
    const auto compared = [&](const std::string& name) { return differ.Compare({"", name, nullptr, files}); };
    EXPECT_EQ(compared("tool").status, DiffStatus::Added);
    EXPECT_EQ(compared("tool").changes, Changes({1, 1}, {}, {}));  // the shebang is a comment
    EXPECT_EQ(compared("notes").status, DiffStatus::NotCounted);
    // The extension is a counted one, but the NUL in the content makes the file binary under the
    // standard rules.
    EXPECT_EQ(compared("bin.c").status, DiffStatus::NotCounted);
    const FileDiff missing = compared("gone.c");
    EXPECT_EQ(missing.status, DiffStatus::Unreadable);
    // The error names the file as the revision knows it, with no folder put before it.
    EXPECT_EQ(missing.error.path, "gone.c");
}

TEST(FileDiffTest, ARenamedFileIsDeletedAndAdded)
{
    test::TempFolder temp;
    const std::string text = "x;\n// y\n";
    // A rename is handed over as two one-sided pairs. The equal text is not matched across them,
    // so the same two lines count once as deleted and once as added, and the results keep the
    // order of the pairs.
    const std::vector<FilePair> pairs = {{temp.Write("old/a.c", text), ""}, {"", temp.Write("new/b.c", text)}};
    const std::vector<FileDiff> diffs = DiffFiles(pairs, 2, CountingRules::Standard, [](std::size_t) {});
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_EQ(diffs[0].status, DiffStatus::Deleted);
    EXPECT_EQ(diffs[0].changes, Changes({}, {}, {1, 1}));
    EXPECT_EQ(diffs[1].status, DiffStatus::Added);
    EXPECT_EQ(diffs[1].changes, Changes({1, 1}, {}, {}));
}

TEST(FileDiffTest, AMissingFileIsUnreadableAndNamed)
{
    test::TempFolder temp;
    const std::string missing = temp.Path() + "/gone.c";
    FileDiffer differ;
    // Only the new side is missing, and its path is not empty. That must be an error and not a
    // deletion, and no counts may come with it.
    const FileDiff diff = differ.Compare({temp.Write("a.c", "x;\n"), missing});
    EXPECT_EQ(diff.status, DiffStatus::Unreadable);
    EXPECT_EQ(diff.error.path, missing);
    EXPECT_TRUE(diff.changes.IsEmpty());
}

// Past the edit limit, and past the lines a file may keep, the whole file is
// one stretch: its lines pair in order as changed, the rest added or deleted.
constexpr CountingRules kBothRules[] = {CountingRules::Standard, CountingRules::Compatible};

TEST(FileDiffTest, FarApartFilesFallBackToTheWholeFile)
{
    test::TempFolder temp;
    // The files share no line, so an exact comparison takes out three lines and puts in four,
    // seven edits against a limit of four.
    const FilePair pair = {temp.Write("old.c", "a;\nb;\nc;\n"), temp.Write("new.c", "x;\n//y\nz;\nw;\n")};
    for (CountingRules rules : kBothRules) {
        FileDiffer limited(rules, {.maxEdits = 4, .maxSteps = 1000});
        const FileDiff diff = limited.Compare(pair);
        EXPECT_EQ(diff.status, DiffStatus::Changed);
        EXPECT_TRUE(diff.wholeFile);
        // The pairs are a with x, b with //y and c with z: two changed source lines and one
        // changed comment. The fourth new line, w, has no partner and is added.
        EXPECT_EQ(diff.changes, Changes({1, 0}, {2, 1}, {}));

        FileDiffer unlimited(rules);
        const FileDiff exact = unlimited.Compare(pair);
        EXPECT_FALSE(exact.wholeFile);
        // With nothing in common the exact result is also a single stretch, so the counts agree
        // and only the wholeFile flag tells the two ways apart.
        EXPECT_EQ(exact.changes, diff.changes);
    }
}

TEST(FileDiffTest, AFileTooLargeToKeepFallsBackToTheWholeFile)
{
    test::TempFolder temp;
    std::string text;
    // The loop includes its upper bound, so the text has one line more than a file may keep.
    for (std::size_t k = 0; k <= kMaxComparedLines; ++k) text += "x;\n";
    const auto lines = static_cast<std::int64_t>(kMaxComparedLines + 1);
    const FilePair pair = {temp.Write("old.c", text), temp.Write("new.c", text + "// end\n")};
    for (CountingRules rules : kBothRules) {
        FileDiffer differ(rules);
        const FileDiff diff = differ.Compare(pair);
        EXPECT_EQ(diff.status, DiffStatus::Changed);
        EXPECT_TRUE(diff.wholeFile);
        // The fallback does not look for equal lines: every old line pairs with a new one and
        // counts as changed although the text is the same. Only "// end" is left over, as an added
        // comment.
        EXPECT_EQ(diff.changes, Changes({0, 1}, {lines, 0}, {}));
    }
}

// One line longer than a file may keep: by the standard rules too, where a
// line is one line whatever its length.
TEST(FileDiffTest, ALineTooLongToKeepFallsBackToTheWholeFile)
{
    test::TempFolder temp;
    // One byte past the limit, in a single line, so that the size in bytes and not the number of
    // lines brings on the fallback.
    const std::string line(kMaxComparedBytes + 1, 'x');
    FileDiffer differ(CountingRules::Standard);
    const FileDiff diff = differ.Compare({temp.Write("old.c", line + "\n"), temp.Write("new.c", line + "\n// c\n")});
    EXPECT_EQ(diff.status, DiffStatus::Changed);
    EXPECT_TRUE(diff.wholeFile);
    // The long line is the same on both sides but counts as changed, since the fallback pairs
    // lines without comparing them.
    EXPECT_EQ(diff.changes, Changes({0, 1}, {1, 0}, {}));
}

TEST(FileDiffTest, ResultsDoNotDependOnTheThreads)
{
    test::TempFolder temp;
    std::vector<FilePair> pairs;
    for (int k = 0; k < 40; ++k) {
        const std::string name = std::to_string(k) + ".c";
        std::string newText = "a;\n";
        // Pair k gets k further lines, every third a comment beginning with the first: for k = 4
        // they are comment, source, source, comment. The pairs thus differ in their counts, which
        // lets a result stored under another pair's index show up.
        for (int line = 0; line < k; ++line) newText += line % 3 == 0 ? "// c\n" : "x;\n";
        pairs.push_back({temp.Write("old/" + name, "a;\nx;\n"), temp.Write("new/" + name, newText)});
    }
    const std::vector<FileDiff> one = DiffFiles(pairs, 1, CountingRules::Standard, [](std::size_t) {});
    const std::vector<FileDiff> many = DiffFiles(pairs, 8, CountingRules::Standard, [](std::size_t) {});
    // No thread to be had: the calling thread compares every pair.
    const ThreadStarter refuse = [](std::function<void()>) -> std::thread {
        // This is the exception that std::thread itself throws when the system can give no thread,
        // so the refusal looks like a real one.
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    const std::vector<FileDiff> none = DiffFiles(pairs, 8, CountingRules::Standard, [](std::size_t) {}, {}, refuse);
    // The run with one thread is the reference. Sizes are compared first because the loop indexes
    // both vectors.
    for (const std::vector<FileDiff>* other : {&many, &none}) {
        ASSERT_EQ(one.size(), other->size());
        for (std::size_t k = 0; k < one.size(); ++k) {
            EXPECT_EQ(one[k].status, (*other)[k].status) << k;
            EXPECT_EQ(one[k].changes, (*other)[k].changes) << k;
        }
    }
}

TEST(FileDiffTest, AStoppedComparisonBeginsNoMorePairs)
{
    test::TempFolder temp;
    std::vector<FilePair> pairs;
    for (int k = 0; k < 20; ++k) pairs.push_back({"", temp.Write("new/" + std::to_string(k) + ".c", "x;\n")});
    // Set before the call, so the outcome does not depend on how quickly a thread would have taken
    // its first pair.
    std::atomic<bool> stop{true};
    // With 20 pairs, 99 cannot be a real number of finished pairs. Reading 0 afterwards proves
    // that progress was reported, with nothing done.
    std::size_t lastDone = 99;
    const std::vector<FileDiff> diffs =
        DiffFiles(pairs, 4, CountingRules::Standard, [&](std::size_t done) { lastDone = done; }, {}, StartThread, &stop);
    // A stopped run still returns one entry for each pair, so a caller may index the results by
    // pair; the entries just hold no changes.
    ASSERT_EQ(diffs.size(), pairs.size());
    EXPECT_EQ(lastDone, 0u);
    for (const FileDiff& diff : diffs) EXPECT_TRUE(diff.changes.IsEmpty());
    stop = false;
    // With the flag cleared the same pairs compare normally, and the last entry shows that the
    // work reached the end of the list.
    EXPECT_EQ(DiffFiles(pairs, 4, CountingRules::Standard, [](std::size_t) {}, {}, StartThread, &stop)[19].status,
              DiffStatus::Added);
}

}  // namespace
}  // namespace ruvo
