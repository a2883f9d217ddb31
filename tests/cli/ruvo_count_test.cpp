// Runs the ruvo-count binary on trees built for each test and checks its
// exit status, what it prints and the reports it saves.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_tables.h"
#include "platform/file_error.h"
#include "results/cell_texts.h"
#include "results/report_texts.h"
#include "results/report_writer.h"
#include "tests/cli/run_count.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

using test::CsvNames;
using test::CsvRows;
using test::ReadWholeFile;
using test::RunCount;
using test::RunResult;
using test::RunSetup;
using test::SplitLines;
using test::TableNames;
using test::TempFolder;

// Reads the leading digits of a cell and drops the unit after them: atoi stops at the first byte
// that is no digit, so a count with its 行 suffix, in CP932 or UTF-8, and "66%" both give the bare
// number. A cell that starts with no number gives 0.
int CountIn(const std::string& cell) { return std::atoi(cell.c_str()); }

// With no slash in the path rfind returns npos, and npos + 1 wraps to 0, so the whole string comes
// back. "sub/deep/d.htm" gives "d.htm".
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Each test gets its own temp_, which holds the tree it builds and is also the folder handed to
// RunCount. Tests therefore count a subfolder such as root/ or known/, or files they name, and put
// reports beside those.
class RuvoCountTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    // The target is stored as written and resolved from the folder the link lies in, so "../other"
    // at root/link leads to other/ in the fixture. A failing ASSERT here leaves only this helper;
    // the calling test goes on, with the failure recorded.
    void Link(const std::string& target, const std::string& relative) const
    {
        ASSERT_EQ(symlink(target.c_str(), At(relative).c_str()), 0) << relative;
    }
    RunResult Run(const std::vector<std::string>& arguments, const RunSetup& setup = {}) const
    {
        return RunCount(arguments, temp_.Path(), setup);
    }

    TempFolder temp_;
};

// ---------------------------------------------------------------------------
// Which files a folder search lists, and in what order.

enum class Listing { Table, Csv };

// One way of listing the same tree. Neither the format nor a slash after the root may change which
// files come out or their order, so the cases share one expected list.
struct ListingCase {
    const char* label;
    Listing listing;
    bool byName;
    bool rootWithSlash;
};

class FolderSearch : public RuvoCountTest, public ::testing::WithParamInterface<ListingCase> {
protected:
    void SetUp() override
    {
        // Each file has a line of code, so notes.txt and noext cannot pass as blank files.
        // other/o.c lies outside root/ and can be reached only through root/link, which makes a
        // followed folder link show up as an extra row.
        for (const char* name : {"root/.hidden/h.h", "root/MAIN.C", "root/Page.HTML", "root/Q.Java", "root/a.c",
                                 "root/a.hpp", "root/b.cc", "root/emb.pc", "root/noext", "root/notes.txt",
                                 "root/script.js", "root/sub/b.c", "root/sub/deep/d.htm", "root/sub.c",
                                 "root/util.Cpp", "root/x.c.bak", "root/z.c", "other/o.c"}) {
            Write(name, "int x; // one\n");
        }
        Link("../other", "root/link");
        // A search that followed this link would come back to root/ and list the same files again
        // under root/loop/.
        Link(".", "root/loop");
        // A link to a file is treated unlike a link to a folder: ln.c is expected as a row of its
        // own next to a.c.
        Link("a.c", "root/ln.c");
        // Two links that lead nowhere, one with a counted extension and one without. Only
        // dangling.c may be complained about; dangling.txt must be passed over in silence.
        Link("gone.c", "root/dangling.c");
        Link("gone.txt", "root/dangling.txt");
    }
};

// Byte order of the names, upper case first; a folder's files come at its
// name's place, before the "sub.c" that a sort of whole paths would put first.
// The standard rules, the default, count C++ by all its extensions, and
// the languages of their table.
const std::vector<std::string> kCountableInOrder = {
    ".hidden/h.h", "MAIN.C", "Page.HTML", "Q.Java", "a.c", "a.hpp", "b.cc", "emb.pc",
    "ln.c", "script.js", "sub/b.c", "sub/deep/d.htm", "sub.c", "util.Cpp", "z.c",
};

// The place of "sub.c" is what tells the two orders apart. As names, "sub" is a prefix of "sub.c"
// and sorts first, so sub/b.c precedes it; as whole paths "sub.c" would win, since '.' is 0x2E and
// '/' is 0x2F.
TEST_P(FolderSearch, ListsExactlyTheCountableFilesInByteOrderDepthFirst)
{
    const ListingCase& c = GetParam();
    std::vector<std::string> arguments;
    if (c.byName) arguments.push_back("--name");
    if (c.listing == Listing::Csv) arguments.insert(arguments.end(), {"--format", "csv"});
    arguments.push_back(At(c.rootWithSlash ? "root/" : "root"));

    const RunResult run = Run(arguments);

    std::vector<std::string> expected;
    for (const std::string& relative : kCountableInOrder) {
        // The path is built with a single slash after root even when the argument was "root/", so
        // a doubled slash in the output fails the FolderWithSlash case.
        expected.push_back(c.byName ? BaseName(relative) : At("root/" + relative));
    }
    // The link that leads nowhere is named, as an unreadable folder is.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The whole of stderr is compared, so this also checks that dangling.txt, the two folder links
    // and the files that are not countable cause no message.
    EXPECT_EQ(run.err, "ruvo-count: " + At("root/dangling.c") + ": たどれないシンボリックリンクを飛ばしました: " +
                           ErrorReason(ENOENT) + "\n");
    EXPECT_EQ(c.listing == Listing::Csv ? CsvNames(run.out) : TableNames(run.out), expected) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Listings, FolderSearch,
                         ::testing::Values(ListingCase{"Table", Listing::Table, false, false},
                                           ListingCase{"Csv", Listing::Csv, false, false},
                                           ListingCase{"FolderWithSlash", Listing::Csv, false, true},
                                           ListingCase{"TableByName", Listing::Table, true, false},
                                           ListingCase{"CsvByName", Listing::Csv, true, false}),
                         test::ByLabel());

// ---------------------------------------------------------------------------
// Exit status and complaints of runs that get as far as counting.

struct RunCase {
    // One command line and its outcome. The listed rows must match exactly and in order, while a
    // complaint only has to contain the path of the file.
    const char* label;
    std::vector<std::string> inputs;      // relative to the fixture
    int exitCode;
    std::vector<std::string> listed;      // rows of the report, in order
    // Left empty, it demands that stderr is empty too, not merely that no file is named.
    std::vector<std::string> complaints;  // files stderr must name
};

class CountingRun : public RuvoCountTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override
    {
        Write("good.c", "int a;\n");
        Write("z.c", "/* z */\n");
        Write("sub/b.c", "int b;\n");
        // The first line is blank on purpose: the file must be rejected for its second line, so
        // looking at the first line alone would not do.
        Write("notes.txt", "\n  buy milk\n");
        // Nothing but spaces, tabs and line ends, in a file whose extension is not counted; this
        // is the input of BlankTextFileCounted.
        Write("blank.txt", " \n\t\n\n");
        Write("data.csv", "a,b\n1,2\n");
    }
};

TEST_P(CountingRun, ExitsWithItsStatusAndStillReportsTheRest)
{
    const RunCase& c = GetParam();
    std::vector<std::string> arguments = {"--format", "csv"};
    for (const std::string& input : c.inputs) arguments.push_back(At(input));

    const RunResult run = Run(arguments);

    std::vector<std::string> listed;
    for (const std::string& relative : c.listed) listed.push_back(At(relative));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(CsvNames(run.out), listed);
    for (const std::string& relative : c.complaints) EXPECT_NE(run.err.find(At(relative)), std::string::npos) << run.err;
    if (c.complaints.empty()) {
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CountingRun,
    ::testing::Values(
        RunCase{"CountableFiles", {"good.c", "z.c"}, 0, {"good.c", "z.c"}, {}},
        // Files named directly keep the order they were given in.
        RunCase{"ArgumentOrderKept", {"z.c", "sub", "good.c"}, 0, {"z.c", "sub/b.c", "good.c"}, {}},
        // Only a non-blank line rejects a file of no counted family.
        RunCase{"BlankTextFileCounted", {"blank.txt"}, 0, {"blank.txt"}, {}},
        RunCase{"TextFileRejected", {"good.c", "notes.txt", "z.c"}, 1, {"good.c", "z.c"}, {"notes.txt"}},
        RunCase{"DataFileRejected", {"data.csv"}, 1, {}, {"data.csv"}},
        RunCase{"MissingFile", {"missing.c", "good.c"}, 1, {"good.c"}, {"missing.c"}},
        RunCase{"MissingAndRejected", {"notes.txt", "gone/x.c", "sub"}, 1, {"sub/b.c"}, {"notes.txt", "gone/x.c"}}),
    test::ByLabel());

TEST_F(RuvoCountTest, UnreadableFolderIsNamedAndTheSearchGoesOn)
{
    Write("root/a.c", "int a;\n");
    Write("root/locked/b.c", "int b;\n");
    Write("root/z.c", "int z;\n");
    ASSERT_EQ(chmod(At("root/locked").c_str(), 0), 0);
    // The run goes on as another user, who has to pass through the temporary folder to reach root/
    // at all. Without this the search would fail at the top and not at root/locked.
    ASSERT_EQ(chmod(At("").c_str(), 0755), 0);
    // Mode 0 does not keep root out of a folder, so when the tests run as root the locked folder
    // would be read unless the count ran as someone else.
    RunSetup asOther;
    asOther.asOtherUser = true;

    const RunResult run = Run({"--format", "csv", At("root")}, asOther);
    // Access is given back before the checks, so the folder can be opened again by whatever runs
    // later, however the checks turn out.
    chmod(At("root/locked").c_str(), 0700);

    EXPECT_NE(run.err.find(At("root/locked")), std::string::npos) << run.err;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(CsvNames(run.out), (std::vector<std::string>{At("root/a.c"), At("root/z.c")}));
}

// ---------------------------------------------------------------------------
// Command lines that are refused before anything is counted.

struct UsageCase {
    const char* label;
    // The fixture's folder is not known when the cases are built, so its paths are written with a
    // marker that the test replaces.
    std::vector<std::string> arguments;  // "@x" stands for the fixture's x
};

class UsageError : public RuvoCountTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageError, ExitsWithTwoAndWritesNothing)
{
    Write("root/a.c", "int a;\n");
    std::vector<std::string> arguments;
    std::vector<std::string> mentionedFiles;
    for (const std::string& argument : GetParam().arguments) {
        // rfind with position 0 can match only at the start, so this asks whether the argument
        // begins with '@'. "@r.doc" becomes At("r.doc"), while "--format" is passed on unchanged.
        arguments.push_back(argument.rfind('@', 0) == 0 ? At(argument.substr(1)) : argument);
        // These are the files the command line would have written. "@root" is left out because the
        // test itself creates that folder, and the check below requires that none of these paths
        // exist.
        if (argument.rfind('@', 0) == 0 && argument != "@root") mentionedFiles.push_back(arguments.back());
    }

    const RunResult run = Run(arguments);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("使い方"), std::string::npos) << run.err;
    // Not even an empty output file may be left: the command line has to be refused before the
    // report is opened.
    for (const std::string& path : mentionedFiles) EXPECT_NE(access(path.c_str(), F_OK), 0) << path;
}

// "@root" exists and holds a countable file, so in the cases that name it the refusal can come
// only from the rest of the command line. In OutputNameMissing it stands before -o, which leaves
// -o last and without a value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    ::testing::Values(UsageCase{"NoPaths", {}},
                      UsageCase{"OnlyAnOption", {"--name"}},
                      UsageCase{"UnknownOption", {"--bogus", "@root"}},
                      UsageCase{"NoThreads", {"-j", "0", "@root"}},
                      UsageCase{"ThreadsNotANumber", {"--jobs", "many", "@root"}},
                      UsageCase{"UnknownShortOption", {"-x", "@root"}},
                      // In any case, an extension of no report is refused.
                      UsageCase{"UpperCaseXlsx", {"-o", "@r.XLSX", "@root"}},
                      UsageCase{"WordDocument", {"-o", "@r.doc", "@root"}},
                      UsageCase{"NoExtension", {"-o", "@report", "@root"}},
                      UsageCase{"OutputNameMissing", {"@root", "-o"}},
                      UsageCase{"UnknownFormat", {"--format", "bogus", "@root"}},
                      UsageCase{"UpperCaseFormat", {"--format", "CSV", "@root"}},
                      UsageCase{"FormatAndOutput", {"-o", "@r.csv", "--format", "csv", "@root"}}),
    test::ByLabel());

struct InfoCase {
    const char* label;
    std::vector<std::string> arguments;
    // Only the beginning is compared, so the rest of the help or language list may change freely.
    // The version cases include the line end, which stops a longer version number from matching as
    // a prefix.
    const char* expectedStart;
};

class InformationRequest : public RuvoCountTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InformationRequest, PrintsItAndExitsWithZero)
{
    const RunResult run = Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind(GetParam().expectedStart, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, InformationRequest,
    ::testing::Values(InfoCase{"Help", {"--help"}, "使い方: ruvo-count"},
                      InfoCase{"ShortHelp", {"-h"}, "使い方: ruvo-count"},
                      // Asking for help is no usage error, even with paths given.
                      InfoCase{"HelpWithPaths", {"--name", "no-such-folder", "--help"}, "使い方: ruvo-count"},
                      InfoCase{"Version", {"--version"}, "ruvo-count " RUVO_EXPECTED_VERSION "\n"},
                      InfoCase{"ShortVersion", {"-V"}, "ruvo-count " RUVO_EXPECTED_VERSION "\n"},
                      InfoCase{"Languages", {"--languages"}, "言語"}),
    test::ByLabel());

// ---------------------------------------------------------------------------
// Reports, against rows whose counts were worked out by hand.

class KnownCounts : public RuvoCountTest {
protected:
    void SetUp() override
    {
        // With CR LF line ends the third line holds only a CR and must count as blank: one source,
        // one comment, one blank, three in total.
        Write("known/crlf.c", "a;\r\n// b\r\n\r\n");
        // The first line has code and a comment and counts as both, so source 1, comment 2 and
        // blank 1 add up to 4 while the total is 3.
        Write("known/one.c", "int a; // x\n\n/* c */\n");
        Write("known/page.html", "<p>hi</p>\n<!-- note -->\n<script>x = 1; /* y */</script>\n");
        // Its name is CP932 in the saved reports and stays UTF-8 in the table.
        Write("known/表示.c", "/* 表示 */\nputs(\"表\");\n\n\n");
    }

    // The folder search's order: the UTF-8 name's high bytes sort last.
    std::vector<ResultRow> ExpectedRows() const
    {
        struct Counts {
            const char* name;
            const char* source;
            const char* comment;
            const char* blank;
            const char* total;
            const char* ratio;
        };
        // Worked out by hand from the files in SetUp. The ratio is comment lines over total lines
        // with the fraction cut off, not rounded: 2 of 3 is 66, and 1 of 3 is 33.
        const Counts counts[] = {
            {"crlf.c", "1", "1", "1", "3", "33"},
            {"one.c", "1", "2", "1", "3", "66"},
            {"page.html", "2", "2", "0", "3", "66"},
            {"表示.c", "1", "1", "2", "4", "25"},
        };
        std::vector<ResultRow> rows;
        for (const Counts& c : counts) {
            ResultRow& row = rows.emplace_back();
            row.resultName = At(std::string("known/") + c.name);
            row.sourceLines = std::stoll(c.source);
            row.commentLines = std::stoll(c.comment);
            row.blankLines = std::stoll(c.blank);
            row.totalLines = std::stoll(c.total);
            // The ratio is not set in the row but derived from the counts when the cells are made.
            // Checking the sixth cell against the table above keeps the hand-worked ratios tied to
            // the rows that the reports are built from.
            EXPECT_EQ(ResultCellsOf(row)[5], std::string(c.ratio) + "%");
        }
        return rows;
    }

    // Builds the expected bytes in this process, from the hand-made rows and with the report
    // writer itself, then reads them back. A comparison with it therefore tests the counts, names
    // and order the binary arrived at; the literal bytes of a CSV report are checked by
    // CsvReportStartsWithTheCp932Header. The file goes beside known/, not into it, so it is never
    // among the counted files.
    std::string ExpectedReport(ReportKind kind, const std::string& extension) const
    {
        ReportTexts texts;
        for (const ResultRow& row : ExpectedRows()) AppendReportRow(texts, row);
        const std::string path = At("expected" + extension);
        FileError error;
        EXPECT_TRUE(WriteReport(texts, path, kind, error)) << JapaneseReason(error);
        return ReadWholeFile(path);
    }
};

// The same kind of report is asked for in two ways: by the file extension after -o, and by the
// name after --format. Both tests compare with ExpectedReport, so the saved file and stdout have
// to agree as well.
struct ReportCase {
    const char* label;
    const char* extension;
    const char* format;
    ReportKind kind;
};

class SavedReport : public KnownCounts, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(SavedReport, FileHoldsTheReportOfTheCountedRows)
{
    const ReportCase& c = GetParam();
    const std::string reportPath = At(std::string("report") + c.extension);
    // A file already at the path makes the run replace something. The comparison is of the whole
    // content, so any byte of the old text that remained would fail it.
    Write(std::string("report") + c.extension, "an older, longer report that must not survive\n");

    const RunResult run = Run({"-o", reportPath, At("known")});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadWholeFile(reportPath), ExpectedReport(c.kind, c.extension));
}

TEST_P(SavedReport, FormatOnStdoutGivesTheSameBytes)
{
    const ReportCase& c = GetParam();
    const RunResult run = Run({"--format", c.format, At("known")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ExpectedReport(c.kind, c.extension));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedReport,
                         ::testing::Values(ReportCase{"Csv", ".csv", "csv", ReportKind::Comma},
                                           ReportCase{"Xls", ".xls", "xls", ReportKind::Tab},
                                           ReportCase{"Txt", ".txt", "txt", ReportKind::Text}),
                         test::ByLabel());

TEST_F(KnownCounts, CsvReportStartsWithTheCp932Header)
{
    // "ファイル名,ソース行,コメント行,空白行,全体行,コメントの割合" CR LF, in CP932.
    const std::string header =
        "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC,"
        "\x83\x5C\x81\x5B\x83\x58\x8D\x73,"
        "\x83\x52\x83\x81\x83\x93\x83\x67\x8D\x73,"
        "\x8B\xF3\x94\x92\x8D\x73,"
        "\x91\x53\x91\xCC\x8D\x73,"
        "\x83\x52\x83\x81\x83\x93\x83\x67\x82\xCC\x8A\x84\x8D\x87\r\n";
    const std::string reportPath = At("r.csv");

    const RunResult run = Run({"-o", reportPath, At("known/one.c")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string report = ReadWholeFile(reportPath);
    EXPECT_EQ(report.substr(0, header.size()), header);
    // 0x8D 0x73 is 行 in CP932. A hex escape in a literal runs on for as long as hex digits follow,
    // and here a comma ends it each time; a digit or a letter from a to f right after 0x73 would
    // be taken into the escape.
    EXPECT_EQ(report.substr(header.size()), At("known/one.c") + ",1\x8D\x73,2\x8D\x73,1\x8D\x73,3\x8D\x73,66%\r\n");
}

TEST_F(KnownCounts, ReportThatCannotBeSavedExitsWithOne)
{
    // The extension is an accepted one, so the command line passes and the failure comes from
    // saving. That is why the status is 1 here and not the 2 of a usage error.
    const std::string reportPath = At("no-such-folder/r.csv");
    const RunResult run = Run({"-o", reportPath, At("known")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(reportPath), std::string::npos) << run.err;
}

struct FullOutputCase {
    const char* label;
    std::vector<std::string> arguments;  // the counted folder follows
};

class FullStdout : public KnownCounts, public ::testing::WithParamInterface<FullOutputCase> {};

TEST_P(FullStdout, OutputThatCannotBeWrittenIsNamedAndExitsWithOne)
{
    // /dev/full can be opened like any file, but writes to it fail with ENOSPC. The output is
    // small enough to wait in a buffer, so an error reported only at the final flush has to be
    // noticed too.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.push_back(At("known"));

    RunSetup toFullDisk;
    toFullDisk.stdoutTarget = "/dev/full";
    const RunResult run = Run(arguments, toFullDisk);

    EXPECT_EQ(run.exitCode, 1);
    // Comparing all of stderr means the failure is told once, and that nothing else is reported
    // along with it.
    EXPECT_EQ(run.err, "ruvo-count: 標準出力: 書き込めませんでした: " + ErrorReason(ENOSPC) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, FullStdout,
                         ::testing::Values(FullOutputCase{"Table", {}}, FullOutputCase{"Csv", {"--format", "csv"}},
                                           FullOutputCase{"Xls", {"--format", "xls"}},
                                           FullOutputCase{"Txt", {"--format", "txt"}},
                                           FullOutputCase{"Help", {"--help"}},
                                           FullOutputCase{"Version", {"--version"}}),
                         test::ByLabel());

// ---------------------------------------------------------------------------
// The terminal table.

// Columns a line of the table takes up to its name column; every non-ASCII
// character the table itself writes is a wide one.
std::size_t ColumnsBeforeNames(const std::string& line)
{
    // The heading line ends its counted part after this title and has no '%'; other lines end
    // theirs at the first '%', which closes the ratio column. What follows is the name, whose
    // width may vary.
    const std::string_view heading = "コメントの割合";
    const auto headingAt = line.find(heading);
    const std::size_t end = headingAt != std::string::npos ? headingAt + heading.size() : line.find('%') + 1;
    std::size_t columns = 0;
    for (std::size_t i = 0; i < end && i < line.size(); ++i) {
        // char may be signed, and bytes from 0x80 up would then compare as negative numbers.
        const auto b = static_cast<unsigned char>(line[i]);
        // Counts by UTF-8 lead bytes: ASCII takes one column, a byte from 0xC0 up starts a wide
        // character and takes two, and the continuation bytes 0x80 to 0xBF add nothing. "5行" is 35
        // E8 A1 8C, so 1 + 2 + 0 + 0 = 3 columns.
        columns += b < 0x80 ? 1 : b >= 0xC0 ? 2 : 0;
    }
    return columns;
}

struct TotalsCase {
    const char* label;
    const char* folder;
    // "合計 (4 ファイル)" has a blank inside its brackets, which is why it appears here as three words.
    std::vector<std::string> totalsLine;  // the last line, cut at its blanks
};

class TerminalTable : public KnownCounts, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(TerminalTable, EndsWithARuleAndTheTotalsAndKeepsTheColumnsAligned)
{
    // The folder for the Empty case is made directly, since writing a file to create it would
    // leave it not empty.
    ASSERT_EQ(mkdir(At("empty").c_str(), 0700), 0);
    const RunResult run = Run({At(GetParam().folder)});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = SplitLines(run.out, "\n");
    // Heading, rule and totals are there even when no file was counted. The lines are indexed from
    // the end below, so this has to stop the test if there are fewer.
    ASSERT_GE(lines.size(), 3u) << run.out;
    std::vector<std::string> totals;
    for (const std::string& word : SplitLines(lines.back(), " ")) {
        // The columns are padded with blanks, and cutting at single blanks yields an empty word
        // for each extra one.
        if (!word.empty()) totals.push_back(word);
    }
    EXPECT_EQ(totals, GetParam().totalsLine);
    const std::string& rule = lines[lines.size() - 2];
    EXPECT_EQ(rule.find_first_not_of('-'), std::string::npos) << rule;
    // The rule has neither the heading nor a '%', so it has no column to measure. What is left is
    // the heading, the rows and the totals, each held against the heading, which is lines[0].
    lines.erase(lines.end() - 2);
    for (const std::string& line : lines) EXPECT_EQ(ColumnsBeforeNames(line), ColumnsBeforeNames(lines[0])) << line;
}

// The Known totals are the sums of the four hand-counted rows: source 1+1+2+1 = 5, comment 1+2+2+1
// = 6, blank 1+1+0+2 = 4 and total 3+3+3+4 = 13. The ratio is taken from the sums, 6 of 13, which
// is 46, and not from the four ratios. With no files the total is 0 and the ratio must still read
// 0%.
INSTANTIATE_TEST_SUITE_P(
    Folders, TerminalTable,
    ::testing::Values(TotalsCase{"Known", "known", {"5行", "6行", "4行", "13行", "46%", "合計", "(4", "ファイル)"}},
                      TotalsCase{"Empty", "empty", {"0行", "0行", "0行", "0行", "0%", "合計", "(0", "ファイル)"}}),
    test::ByLabel());

TEST_F(KnownCounts, TableShowsNamesInUtf8)
{
    const RunResult run = Run({"--name", At("known")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(TableNames(run.out), (std::vector<std::string>{"crlf.c", "one.c", "page.html", "表示.c"}));
}

// A name that would retitle the terminal is shown escaped wherever the
// terminal sees it, and kept byte for byte in the reports.
TEST_F(RuvoCountTest, ControlBytesInNamesReachNoTerminal)
{
    // The two names take different ways to the terminal: this one is printed as a row of the
    // table, while the other is a file that is not counted and appears in a complaint on stderr.
    const std::string counted = "esc\x1b]0;pwned\x07.c";
    const std::string rejected = "note\x1b[2J\t.txt";
    Write("names/" + counted, "int a;\n");
    Write(rejected, "not counted\n");

    // Only this run is given the rejected file, so it ends with 1 while the CSV run ends with 0.
    const RunResult table = Run({"--name", At("names"), At(rejected)});
    const RunResult csv = Run({"--format", "csv", "--name", At("names")});

    EXPECT_EQ(table.exitCode, 1);
    EXPECT_EQ(TableNames(table.out), std::vector<std::string>{"esc\\033]0;pwned\\007.c"}) << table.out;
    // Control bytes are shown as a backslash and three octal digits: ESC 0x1B becomes \033 and the
    // tab 0x09 becomes \011. The bracket and the letters after ESC are ordinary characters and
    // stay as they are.
    EXPECT_NE(table.err.find("ruvo-count: " + temp_.Path() + "/note\\033[2J\\011.txt: "), std::string::npos)
        << table.err;
    EXPECT_EQ(table.err.find('\x1b'), std::string::npos) << table.err;
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(CsvNames(csv.out), std::vector<std::string>{counted});
}

// ---------------------------------------------------------------------------
// The sample tree shipped in examples/.

TEST(ExamplesTree, EveryCountableSampleIsListed)
{
    TempFolder scratch;
    const std::string dir = RUVO_EXAMPLES_DIR;
    const RunResult run = RunCount({dir}, scratch.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Also fixes the order across the sample folders, and a countable file added to the examples
    // must be added here.
    EXPECT_EQ(TableNames(run.out),
              (std::vector<std::string>{dir + "/c/greeting.h", dir + "/c/hello.c", dir + "/java/Greeter.java",
                                        dir + "/sjis/legacy.c", dir + "/utf8/unicode.cpp",
                                        dir + "/web/index.html"}));
}

TEST(ExamplesTree, SamplesCountAsWrittenByHand)
{
    // name, source, comment, blank, total, ratio
    const std::vector<std::vector<std::string>> expected = {
        {"c/greeting.h", "7", "3", "2", "10", "30"},
        {"c/hello.c", "9", "6", "3", "17", "35"},
        {"java/Greeter.java", "14", "5", "4", "22", "22"},
        // s = "表"; ends in byte 0x5C before the quote; the comment after it
        // is lost if that byte is taken for a backslash.
        {"sjis/legacy.c", "8", "5", "2", "13", "38"},
        // The line of one full-width space is blank.
        {"utf8/unicode.cpp", "13", "6", "5", "22", "27"},
        {"web/index.html", "13", "8", "0", "20", "40"},
    };
    TempFolder scratch;
    const std::string dir = RUVO_EXAMPLES_DIR;
    const RunResult run = RunCount({"--format", "csv", dir}, scratch.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = CsvRows(run.out);
    // Stops the test before rows and expected are indexed side by side; the check of six cells
    // below does the same for the columns.
    ASSERT_EQ(rows.size(), expected.size()) << run.out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r][0]);
        ASSERT_EQ(rows[r].size(), 6u);
        EXPECT_EQ(rows[r][0], dir + "/" + expected[r][0]);
        for (std::size_t column = 1; column < 6; ++column) {
            // Only the leading number is compared, so the units after the counts play no part
            // here. Source, comment and blank may add up to more than the total, as in c/hello.c:
            // 9 + 6 + 3 = 18 for 17 lines, one of them both code and comment.
            EXPECT_EQ(CountIn(rows[r][column]), std::atoi(expected[r][column].c_str())) << "column " << column;
        }
    }
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// Counting with several threads changes nothing a user sees.
TEST_F(RuvoCountTest, ThreadsChangeNoByteOfAnyOutput)
{
    // The fixed seed gives the same tree in each run, as the standard defines the numbers this
    // generator yields, so a difference between outputs can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (int line = 0; line < 1 + i % 40; ++line) {
            text += line % 3 == 0 ? "/* c */\n" : line % 5 == 0 ? "\n" : "x = " + std::to_string(random()) + "; // y\n";
        }
        Write("tree/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + (i % 11 == 0 ? ".html" : ".c"), text);
    }
    // Named on each command line below, this file is refused, which puts a message on stderr.
    // Without it the comparison of stderr would hold two empty strings against each other, and the
    // status would not be 1.
    Write("tree/notes.txt", "not counted\n");
    for (const std::string& root : {At("tree"), std::string(RUVO_EXAMPLES_DIR)}) {
        // The first element spells out its type because the element type of the list is deduced
        // from it; the bare braces after it have no type of their own.
        for (const std::vector<std::string>& format :
             {std::vector<std::string>{}, {"--format", "csv"}, {"--format", "xls"}, {"--format", "txt"}, {"--name"}}) {
            SCOPED_TRACE(root + (format.empty() ? "" : " " + format.back()));
            std::vector<std::string> single = format, many = format;
            single.insert(single.end(), {"-j", "1", root, At("tree/notes.txt")});
            // The thread count is attached to the option here and given as a separate argument
            // above, so both spellings have to be accepted.
            many.insert(many.end(), {"-j4", root, At("tree/notes.txt")});
            const RunResult one = Run(single);
            const RunResult four = Run(many);
            EXPECT_EQ(one.exitCode, 1);
            EXPECT_EQ(four.exitCode, one.exitCode);
            EXPECT_EQ(four.out, one.out);
            EXPECT_EQ(four.err, one.err);
            // Two runs that print nothing would agree on every comparison above, so this makes
            // sure there was output to compare.
            EXPECT_FALSE(one.out.empty());
        }
    }
}

}  // namespace
}  // namespace ruvo
