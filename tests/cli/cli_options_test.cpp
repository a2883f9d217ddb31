/*
 * Checks how the arguments of ruvo-count become options, or the message that refuses them. Parse
 * adds the program name and calls the real parser with the English texts; it gives back either
 * options or an empty result with the problem filled in. Most tests walk a table of cases, so a
 * new spelling or rule usually needs just one more row. Messages are compared in full, so a
 * changed wording has to be changed here as well. The usage text, the choice of language and the
 * limit on jobs are checked through functions of their own.
 */
#include "cli/cli_options.h"

#include "engine/worker_threads.h"
#include "search/run_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

// The line end is part of the text searched for, so the list must close its line, with these
// extensions in this order and nothing after them. Both languages are checked because each has its
// own wording.
TEST(CliUsage, NamesTheCountedExtensionsOnTheLineThatSaysWhatIsCounted)
{
    EXPECT_NE(UsageText(kJapaneseTexts).find("の割合を数えます。対象: .c .pc .cpp .java .h .html .htm\n"),
              std::string::npos);
    EXPECT_NE(UsageText(kEnglishTexts).find("Counted: .c .pc .cpp .java .h .html .htm\n"), std::string::npos);
}

TEST(CliTexts, LanguageIsTheFirstLocaleVariableThatIsSet)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool japanese;
    };
    // LC_ALL comes before LC_MESSAGES and that before LANG, and the first one set decides alone:
    // with LC_ALL as "C", a Japanese LANG is not looked at. Only the beginning of the value
    // matters, so "ja", "ja_JP.eucJP" and even "jam" give Japanese texts. With nothing set the
    // texts are English.
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {"C", nullptr, "ja_JP.UTF-8", false},
        {"", "ja", "C", true},  // empty counts as unset, as setlocale takes it
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", false},
        {"ja_JP.eucJP", "C", "C", true},
        {nullptr, nullptr, "jam", true},
        {nullptr, nullptr, "de_DE", false},
    };
    for (const Case& c : cases) {
        // A null pointer must not be written to a stream, so an unset variable is shown as a dash.
        EXPECT_EQ(TextsForLocale(c.lcAll, c.lcMessages, c.lang).japanese, c.japanese)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// Takes the list by value because it puts the program name in front, where the parser expects it:
// {"src"} becomes two arguments. The result is empty when the arguments are refused, and problem
// then says why.
std::optional<CliOptions> Parse(std::vector<const char*> arguments, std::string& problem)
{
    arguments.insert(arguments.begin(), "ruvo-count");
    return ParseCliOptions(static_cast<int>(arguments.size()), arguments.data(), kEnglishTexts, problem);
}

// Each spelling getopt_long allows comes to the same options.
TEST(CliOptions, LongValuesAbbreviationsAndBundlesAreTaken)
{
    struct Case {
        std::vector<const char*> arguments;
    };
    // The rows use a value after "=", a value as the next argument, names cut short as long as
    // they fit one option ("--jo" for --jobs), and options placed after the path.
    const std::vector<Case> cases = {
        {{"--format=csv", "--jobs=4", "--encoding=utf-8", "--lf", "--name", "src"}},
        {{"--format", "csv", "--jobs", "4", "--encoding", "utf-8", "--lf", "--name", "src"}},
        {{"--form", "csv", "--jo=4", "--enc", "utf-8", "--lf", "--na", "src"}},
        {{"-j4", "src", "--format", "csv", "--encoding=utf-8", "--lf", "--name"}},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto options = Parse(c.arguments, problem);
        // Ends the test at a refusal, since the checks below read through the optional.
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->output, OutputKind::Comma);
        EXPECT_EQ(options->jobs, 4u);
        EXPECT_EQ(options->encoding, ReportEncoding::Utf8);
        EXPECT_TRUE(options->lfLineEnds);
        EXPECT_TRUE(options->byName);
        EXPECT_EQ(options->paths, std::vector<std::string>{"src"});
    }
}

TEST(CliOptions, BundledShortOptionsAndTheEndOfOptions)
{
    std::string problem;
    // "-0j2" is -0 followed by -j with the value 2. The single "-" is the value of --files-from.
    // After "--" nothing is an option any more, so "-o" and "--name" are kept as paths, and byName
    // stays false.
    const auto options = Parse({"-0j2", "--files-from", "-", "--", "-o", "--name"}, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_TRUE(options->nulSeparated);
    EXPECT_EQ(options->jobs, 2u);
    EXPECT_EQ(options->pathLists, std::vector<std::string>{"-"});
    EXPECT_EQ(options->paths, (std::vector<std::string>{"-o", "--name"}));
    EXPECT_FALSE(options->byName);
}

TEST(CliOptions, ProblemsNameTheOption)
{
    // The field problem holds the whole message, not just a part of it.
    struct Case {
        std::vector<const char*> arguments;
        const char* problem;
    };
    // Some rows depend on how options act together. "--ex" fits four options and is refused with
    // their names. "c,,c++" has an empty name between its commas, hence the two spaces in the
    // message. "--totals" with r.csv picks the plain csv, whose line ends are fixed, so --lf is
    // refused. In the last row --count-as is allowed with --explain, so the message is about
    // --type.
    const std::vector<Case> cases = {
        {{"--ex=x", "src"}, "ambiguous option: --ex (--exclude, --exclude-dir, --explain, --exclude-type)"},
        {{"--bogus=1", "src"}, "unknown option: --bogus"},
        {{"-x", "src"}, "unknown option: -x"},
        {{"--name=yes", "src"}, "option --name takes no value"},
        {{"src", "--sort"}, "option --sort needs a value"},
        {{"src", "-o"}, "option -o needs a value"},
        {{"--sort", "size", "src"}, "unknown sort key: size (name, source, comment, blank, total or ratio)"},
        {{"--encoding", "latin1", "--format", "csv", "src"}, "unknown encoding: latin1 (cp932 or utf-8)"},
        {{"--encoding", "utf-8", "src"}, "--encoding and --lf apply to csv, xls and txt reports only"},
        {{"--encoding", "utf-8", "--format", "json", "src"}, "--encoding and --lf apply to csv, xls and txt reports only"},
        {{"--lf", "--format", "csv", "src"}, "--lf goes with --encoding utf-8"},
        {{"--summary", "-o", "r.csv", "src"}, "--summary applies to the table and json only"},
        {{"-0", "src"}, "-0 goes with --files-from"},
        {{"-o", "r.xlsx", "src"}, "cannot save a report of that kind: r.xlsx (.csv, .xls, .txt, .json or .tsv)"},
        {{"-j", "0", "src"}, "-j needs a number of 1 or more: 0"},
        {{"--exclude", "*.c"}, "no path given"},
        {{"--explain", "--sort", "name", "a.c"}, "--sort cannot be used with --explain"},
        {{"--explain", "-o", "r.txt", "a.c"}, "--output cannot be used with --explain"},
        {{"--explain", "--git", "a.c"}, "--git cannot be used with --explain"},
        {{"--explain", "a.c", "b.c"}, "--explain needs one FILE"},
        {{"--exclude-type", "c,,c++", "src"}, "unknown language:  (ruvo-count --languages lists them)"},
        {{"--type", "visualbasic", "src"}, "unknown language: visualbasic (ruvo-count --languages lists them)"},
        {{"--explain"}, "--explain needs one FILE"},
        {{"--plain", "src"}, "--plain applies to csv only (tsv is always plain)"},
        {{"--plain", "--format", "json", "src"}, "--plain applies to csv only (tsv is always plain)"},
        {{"--plain", "-o", "r.xls", "src"}, "--plain applies to csv only (tsv is always plain)"},
        {{"--totals", "--format", "txt", "src"}, "--totals applies to the table, json, csv and tsv only"},
        {{"--format", "tsv", "--encoding", "utf-8", "src"},
         "--encoding and --lf do not apply to the plain csv and tsv (always UTF-8 with LF)"},
        {{"--totals", "-o", "r.csv", "--lf", "src"},
         "--encoding and --lf do not apply to the plain csv and tsv (always UTF-8 with LF)"},
        {{"--summary", "--format", "tsv", "src"}, "--summary applies to the table and json only"},
        {{"--diff", "--totals", "a", "b"}, "--totals cannot be used with --diff"},
        {{"--diff", "--format", "csv", "--plain", "a", "b"}, "--plain cannot be used with --diff"},
        {{"--diff", "-o", "r.tsv", "a", "b"}, "tsv cannot be used with --diff"},
        {{"--explain", "--totals", "a.c"}, "--totals cannot be used with --explain"},
        {{"--exclude-dir", "src/third_party", "src"},
         "--exclude-dir takes a folder name, not a path: src/third_party (--exclude src/third_party leaves out a path "
         "below the folder given)"},
        {{"--exclude-dir=build/", "src"},
         "--exclude-dir takes a folder name, not a path: build/ (--exclude build leaves out a path below the folder "
         "given)"},
        {{"--count-as", "tpl", "src"}, "--count-as needs EXT=LANGUAGE or NAME=LANGUAGE: tpl"},
        {{"--count-as", "=HTML", "src"}, "--count-as needs EXT=LANGUAGE or NAME=LANGUAGE: =HTML"},
        {{"--count-as", "tpl=Klingon", "src"}, "unknown language: Klingon (ruvo-count --languages lists them)"},
        {{"--count-as=tpl=HTML", "--rules", "compatible", "src"},
         "--count-as goes with the standard rules only (the compatible rules count their seven extensions)"},
        {{"--explain", "--count-as", "tpl=HTML", "--type", "c", "a.tpl"}, "--type cannot be used with --explain"},
    };
    for (const Case& c : cases) {
        std::string problem;
        // A refusal gives no options at all, so a caller cannot go on with half of them.
        EXPECT_FALSE(Parse(c.arguments, problem)) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

// Each mapping is kept as written, in order, with --explain too.
TEST(CliOptions, CountAsIsRepeatable)
{
    std::string problem;
    // Only the first "=" of the second mapping belongs to the option; the rest,
    // "Jenkinsfile=Groovy", is its value. The language is not rewritten either: "html" stays in
    // small letters.
    const auto options = Parse({"--count-as", "tpl=html", "--count-as=Jenkinsfile=Groovy", "--explain", "a.tpl"},
                               problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->countAs, (std::vector<std::string>{"tpl=html", "Jenkinsfile=Groovy"}));
}

TEST(CliOptions, OutputFileExtensionPicksTheKind)
{
    struct Case {
        const char* path;
        OutputKind kind;
    };
    // Only the ending of the last part of the path counts: "dir.json/r.txt" is a text report
    // although its folder ends in .json.
    for (const Case& c : std::vector<Case>{{"r.csv", OutputKind::Comma},
                                           {"r.xls", OutputKind::Tab},
                                           {"dir.json/r.txt", OutputKind::Text},
                                           {"out/r.json", OutputKind::Json},
                                           // In any case, as a search takes extensions.
                                           {"r.CSV", OutputKind::Comma},
                                           {"R.Xls", OutputKind::Tab},
                                           {"r.TXT", OutputKind::Text},
                                           {"out/r.JSON", OutputKind::Json}}) {
        std::string problem;
        const auto options = Parse({"--output", c.path, "src"}, problem);
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->output, c.kind) << c.path;
        // The path is kept as typed, capitals included; case is ignored only for choosing the
        // kind.
        EXPECT_EQ(options->outputPath, c.path);
    }
}

// The machine-stable csv is asked for by --plain, or by --totals, whose
// rows the program's reports have no place for; tsv is always it.
TEST(CliOptions, PlainAndTotalsPickTheStableCsvAndTsv)
{
    struct Case {
        std::vector<const char*> arguments;
        OutputKind kind;
        bool totals;
    };
    // For csv, --plain and --totals lead to the same kind and differ only in the totals flag.
    // Without a csv or tsv report, --totals leaves the kind alone: the table stays a table and
    // json stays json.
    const std::vector<Case> cases = {
        {{"--format", "csv", "--plain"}, OutputKind::PlainComma, false},
        {{"-o", "r.CSV", "--plain"}, OutputKind::PlainComma, false},
        {{"--format", "csv", "--totals"}, OutputKind::PlainComma, true},
        {{"--format", "tsv"}, OutputKind::PlainTab, false},
        {{"-o", "out/r.tsv", "--totals"}, OutputKind::PlainTab, true},
        {{"--format", "csv"}, OutputKind::Comma, false},
        {{"--totals"}, OutputKind::Table, true},
        {{"--totals", "--format=json"}, OutputKind::Json, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        // A path is added to each row because arguments without one are refused.
        arguments.push_back("src");
        std::string problem;
        const auto options = Parse(arguments, problem);
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->output, c.kind) << c.arguments.front() << " " << c.arguments.back();
        EXPECT_EQ(options->totals, c.totals);
    }
}

TEST(CliOptions, NoVcsLeavesOutTheFoldersOfEachVersionControlSystem)
{
    std::string problem;
    const auto options = Parse({"--exclude-dir", "build", "--no-vcs", "--exclude", "*.h", "--exclude", "gen/*", "src"},
                               problem);
    ASSERT_TRUE(options) << problem;
    // The four folders are added where --no-vcs stands and do not replace earlier ones, so "build"
    // stays in front. The patterns for --exclude go into a list of their own, in the order given.
    EXPECT_EQ(options->excludeFolders, (std::vector<std::string>{"build", ".git", ".svn", ".hg", "CVS"}));
    EXPECT_EQ(options->excludeGlobs, (std::vector<std::string>{"*.h", "gen/*"}));
}

// -j 9999 once took seconds and a gigabyte in thread stacks and buffers.
TEST(CliOptions, JobsAreCappedAtFourPerCore)
{
    // Read from the machine the test runs on, so the expected numbers fit any computer.
    const unsigned cores = OnlineCores();
    struct Case {
        std::vector<const char*> arguments;
        unsigned jobs;
    };
    // Without -j there is one job for each core, and a small number is taken as it is. On 8 cores,
    // 9999 comes down to 32.
    const std::vector<Case> cases = {
        {{"src"}, cores},
        {{"-j", "1", "src"}, 1},
        {{"-j", "9999", "src"}, 4 * cores},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto options = Parse(c.arguments, problem);
        ASSERT_TRUE(options) << problem;
        // The limit is applied by JobsOf to the parsed number, so the number must go through it
        // before threads are started.
        EXPECT_EQ(JobsOf(options->jobs), c.jobs) << c.arguments.front();
    }
}

}  // namespace
}  // namespace ruvo
