// Runs ruvo-count with the options a script uses (excludes, git, path
// lists, sorting, totals by extension, JSON, report encodings, the user's
// language) on small trees made for each test.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932_codec.h"
#include "platform/file_error.h"
#include "tests/cli/run_count.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

using test::CsvNames;
using test::RunResult;
using test::InLocale;
using test::RunSetup;
using test::SplitLines;
using test::TableNames;
using test::TempFolder;

// The parameterized suites below name this as their generator, once per case type. GoogleTest
// needs each name it gives to be unique within its suite and made of letters, digits and
// underscores, so a new case needs a label that is a single word not used in the same list.
template <class Case>
std::string LabelOf(const ::testing::TestParamInfo<Case>& info)
{
    return test::ByLabel()(info);
}

class OptionsTest : public ::testing::Test {
protected:
    // Joins by plain text and normalizes nothing. The expected paths are compared byte for byte
    // with what the program prints, so `relative` must be spelled as the program would build it:
    // no leading or doubled slash.
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    RunResult Run(const std::vector<std::string>& arguments, const RunSetup& setup = {}) const
    {
        return test::RunCount(arguments, temp_.Path(), setup);
    }
    // `relative` of each expected file, under `folder`.
    std::vector<std::string> Under(const std::string& folder, const std::vector<std::string>& relative) const
    {
        // The order of `relative` is kept, because the results are compared as whole vectors: a
        // file in the wrong place fails a test just as a missing one does.
        std::vector<std::string> paths;
        for (const std::string& r : relative) paths.push_back(At(folder + "/" + r));
        return paths;
    }

    // GoogleTest makes a new fixture object for each test, so each test gets a folder of its own
    // and can reuse names such as a.c without meeting another test's files.
    TempFolder temp_;
};

// ---------------------------------------------------------------------------
// The rules a count goes by: what is searched for, how lines count, and what
// the JSON says.

class Rules : public OptionsTest {
protected:
    void SetUp() override
    {
        // An apostrophe in a comment hides its end from the compatible rules.
        Write("src/a.c", "int a;\n/* don't */\nint b;\nint c;\n");
        Write("src/b.cc", "int x; // c++\n");
        Write("src/notes.txt", "text\n");
    }

    // Runs a search of src/ with the options of one rule set and gives back the parsed report. The
    // options go first and the folder last, so an empty `rules` shows what the program does by
    // default.
    nlohmann::json Json(const std::vector<std::string>& rules) const
    {
        std::vector<std::string> arguments = rules;
        arguments.insert(arguments.end(), {"--format", "json", At("src")});
        const RunResult run = Run(arguments, InLocale("C"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // parse throws on text that is not JSON, and GoogleTest reports the exception as a
        // failure; the exit code checked above then helps to tell why.
        return nlohmann::json::parse(run.out);
    }
};

TEST_F(Rules, EachRuleSetFindsAndCountsItsOwnWayAndTheJsonSaysWhich)
{
    struct Case {
        const char* label;
        std::vector<std::string> options;
        const char* rules;
        std::vector<std::string> paths;
        int source;   // of a.c
        int comment;  // of a.c
    };
    // The default and the standard case expect the same values, which pins the standard rules as
    // the default. `--rules=standard` also covers the spelling with an equals sign.
    const std::vector<Case> cases = {
        {"Default", {}, "standard", {At("src/a.c"), At("src/b.cc")}, 3, 1},
        {"Compatible", {"--rules", "compatible"}, "compatible", {At("src/a.c")}, 1, 3},
        {"Standard", {"--rules=standard"}, "standard", {At("src/a.c"), At("src/b.cc")}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const nlohmann::json report = Json(c.options);
        EXPECT_EQ(report["rules"], c.rules);
        std::vector<std::string> paths;
        // The files are gathered before any is looked at, so that a wrong search shows as a
        // difference of whole lists.
        for (const auto& file : report["files"]) paths.push_back(file["path"]);
        EXPECT_EQ(paths, c.paths);
        // Indexing a const json array past its end is undefined, so an empty report has to stop
        // the test here, before element 0 is read. Element 0 is a.c in each case, as it comes
        // before b.cc.
        ASSERT_FALSE(report["files"].empty());
        EXPECT_EQ(report["files"][0]["source"], c.source);
        EXPECT_EQ(report["files"][0]["comment"], c.comment);
    }
}

TEST_F(Rules, AnUnknownRuleSetIsAUsageError)
{
    const RunResult unknown = Run({"--rules", "loose", At("src")}, InLocale("C"));
    // Exit code 2 stands for a command line that makes no sense; 1 is used where the run went
    // ahead but some file or folder could not be counted.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown rules: loose (standard or compatible)"), std::string::npos) << unknown.err;
}

// ---------------------------------------------------------------------------
// Excludes shape what a folder search finds.

struct ExcludeCase {
    const char* label;
    std::vector<std::string> options;
    std::vector<std::string> listed;  // below tree/, in order
};

// Each case searches the same tree with other options and states the complete list that must
// remain, so a file left out by mistake is caught as surely as one let through.
class Excludes : public OptionsTest, public ::testing::WithParamInterface<ExcludeCase> {
protected:
    // The folders build and gen occur both at the top and below sub/, which is what separates a
    // pattern that matches at any depth from one tied to the top. The contents are all alike,
    // since only names and places matter here.
    void SetUp() override
    {
        for (const char* name : {"tree/.git/objects/o.c", "tree/.hg/h.c", "tree/CVS/c.c", "tree/a.c", "tree/build/gen.c",
                                 "tree/gen/g1.c", "tree/gen/more/g2.c", "tree/page.html", "tree/sub/b.h",
                                 "tree/sub/build/deep.c", "tree/sub/gen/x.c"}) {
            Write(name, "int x;\n");
        }
    }
};

// The options of the case go between the format and the folder. Comparing the names with Under()
// checks the order of the search too.
TEST_P(Excludes, LeaveOutWhatMatchesAndNothingElse)
{
    std::vector<std::string> arguments = {"--format", "csv"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.push_back(At("tree"));

    const RunResult run = Run(arguments);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CsvNames(run.out), Under("tree", GetParam().listed));
}

// The lists follow byte order: `.git` before `CVS` before `a.c`, as capitals come before small
// letters. In Combined, --no-vcs drops the version control folders, `build` both folders of that
// name, `g*` both gen folders and `*.h` sub/b.h, which leaves a.c and page.html. The case without
// options and the one with --no-vcs expect the same list, so leaving those folders out is the
// default, and --include-vcs brings them back.
INSTANTIATE_TEST_SUITE_P(
    Searches, Excludes,
    ::testing::Values(
        ExcludeCase{"None",
                    {"--include-vcs"},
                    {".git/objects/o.c", ".hg/h.c", "CVS/c.c", "a.c", "build/gen.c", "gen/g1.c", "gen/more/g2.c",
                     "page.html", "sub/b.h", "sub/build/deep.c", "sub/gen/x.c"}},
        ExcludeCase{"FolderNameAtAnyDepth",
                    {"--exclude-dir", "build", "--include-vcs"},
                    {".git/objects/o.c", ".hg/h.c", "CVS/c.c", "a.c", "gen/g1.c", "gen/more/g2.c", "page.html",
                     "sub/b.h", "sub/gen/x.c"}},
        ExcludeCase{"VersionControlFoldersByDefault",
                    {},
                    {"a.c", "build/gen.c", "gen/g1.c", "gen/more/g2.c", "page.html", "sub/b.h", "sub/build/deep.c",
                     "sub/gen/x.c"}},
        ExcludeCase{"VersionControlFolders",
                    {"--no-vcs"},
                    {"a.c", "build/gen.c", "gen/g1.c", "gen/more/g2.c", "page.html", "sub/b.h", "sub/build/deep.c",
                     "sub/gen/x.c"}},
        ExcludeCase{"NameGlob", {"--exclude", "*.c", "--no-vcs"}, {"page.html", "sub/b.h"}},
        // The path form is anchored at the folder given: sub/gen stays.
        ExcludeCase{"PathGlobLeavesOutAFolderWhole",
                    {"--exclude=gen/*", "--no-vcs"},
                    {"a.c", "build/gen.c", "page.html", "sub/b.h", "sub/build/deep.c", "sub/gen/x.c"}},
        ExcludeCase{"FolderByGlob",
                    {"--exclude", "sub", "--exclude", "*.html", "--no-vcs"},
                    {"a.c", "build/gen.c", "gen/g1.c", "gen/more/g2.c"}},
        ExcludeCase{"Combined",
                    {"--no-vcs", "--exclude-dir=build", "--exclude-dir", "g*", "--exclude", "*.h"},
                    {"a.c", "page.html"}}),
    LabelOf<ExcludeCase>);

// A folder left out is not entered at all: what is wrong inside it is never met.
TEST_F(OptionsTest, ALeftOutFolderIsNotSearched)
{
    Write("tree/a.c", "int a;\n");
    // The folder is made by hand because symlink() does not create missing parents.
    ASSERT_EQ(mkdir(At("tree/build").c_str(), 0700), 0);
    // The link ends in .c, so a search takes it for a source file, but its target does not exist.
    // That gives an error which can be met only by entering build/.
    ASSERT_EQ(symlink("gone.c", At("tree/build/dangling.c").c_str()), 0);

    const RunResult searched = Run({"--format", "csv", At("tree")});
    // The same tree with build/ left out. The empty error output below is the real proof: had the
    // folder been entered and its files dropped afterwards, the dangling link could still have
    // been reported.
    const RunResult leftOut = Run({"--format", "csv", "--exclude-dir", "build", At("tree")});

    EXPECT_EQ(searched.exitCode, 1);
    EXPECT_NE(searched.err.find(At("tree/build/dangling.c")), std::string::npos) << searched.err;
    EXPECT_EQ(leftOut.exitCode, 0);
    EXPECT_EQ(leftOut.err, "");
    EXPECT_EQ(CsvNames(leftOut.out), std::vector<std::string>{At("tree/a.c")});
}

// A file named is counted as named, as a selection from the file dialog is.
TEST_F(OptionsTest, ExcludesDoNotApplyToFilesNamed)
{
    Write("build/a.c", "int a;\n");
    // Both excludes would match in a search, `*.c` by the name and `build` by the folder. The file
    // is counted all the same because its path is given itself.
    const RunResult run = Run({"--format", "csv", "--exclude", "*.c", "--exclude-dir", "build", At("build/a.c")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CsvNames(run.out), std::vector<std::string>{At("build/a.c")});
}

// ---------------------------------------------------------------------------
// --type and --exclude-type keep a search to languages.

struct TypeCase {
    const char* label;
    std::vector<std::string> options;
    std::vector<std::string> listed;  // below mix/, in order
};

class Types : public OptionsTest, public ::testing::WithParamInterface<TypeCase> {
protected:
    // One file for each way a language is told: four by extension and `tool`, which has none, by
    // its `#!` line. d.h stands for C++, not C, as the cases below rely on.
    void SetUp() override
    {
        Write("mix/a.c", "int a;\n");
        Write("mix/b.py", "b = 1\n");
        Write("mix/c.sh", "echo c\n");
        Write("mix/d.h", "int d;\n");
        Write("mix/tool", "#!/usr/bin/env python3\nx = 1\n");
    }
};

// The same steps as for the excludes: a full list in order, so an extra language shows as well as
// a missing one.
TEST_P(Types, KeepTheLanguagesNamedAndNothingElse)
{
    std::vector<std::string> arguments = {"--format", "csv"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.push_back(At("mix"));

    const RunResult run = Run(arguments);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CsvNames(run.out), Under("mix", GetParam().listed));
}

// `--type=C,SHELL` shows that names may be joined by commas and that case does not matter. It
// yields a.c but not d.h; d.h appears once c++ is asked for as well. In the last case shell is
// both asked for and left out, and c.sh is missing from the result: leaving out wins.
INSTANTIATE_TEST_SUITE_P(
    Searches, Types,
    ::testing::Values(TypeCase{"OneLanguageAndItsScripts", {"--type", "python"}, {"b.py", "tool"}},
                      TypeCase{"ListAndCaseOfNames", {"--type=C,SHELL"}, {"a.c", "c.sh"}},
                      TypeCase{"Repeated", {"--type", "c", "--type", "c++"}, {"a.c", "d.h"}},
                      TypeCase{"LeftOut", {"--exclude-type", "Python,C++"}, {"a.c", "c.sh"}},
                      TypeCase{"BothLeaveOutWins", {"--type", "python,shell", "--exclude-type", "shell"},
                               {"b.py", "tool"}}),
    LabelOf<TypeCase>);

// A binary file is not counted, by the standard rules, with a reason of its
// own in the reader's language; the compatible rules count it as before.
TEST_F(OptionsTest, ABinaryFileIsNamedWithItsOwnReason)
{
    const std::string binary = At("bin.c");
    // The length is given because the text holds a NUL: `int`, NUL, `a;` and LF make 7 bytes.
    // Without it the string would end at the NUL, the file would hold just `int`, and nothing in
    // it would be binary.
    Write("bin.c", std::string("int\0a;\n", 7));
    for (const auto& [locale, reason] : {std::pair<const char*, const char*>{"C", "a binary file"},
                                         std::pair<const char*, const char*>{"ja_JP.UTF-8", "バイナリファイルです"}}) {
        SCOPED_TRACE(locale);
        const RunResult run = Run({"--format", "json", binary}, InLocale(locale));
        // A rejected file makes the exit code 1, yet the JSON is still written in full and names
        // the file with its reason. The same reason has to appear on the error output too.
        EXPECT_EQ(run.exitCode, 1);
        const nlohmann::json report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["files"][0]["outcome"], "rejected");
        EXPECT_EQ(report["files"][0]["reason"], reason);
        EXPECT_NE(run.err.find(binary), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
    // The same bytes by the compatible rules: exit code 0 and the file in the report.
    const RunResult compatible = Run({"--format", "csv", "--rules", "compatible", binary});
    EXPECT_EQ(compatible.exitCode, 0) << compatible.err;
    EXPECT_EQ(CsvNames(compatible.out), std::vector<std::string>{binary});
}

// A mapped extension or name is searched, counted by its language's rules
// and named by it, and --type sees the language it was mapped to.
TEST_F(OptionsTest, CountAsMapsExtensionsAndNamesToLanguages)
{
    // Each file's first line is a comment in the language it is mapped to. Counted by C++ rules,
    // the `# c` in old.h would be no comment, so the 1/1 expected below shows that the mapping
    // replaces the language an extension has of its own.
    Write("site/page.tpl", "<!-- c -->\n<p>x</p>\n");
    Write("site/Jenkinsfile", "// c\nx()\n");
    Write("site/old.h", "# c\nx = 1\n");
    Write("site/skip.txt", "text\n");
    // Covers the three ways to name what is mapped: an extension without its dot, a whole file
    // name, and an extension with its dot. skip.txt is mapped to nothing and so stays out of the
    // search.
    const RunResult run = Run({"--format", "json", "--count-as", "tpl=HTML", "--count-as", "Jenkinsfile=Groovy",
                               "--count-as", ".h=Python", At("site")});
    // A failed run may print no JSON at all, so the test stops here before parsing.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    std::vector<std::string> seen;
    for (const nlohmann::json& file : report["files"]) {
        // Each file becomes one line of text, such as `.../old.h Python 1/1` for path, language,
        // source and comment lines, so that a single comparison covers all four.
        seen.push_back(file["path"].get<std::string>() + " " + file["language"].get<std::string>() + " " +
                       std::to_string(file["source"].get<int>()) + "/" + std::to_string(file["comment"].get<int>()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{At("site/Jenkinsfile") + " Groovy 1/1", At("site/old.h") + " Python 1/1",
                                              At("site/page.tpl") + " HTML 1/1"}));

    // With only tpl mapped, page.tpl is the one HTML file of the folder: --type has to look at the
    // language after the mapping, not at the extension.
    const RunResult typed = Run({"--format", "csv", "--count-as", "tpl=HTML", "--type", "html", At("site")});
    EXPECT_EQ(CsvNames(typed.out), std::vector<std::string>{At("site/page.tpl")});

    // Here the file is named rather than found, and the mapping still holds. The `C` before the
    // text marks the line as a comment.
    const RunResult explained = Run({"--explain", "--count-as", "tpl=HTML", At("site/page.tpl")}, InLocale("C"));
    EXPECT_EQ(explained.exitCode, 0) << explained.err;
    EXPECT_NE(explained.out.find("C  <!-- c -->"), std::string::npos) << explained.out;
}

// As the excludes, the languages shape searches only.
TEST_F(OptionsTest, TypesDoNotApplyToFilesNamedAndAnUnknownOneIsAUsageError)
{
    Write("a.c", "int a;\n");
    const RunResult named = Run({"--format", "csv", "--type", "python", At("a.c")});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(CsvNames(named.out), std::vector<std::string>{At("a.c")});

    // One unknown name is enough to refuse the whole command line, even next to a known one; the
    // message names just the part that is wrong.
    const RunResult unknown = Run({"--type", "python,klingon", At("a.c")}, InLocale("C"));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown language: klingon"), std::string::npos) << unknown.err;
}

// ---------------------------------------------------------------------------
// --git on a repository the test makes.

class GitListing : public OptionsTest {
protected:
    // Builds one repository that holds every kind of file --git must decide on: tracked,
    // untracked, deleted, and ignored by each of three sources. The order matters, as ignore rules
    // must stand before `add`, and the deletion and the untracked file must come after the commit.
    void SetUp() override
    {
        // Neither the user's nor the system's git settings apply.
        setup_.environment = {"HOME=" + temp_.Path(), "XDG_CONFIG_HOME=" + temp_.Path(), "GIT_CONFIG_NOSYSTEM=1",
                              "GIT_CONFIG_GLOBAL=/dev/null", "GIT_CEILING_DIRECTORIES=" + temp_.Path()};
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so on a machine
        // without git these tests are skipped instead of failing one by one.
        const RunResult version = Git({"--version"});
        if (version.exitCode != 0) GTEST_SKIP() << "git is not installed";
        // Neither pattern has a slash before its end, so git applies both at any depth:
        // `ignored.c` also hides sub/ignored.c.
        Write("repo/.gitignore", "build/\nignored.c\n");
        for (const char* name : {"repo/tracked.c", "repo/sub/t.h", "repo/sub/ignored.c", "repo/sub.c", "repo/deleted.c",
                                 "repo/build/out.c", "repo/ignored.c", "repo/info-excluded.c", "repo/user-excluded.c",
                                 "repo/vendor/v.c", "repo/notes.txt", "plain/p.c", "outside/secret.c"}) {
            Write(name, "int x;\n");
        }
        ASSERT_EQ(Git({"init", "-q", At("repo")}).exitCode, 0);
        // The second source of ignore rules, which belongs to the repository but is never
        // committed. It is written after `init`, which makes the .git folder.
        Write("repo/.git/info/exclude", "info-excluded.c\n");
        Write("user-ignores", "user-excluded.c\n");
        // The third source, a file of the user's that core.excludesFile points to. The setting
        // goes into the repository because the global settings are switched off above.
        ASSERT_EQ(Git({"-C", At("repo"), "config", "core.excludesFile", At("user-ignores")}).exitCode, 0);
        // Adding the folder `sub` skips the ignored file inside it without complaint. Naming an
        // ignored file outright would make `git add` fail.
        ASSERT_EQ(Git({"-C", At("repo"), "add", ".gitignore", "tracked.c", "sub", "sub.c", "deleted.c", "vendor"})
                      .exitCode,
                  0);
        // With no user settings in force git has no name or address to commit under, and would
        // refuse, so both are given for this one command.
        ASSERT_EQ(Git({"-C", At("repo"), "-c", "user.name=t", "-c", "user.email=t@example.com", "commit", "-q", "-m",
                       "start"})
                      .exitCode,
                  0);
        // The file stays in the index but is gone from the work tree, so a listing taken from the
        // index alone would name a file that cannot be opened.
        ASSERT_EQ(unlink(At("repo/deleted.c").c_str()), 0);
        // Never added and matched by no ignore rule: git would track it if asked, so it has to be
        // counted.
        Write("repo/untracked.c", "int u;\n");
    }

    RunResult Git(const std::vector<std::string>& arguments, const std::string& input = "/dev/null")
    {
        // A copy, so that the locale and the input set for git do not leak into setup_. The runs
        // of ruvo-count keep the locale setup_ came with, which the Japanese messages expected
        // below depend on.
        RunSetup quiet = setup_;
        quiet.locale = "C";
        quiet.stdinPath = input;
        return test::RunProgram("git", arguments, temp_.Path(), quiet);
    }

    // What --git lists in the repository as SetUp leaves it: the deleted
    // file is gone, the ignored ones were never there; sub/ comes before
    // sub.c, as the folder search puts it.
    std::vector<std::string> Listed() const
    {
        // notes.txt is not ignored either, but is no kind of file that is counted. plain/ and
        // outside/ lie beside the repository and must not show up.
        return Under("repo", {"sub/t.h", "sub.c", "tracked.c", "untracked.c", "vendor/v.c"});
    }

    // Puts outside/secret.c into the index as `path`, whatever the work
    // tree holds there.
    void AddToIndex(const std::string& path, int stage = 0)
    {
        // Stores the contents as a blob in the repository and prints its hash. The index can then
        // refer to it without any file of that name in the work tree, which a plain `git add`
        // would demand.
        const RunResult blob = Git({"-C", At("repo"), "hash-object", "-w", At("outside/secret.c")});
        ASSERT_EQ(blob.exitCode, 0) << blob.err;
        // The line --index-info reads: mode, hash, stage, a tab, the path. The hash is cut to its
        // 40 hex digits to drop the line end that git prints after it. Stage 0 is an ordinary
        // entry; 1 to 3 are the sides of a conflict.
        Write("index-info", "100644 " + blob.out.substr(0, 40) + " " + std::to_string(stage) + "\t" + path + "\n");
        const RunResult added = Git({"-C", At("repo"), "update-index", "--index-info"}, At("index-info"));
        ASSERT_EQ(added.exitCode, 0) << added.err;
    }

    // Renames an entry of the index to one git refuses to write, of the
    // same length: its bytes change, and the SHA-1 of the index at its end.
    void RenameInIndex(const std::string& from, const std::string& to)
    {
        // An index entry records the length of its name and is padded to suit, so a name of
        // another length would break the entry itself and the test would check the wrong thing.
        ASSERT_EQ(from.size(), to.size());
        std::string bytes = test::ReadWholeFile(At("repo/.git/index"));
        // Takes off the 20 bytes of SHA-1 at the end, which cover everything before them and have
        // to be worked out anew for the changed bytes.
        bytes.resize(bytes.size() - 20);
        // Finds the first place these bytes occur, so `from` must be a name that does not turn up
        // earlier in the index.
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        Write("index-body", bytes);
        const RunResult sum = test::RunProgram("sha1sum", {At("index-body")}, temp_.Path(), InLocale("C"));
        ASSERT_EQ(sum.exitCode, 0) << sum.err;
        // sha1sum prints the hash as 40 hex digits, while the index holds it as 20 raw bytes: each
        // pair of digits becomes one byte. With a stale hash the index could be refused as
        // damaged, and the name would never be looked at.
        for (std::size_t digit = 0; digit < 40; digit += 2) {
            bytes += static_cast<char>(std::stoi(sum.out.substr(digit, 2), nullptr, 16));
        }
        Write("repo/.git/index", bytes);
    }

    // Shared by git and ruvo-count so that both see the same settings. Tests that need another
    // environment change a copy.
    RunSetup setup_;
};

// The error output must be empty as well: the deleted file is passed over in silence, not reported
// as unreadable.
TEST_F(GitListing, CountsWhatGitTracksOrWouldTrackInTheOrderOfAFolderSearch)
{
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, setup_);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(CsvNames(run.out), Listed());
}

TEST_F(GitListing, ExcludesNarrowTheListAndAFolderBelowTheTopIsListedAlone)
{
    // The excludes work on top of git's list: `vendor` takes away vendor/v.c and `*.h` takes away
    // sub/t.h, which leaves three of the five files.
    const RunResult excluded =
        Run({"--format", "csv", "--git", "--exclude-dir", "vendor", "--exclude", "*.h", At("repo")}, setup_);
    const RunResult below = Run({"--format", "csv", "--git", At("repo/sub")}, setup_);

    EXPECT_EQ(excluded.exitCode, 0) << excluded.err;
    EXPECT_EQ(CsvNames(excluded.out), Under("repo", {"sub.c", "tracked.c", "untracked.c"}));
    // The top's .gitignore holds below it too.
    EXPECT_EQ(below.exitCode, 0) << below.err;
    EXPECT_EQ(CsvNames(below.out), Under("repo", {"sub/t.h"}));
}

TEST_F(GitListing, AFolderOutsideAWorkTreeIsNamedAndTheRestCounted)
{
    // Two folders fail for different reasons: plain/ belongs to no repository, and repo/.git is
    // inside one but not in its work tree. tracked.c is a file named, so it needs no listing. The
    // messages come in the order of the arguments.
    const RunResult run =
        Run({"--format", "csv", "--git", At("plain"), At("repo/.git"), At("repo/tracked.c")}, setup_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ruvo-count: " + At("plain") + ": git の作業ツリーの中にありません\nruvo-count: " +
                           At("repo/.git") + ": git の作業ツリーの中にありません\n");
    EXPECT_EQ(CsvNames(run.out), Under("repo", {"tracked.c"}));
}

TEST_F(GitListing, AFileInConflictIsListedOnce)
{
    // An unmerged path has up to three entries in the index, for the common ancestor and the two
    // sides. Taking each entry as a file would count conflict.c three times.
    for (int stage = 1; stage <= 3; ++stage) AddToIndex("conflict.c", stage);
    Write("repo/conflict.c", "<<<<<<<\n");
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, setup_);
    std::vector<std::string> listed = Listed();
    // conflict.c comes first because `c` sorts before the `s` of sub/t.h, the first of the usual
    // list.
    listed.insert(listed.begin(), At("repo/conflict.c"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CsvNames(run.out), listed);
}

TEST_F(GitListing, NoGitProgramIsNeeded)
{
    RunSetup noGit = setup_;
    // With PATH set to a folder that does not exist, a program called `git` cannot be found by
    // name, so the list has to come from reading the repository directly.
    noGit.environment.push_back("PATH=" + At("no-such-folder"));
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, noGit);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CsvNames(run.out), Listed());
}

// libgit2 is loaded only for --git: a count without it starts even where
// the library cannot be loaded, and --git then says why it cannot read.
TEST_F(GitListing, LibGit2IsLoadedOnlyWhenARepositoryIsRead)
{
    // An empty file under the library's name. The loader looks in LD_LIBRARY_PATH before the
    // system's folders, finds this one and fails with "file too short", which stands in for a
    // broken installation.
    Write("lib/libgit2.so.1.5", "");
    RunSetup broken = setup_;
    broken.locale = "C";
    broken.environment.push_back("LD_LIBRARY_PATH=" + At("lib"));
    // Linked in the usual way, the library would be loaded at start and this run would fail too,
    // although it never touches a repository.
    const RunResult plain = Run({"--format", "csv", At("plain")}, broken);
    const RunResult git = Run({"--format", "csv", "--git", At("repo")}, broken);

    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(CsvNames(plain.out), Under("plain", {"p.c"}));
    EXPECT_EQ(git.exitCode, 1);
    // The loader's own reason is passed on behind the message, so the user learns which file is at
    // fault.
    EXPECT_EQ(git.err, "ruvo-count: " + At("repo") + ": cannot read the git repository: " + At("lib/libgit2.so.1.5") +
                           ": file too short\n");
}

// As git does, another user's repository is read only when the user's own
// settings trust it; the repository's settings cannot.
TEST_F(GitListing, AnotherUsersRepositoryIsReadOnlyWhenTheUserTrustsIt)
{
    // Giving files to another user takes root, so elsewhere the test is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the repository to another user";
    // The repository vouches for itself, and the first run below must still refuse it. This is set
    // before the owner changes, while git still takes the repository for the user's own.
    ASSERT_EQ(Git({"-C", At("repo"), "config", "safe.directory", At("repo")}).exitCode, 0);
    ASSERT_EQ(test::RunProgram("chown", {"-R", "65534", At("repo")}, temp_.Path()).exitCode, 0);
    const RunResult refused = Run({"--format", "csv", "--git", At("repo")}, setup_);
    // HOME is the temporary folder, so this is the user's own settings file. It is written between
    // the two runs and is the one thing that differs between them.
    Write(".gitconfig", "[safe]\n\tdirectory = " + At("repo") + "\n");
    const RunResult trusted = Run({"--format", "csv", "--git", At("repo")}, setup_);

    EXPECT_EQ(refused.exitCode, 1);
    // The message gives the folder asked for, the repository found and the setting that would
    // allow it.
    EXPECT_EQ(refused.err, "ruvo-count: " + At("repo") + ": git のリポジトリー " + At("repo/.git") +
                               " の持ち主はほかのユーザーです (safe.directory に載っていません)\n");
    EXPECT_EQ(CsvNames(refused.out), std::vector<std::string>{});
    EXPECT_EQ(trusted.exitCode, 0) << trusted.err;
    EXPECT_EQ(CsvNames(trusted.out), Listed());
}

// A repository's settings can name commands for git to run; reading it for
// --git runs none of them.
struct HostileCase {
    const char* label;
    std::vector<std::string> settings;  // NAME=VALUE; "%1" in VALUE: a command that leaves the marker
};

// Adds to the usual repository one group of settings that name a command. The command leaves a
// file behind, so a test can see whether anything ran.
class HostileRepository : public GitListing, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override
    {
        // The settings go in after the base has done its work: otherwise `add` or `commit` in
        // there could run the command and leave the marker before ruvo-count starts.
        GitListing::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only, so
        // without this line the rest would go on with a repository that is not there.
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string command = "touch '" + At("ran") + "'";
        // The scripts sit beside the repository and do nothing until a case points core.hooksPath
        // at them.
        for (const char* hook : {"post-index-change", "post-checkout", "pre-commit", "reference-transaction",
                                 "fsmonitor-watchman", "pre-auto-gc"}) {
            const std::string path = temp_.Write(std::string("hooks/") + hook, "#!/bin/sh\n" + command + "\n");
            // git passes over a hook that is not executable, so without this the Hooks case would
            // prove nothing.
            ASSERT_EQ(chmod(path.c_str(), 0755), 0);
        }
        // Ties every file to the drivers called `x`; without it git would have no reason to use
        // the filter.x and diff.x settings. The file is of no counted kind, so Listed() stays
        // right.
        Write("repo/.gitattributes", "* filter=x diff=x\n");
        // Changed since it was added, so that comparing it with the index
        // would clean it through the filter.
        Write("repo/tracked.c", "int y;\n");
        for (const std::string& setting : GetParam().settings) {
            // Splits at the first equals sign, so a value may hold others. `core.fsmonitor=%1;
            // false` becomes the name core.fsmonitor and the value `touch '.../ran'; false`. A
            // value without %1, such as ../hooks, is stored as it is.
            const std::size_t equals = setting.find('=');
            std::string value = setting.substr(equals + 1);
            if (const std::size_t at = value.find("%1"); at != std::string::npos) value.replace(at, 2, command);
            ASSERT_EQ(Git({"-C", At("repo"), "config", setting.substr(0, equals), value}).exitCode, 0);
        }
    }
};

TEST_P(HostileRepository, RunsNothingItsSettingsName)
{
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, setup_);
    // The missing marker shows that nothing ran, and the full list below shows that the repository
    // was really read: a run that gave up early would leave no marker either.
    EXPECT_FALSE(std::filesystem::exists(At("ran")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(CsvNames(run.out), Listed());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HostileRepository,
    ::testing::Values(HostileCase{"Fsmonitor", {"core.fsmonitor=%1; false"}},
                      HostileCase{"Hooks", {"core.hooksPath=../hooks"}},
                      HostileCase{"FilterDriver", {"filter.x.clean=%1", "filter.x.smudge=%1", "filter.x.process=%1"}},
                      HostileCase{"ExternalDiff", {"diff.external=%1", "diff.x.textconv=%1", "diff.x.command=%1"}},
                      HostileCase{"SshCommand", {"core.sshCommand=%1"}},
                      HostileCase{"Pager", {"core.pager=%1", "pager.ls-files=%1"}}),
    LabelOf<HostileCase>);

// An index may name any path. One that leaves the folder given, or passes
// through a link to a folder, is not counted.
struct CraftedEntryCase {
    const char* label;
    std::string added;  // the entry git writes
    std::string entry;  // what it is made then: as long, and where it sorts the same
};

// Each case puts one more entry into the index and expects the list to stay as it was, without a
// word on the error output.
class CraftedIndex : public GitListing, public ::testing::WithParamInterface<CraftedEntryCase> {};

TEST_P(CraftedIndex, AnEntryThatLeavesTheFolderIsLeftOut)
{
    // The target is taken from the link's own folder, so repo/lnk leads to outside/, where
    // secret.c does exist. The entry would open if the path were simply followed.
    ASSERT_EQ(symlink("../outside", At("repo/lnk").c_str()), 0);
    AddToIndex(GetParam().added);
    // git accepts the name that passes through the link, so that case needs no rename. The other
    // two names it refuses to write, and they are put in afterwards.
    if (GetParam().entry != GetParam().added) RenameInIndex(GetParam().added, GetParam().entry);
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, setup_);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(CsvNames(run.out), Listed());
}

// `/` is the byte just before `0`, so exchanging the two keeps both the length and the place in
// the sorted index. Joined to the folder, `/tracked.c` and `sub//t.h` would open files that exist
// and are already listed, and these would then be counted twice.
INSTANTIATE_TEST_SUITE_P(Entries, CraftedIndex,
                         ::testing::Values(CraftedEntryCase{"ThroughALinkToAFolder", "lnk/secret.c", "lnk/secret.c"},
                                           CraftedEntryCase{"FromTheRoot", "0tracked.c", "/tracked.c"},
                                           CraftedEntryCase{"WithAnEmptyPart", "sub/0t.h", "sub//t.h"}),
                         LabelOf<CraftedEntryCase>);

// libgit2 refuses the whole index when an entry climbs out of the work tree.
TEST_F(GitListing, AnIndexWithAnEntryUpAndOutIsRefused)
{
    // `--/` and `../` both sort before `.gitignore`, the first name in the index, so the rename
    // leaves the entries in order and only the path itself can be the reason for refusing.
    AddToIndex("--/outside/secret.c");
    RenameInIndex("--/outside/secret.c", "../outside/secret.c");
    const RunResult run = Run({"--format", "csv", "--git", At("repo")}, setup_);
    EXPECT_EQ(run.exitCode, 1);
    // rfind with position 0 asks whether the text starts with this. What follows is the library's
    // own wording, which the test leaves open.
    EXPECT_EQ(run.err.rfind("ruvo-count: " + At("repo") + ": git のリポジトリーを読めませんでした: ", 0), 0u)
        << run.err;
    EXPECT_EQ(CsvNames(run.out), std::vector<std::string>{});
}

// The names the JSON output gives its files, in order.
std::vector<std::string> JsonNames(const std::string& text)
{
    const nlohmann::json report = nlohmann::json::parse(text);
    std::vector<std::string> names;
    // at() throws when a key is missing, so a report of another shape fails the test with a clear
    // error.
    for (const auto& file : report.at("files")) names.push_back(file.at("name"));
    return names;
}

// ---------------------------------------------------------------------------
// --files-from: paths from a file or standard input.

struct ListCase {
    const char* label;
    std::string list;
    bool nul;
    bool fromStdin;
    std::vector<std::string> listed;  // below tree/
};

// Covers lines and NUL as separators, each from a file and from standard input.
class PathList : public OptionsTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override
    {
        for (const char* name : {"tree/a.c", "tree/sub/b.h", "tree/sub/c.c", "tree/odd\nname.c", "tree/cr\r.c"}) {
            Write(name, "int x;\n");
        }
    }
};

TEST_P(PathList, CountsEachPathAsIfItWereGivenOnTheCommandLine)
{
    const ListCase& c = GetParam();
    // The case writes its paths with `|` between them, as the temporary folder is known only at
    // run time. Each part is made absolute here, except an empty one, which stays an empty line.
    std::string list;
    for (const std::string& line : SplitLines(c.list, "|")) {
        // The separator is added as a single char, so a NUL really goes into the list; as a string
        // literal it would add nothing.
        list += (line.empty() ? "" : At(line)) + (c.nul ? '\0' : '\n');
    }
    Write("list", list);
    RunSetup setup;
    if (c.fromStdin) setup.stdinPath = At("list");
    // JSON is used because it escapes control characters, so a name holding LF or CR comes back in
    // one piece, where it would upset a reader that goes line by line.
    std::vector<std::string> arguments = {"--format", "json", "--files-from", c.fromStdin ? "-" : At("list")};
    if (c.nul) arguments.push_back("-0");

    const RunResult run = Run(arguments, setup);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(JsonNames(run.out), Under("tree", c.listed)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PathList,
    ::testing::Values(
        // An empty line is skipped; a folder is searched.
        ListCase{"Lines", "tree/a.c||tree/sub", false, false, {"a.c", "sub/b.h", "sub/c.c"}},
        ListCase{"LinesOnStdin", "tree/sub/c.c|tree/a.c", false, true, {"sub/c.c", "a.c"}},
        // Names holding LF or CR come through whole.
        ListCase{"NulSeparated", "tree/odd\nname.c|tree/cr\r.c", true, false, {"odd\nname.c", "cr\r.c"}},
        ListCase{"NulOnStdin", "tree/a.c|tree/odd\nname.c", true, true, {"a.c", "odd\nname.c"}}),
    LabelOf<ListCase>);

TEST_F(OptionsTest, PathsGivenComeBeforeTheListAndAListThatCannotBeReadIsNamed)
{
    Write("a.c", "int a;\n");
    Write("b.c", "int b;\n");
    Write("list", At("b.c") + "\n");
    // a.c stands last on the command line and still comes out first. The list that cannot be read
    // costs an exit code of 1 but does not stop the other list from being counted.
    const RunResult run =
        Run({"--format", "csv", "--files-from", At("list"), "--files-from", At("missing-list"), At("a.c")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ruvo-count: " + At("missing-list") + ": パスの一覧を読み込めませんでした: "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(CsvNames(run.out), (std::vector<std::string>{At("a.c"), At("b.c")}));
}

// A list written on Windows ends its lines in CR LF; one holding a NUL was
// written for -0, and says so instead of naming one long bogus path.
TEST_F(OptionsTest, ListsInCrLfAreReadAndOneWithANulAsksForMinus0)
{
    Write("a.c", "int a;\n");
    Write("b.c", "int b;\n");
    struct Case {
        const char* label;
        std::string list;
        int exitCode;
        std::vector<std::string> counted;
        std::string err;
    };
    // The NULs are added as chars so that they stay in the string. The first list also has a blank
    // line made of CR LF alone, which must be skipped and not taken for a file called CR.
    const Case cases[] = {
        {"CrLf", At("a.c") + "\r\n\r\n" + At("b.c") + "\r\n", 0, {At("a.c"), At("b.c")}, ""},
        {"Nul", At("a.c") + '\0' + At("b.c") + '\0', 1, {},
         "ruvo-count: " + At("list") + ": cannot read the list of paths: it holds a NUL (give -0 to read a "
         "NUL-separated list)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same file is written again for each case, so the message can name one path.
        Write("list", c.list);
        const RunResult run = Run({"--format", "csv", "--files-from", At("list")}, InLocale("C.UTF-8"));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(CsvNames(run.out), c.counted);
        EXPECT_EQ(run.err, c.err);
    }
}

// A list many times the walk's window, read as the count goes: every path
// in its place, a folder searched there, a missing one named.
TEST_F(OptionsTest, AListLongerThanTheWindowIsCountedInItsOrder)
{
    Write("a.c", "int a;\n");
    Write("tree/b.c", "int b;\n");
    // The folder and the missing file are mixed in among many plain lines, so that order is tested
    // where paths of different kinds meet.
    constexpr int kLines = 40000;
    std::string list;
    std::vector<std::string> expected;
    for (int k = 0; k < kLines; ++k) {
        // Every thousandth line, from k = 999 on, names the folder: 40 of the 40000. Each adds one
        // file, so `expected` still grows by one per line.
        const bool folder = k % 1000 == 999;
        list += At(folder ? "tree" : "a.c") + "\n";
        expected.push_back(At(folder ? "tree/b.c" : "a.c"));
        // After k = 20000 a line for a missing file is added without an entry in `expected`: the
        // list has 40001 lines and the report 40000 names.
        if (k == kLines / 2) list += At("missing.c") + "\n";
    }
    Write("list", list);
    RunSetup setup;
    setup.stdinPath = At("list");
    // Four jobs finish files in no fixed order, so the output has to be put back into the order of
    // the list.
    const RunResult run = Run({"--format", "csv", "-j", "4", "--files-from", "-"}, setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(CsvNames(run.out), expected);
    EXPECT_EQ(run.err, "ruvo-count: " + At("missing.c") + ": " + ErrorReason(ENOENT) + "\n");
}

// ---------------------------------------------------------------------------
// --sort orders the table, the JSON and the reports alike.

struct SortCase {
    const char* label;
    const char* key;
    std::vector<std::string> names;
};

// The files are spread over two folders so that the order of finding them, b, d, a, c, differs
// from their order by name. Ties then show which of the two decides.
class Sorting : public OptionsTest, public ::testing::WithParamInterface<SortCase> {
protected:
    // A line with code and a comment counts as both source and comment but once in the total:
    // y/b.c has 5, 2 and 1 in 7 lines. The ratio is comment over total with the fraction dropped:
    // 2 of 7 is 28.57, given as 28.
    void SetUp() override
    {
        // source, comment, blank, total, ratio; list order y/b, y/d, z/a, z/c.
        Write("y/b.c", "x;\nx;\nx;\nx;\nx; // 1\n// 2\n\n");   // 5 2 1 7 28
        Write("y/d.c", "x; // c\nx;\nx;\nx;\nx; // c\n");      // 5 2 0 5 40
        Write("z/a.c", "// 1\n// 2\n// 3\nx;\n\n\n\n");        // 1 3 3 7 42
        Write("z/c.c", "x;\nx;\n// c\n\n\n\n\n\n");            // 2 1 5 8 12
    }
};

// Larger counts first; equal ones keep the order they were found in.
TEST_P(Sorting, OrdersEveryOutputByTheKey)
{
    // --name makes the outputs print bare names, so the same expected list serves for all three
    // formats.
    const std::vector<std::string> base = {"--name", "--sort", GetParam().key, At("y"), At("z")};
    std::vector<std::string> table = base, csv = base, json = base;
    csv.insert(csv.end(), {"--format", "csv"});
    json.insert(json.end(), {"--format", "json"});

    const RunResult tableRun = Run(table);
    const RunResult csvRun = Run(csv);
    const RunResult jsonRun = Run(json);

    EXPECT_EQ(TableNames(tableRun.out), GetParam().names) << tableRun.out;
    EXPECT_EQ(CsvNames(csvRun.out), GetParam().names);
    EXPECT_EQ(JsonNames(jsonRun.out), GetParam().names);
}

// Names go upwards, counts downwards. By total, b.c and a.c both have 7 lines and b.c stays first,
// as y/ is searched before z/; falling back on names would turn them round. By source the same
// holds for b.c and d.c with 5 each.
INSTANTIATE_TEST_SUITE_P(Keys, Sorting,
                         ::testing::Values(SortCase{"Name", "name", {"a.c", "b.c", "c.c", "d.c"}},
                                           SortCase{"Source", "source", {"b.c", "d.c", "c.c", "a.c"}},
                                           SortCase{"Comment", "comment", {"a.c", "b.c", "d.c", "c.c"}},
                                           SortCase{"Blank", "blank", {"c.c", "a.c", "b.c", "d.c"}},
                                           SortCase{"Total", "total", {"c.c", "b.c", "a.c", "d.c"}},
                                           SortCase{"Ratio", "ratio", {"a.c", "d.c", "b.c", "c.c"}}),
                         LabelOf<SortCase>);

// ---------------------------------------------------------------------------
// --summary and the JSON output, with counts worked out by hand.

class MixedTree : public OptionsTest {
protected:
    // The files cover what the totals must cope with: an extension in capitals, a name without
    // one, a name that is not UTF-8, a file of no counted kind and one that cannot be read.
    void SetUp() override
    {
        Write("m/a.c", "int a; // x\n\n");                    // 1 1 1 2
        Write("m/B.C", "/* b */\nint b;\n");                  // 1 1 0 2
        Write("m/p.html", "<p>x</p>\n<!-- c -->\n");          // 1 1 0 2
        Write("m/u.h", "\n");                                 // 0 0 1 1
        Write("notes.txt", "not counted\n");
        Write("blank", "\n\n");                               // 0 0 2 2, no extension
        Write("bad\xFF.c", "x;\n");                           // 1 0 0 1
        // Opening a pipe to read waits until someone writes to it, so a program that does not
        // check the kind of file first would hang here instead of failing.
        ASSERT_EQ(mkfifo(At("pipe.c").c_str(), 0600), 0);
    }
};

// Largest first, ties by name: a blank file of no counted kind has no language.
TEST_F(MixedTree, SummaryAddsALinePerLanguageAndItsExtensionsAboveTheTotals)
{
    const RunResult run = Run({"--summary", "--sort", "total", At("m"), At("blank")}, InLocale("C"));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out, "\n");
    // The fixed positions used below are valid only for this length: six lines above the first
    // rule, the rule, eight lines of summary, the second rule and the totals.
    ASSERT_EQ(lines.size(), 17u) << run.out;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 15),
              (std::vector<std::string>{
                  "     2        2      1      4        50%  C (2 files)",
                  "     2        2      1      4        50%    .c (2 files)",
                  "     0        0      2      2         0%  (no language) (1 file)",
                  "     0        0      2      2         0%    (no extension) (1 file)",
                  "     1        1      0      2        50%  HTML (1 file)",
                  "     1        1      0      2        50%    .html (1 file)",
                  "     0        0      1      1         0%  C++ (1 file)",
                  "     0        0      1      1         0%    .h (1 file)",
              }))
        << run.out;
    for (const std::size_t rule : {6, 15}) EXPECT_EQ(lines[rule].find_first_not_of('-'), std::string::npos) << run.out;
    // Worked out over the five files: 1+1+1 source lines, 1+1+1 comment lines, 1+1+2 blank ones,
    // 2+2+2+1+2 in total, and 3 of 9 is 33 percent.
    EXPECT_EQ(lines.back(), "     3        3      4      9        33%  total (5 files)");
}

TEST_F(MixedTree, JsonHoldsEveryFileTheTotalsAndTheTotalsByExtensionAndLanguage)
{
    const RunResult run =
        Run({"--format", "json", At("m"), At("notes.txt"), At("blank"), At("bad\xFF.c"), At("pipe.c")},
            InLocale("C"));

    // notes.txt and pipe.c are not counted, so the exit code is 1 although the report is complete.
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    struct Expected {
        std::string path;
        const char* extension;
        const char* outcome;
        std::vector<int> counts;  // source, comment, blank, total, ratio
        const char* reason;
        const char* language;  // none for a file of no counted kind
    };
    // A null reason or language means that the key must be missing, not empty. Files from the
    // folder come first, then the others as given. pipe.c still has its language, because that is
    // known from the name without reading the file.
    const std::vector<Expected> expected = {
        {At("m/B.C"), ".c", "counted", {1, 1, 0, 2, 50}, nullptr, "C"},
        {At("m/a.c"), ".c", "counted", {1, 1, 1, 2, 50}, nullptr, "C"},
        {At("m/p.html"), ".html", "counted", {1, 1, 0, 2, 50}, nullptr, "HTML"},
        {At("m/u.h"), ".h", "counted", {0, 0, 1, 1, 0}, nullptr, "C++"},
        {At("notes.txt"), ".txt", "rejected", {0, 0, 0, 0, 0}, "not counted: not a kind of file that is counted",
         nullptr},
        {At("blank"), "", "counted", {0, 0, 2, 2, 0}, nullptr, nullptr},
        {At("bad\xFF.c"), ".c", "counted", {1, 0, 0, 1, 0}, nullptr, "C"},
        {At("pipe.c"), ".c", "unreadable", {0, 0, 0, 0, 0}, "not a regular file", "C"},
    };
    const auto& files = report.at("files");
    ASSERT_EQ(files.size(), expected.size()) << run.out;
    const char* const countNames[] = {"source", "comment", "blank", "total", "ratio"};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Expected& e = expected[k];
        const auto& file = files[k];
        SCOPED_TRACE(e.path);
        // JSON text has to be UTF-8, so a path that is not gets the replacement character for its
        // bad byte. The exact bytes then follow in pathBytes, which ordinary paths do not have.
        if (e.path.find('\xFF') == std::string::npos) {
            EXPECT_EQ(file.at("path"), e.path);
            EXPECT_FALSE(file.contains("pathBytes"));
        } else {
            EXPECT_EQ(file.at("path"), At("bad\xEF\xBF\xBD.c"));
            std::string hex;
            // Writes each byte as two small hex digits, high half first: 0xFF becomes `ff`. The
            // type must be unsigned, as a negative char would give an index outside the digits.
            for (const unsigned char b : e.path) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
            EXPECT_EQ(file.at("pathBytes"), hex);
        }
        EXPECT_EQ(file.at("extension"), e.extension);
        EXPECT_EQ(file.at("outcome"), e.outcome);
        for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(file.at(countNames[n]), e.counts[n]) << countNames[n];
        if (e.reason != nullptr) {
            EXPECT_EQ(file.at("reason"), e.reason);
        } else {
            EXPECT_FALSE(file.contains("reason"));
        }
        if (e.language != nullptr) {
            EXPECT_EQ(file.at("language"), e.language);
        } else {
            EXPECT_FALSE(file.contains("language"));
        }
    }
    // Six of the eight files are counted. The rejected and the unreadable one add nothing, not
    // even to the number of files; 3 comment lines in 10 make 30.
    const nlohmann::json totals = {{"files", 6}, {"source", 4}, {"comment", 3}, {"blank", 4}, {"total", 10},
                                   {"ratio", 30}};
    EXPECT_EQ(report.at("totals"), totals);
    // The counted files again, grouped. `.c` takes in B.C, a.c and the badly named file: 3 source,
    // 2 comment and 1 blank in 5 lines. There is no `.txt`, as notes.txt was not counted. The
    // comparison does not depend on the order of the keys.
    const nlohmann::json byExtension = {
        {"", {{"files", 1}, {"source", 0}, {"comment", 0}, {"blank", 2}, {"total", 2}, {"ratio", 0}}},
        {".c", {{"files", 3}, {"source", 3}, {"comment", 2}, {"blank", 1}, {"total", 5}, {"ratio", 40}}},
        {".h", {{"files", 1}, {"source", 0}, {"comment", 0}, {"blank", 1}, {"total", 1}, {"ratio", 0}}},
        {".html", {{"files", 1}, {"source", 1}, {"comment", 1}, {"blank", 0}, {"total", 2}, {"ratio", 50}}},
    };
    EXPECT_EQ(report.at("byExtension"), byExtension);
    const nlohmann::json byLanguage = {
        {"", {{"files", 1}, {"source", 0}, {"comment", 0}, {"blank", 2}, {"total", 2}, {"ratio", 0}, {"extensions", {""}}}},
        {"C",
         {{"files", 3}, {"source", 3}, {"comment", 2}, {"blank", 1}, {"total", 5}, {"ratio", 40}, {"extensions", {".c"}}}},
        {"C++",
         {{"files", 1}, {"source", 0}, {"comment", 0}, {"blank", 1}, {"total", 1}, {"ratio", 0}, {"extensions", {".h"}}}},
        {"HTML",
         {{"files", 1}, {"source", 1}, {"comment", 1}, {"blank", 0}, {"total", 2}, {"ratio", 50}, {"extensions", {".html"}}}},
    };
    EXPECT_EQ(report.at("byLanguage"), byLanguage);
}

TEST_F(MixedTree, JsonNamesFollowNameAndReasonsTheLanguage)
{
    const RunResult run = Run({"--format", "json", "--name", At("m/a.c"), At("notes.txt")});
    // --name shortens `name` alone; `path` stays whole, so a script can still find the file.
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["files"][0]["path"], At("m/a.c"));
    EXPECT_EQ(report["files"][0]["name"], "a.c");
    EXPECT_EQ(report["files"][1]["reason"], "指定外のファイルなので計算されませんでした。");
}

TEST_F(MixedTree, JsonSavedWithOutputIsWhatStandardOutputGets)
{
    const RunResult printed = Run({"--format", "json", At("m")});
    // The format comes from the ending of the file name, since -o and --format may not be given
    // together. The file lies beside m/, so the search cannot find it.
    const RunResult saved = Run({"-o", At("r.json"), At("m")});
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(test::ReadWholeFile(At("r.json")), printed.out);
}

// ---------------------------------------------------------------------------
// --encoding and --lf.

struct EncodingCase {
    const char* label;
    const char* format;
    std::vector<std::string> options;
    bool lf;
};

class Encodings : public OptionsTest, public ::testing::WithParamInterface<EncodingCase> {
protected:
    // The second byte of 表 in CP932 is 0x5C, the backslash, which trips code that handles the text
    // byte by byte. The comma in the last name has to be quoted in a CSV report.
    void SetUp() override
    {
        Write("known/one.c", "int a; // x\n\n/* c */\n");
        Write("known/表示.c", "/* 表示 */\nputs(\"表\");\n\n\n");
        Write("known/=a,b.c", "x;\n");
    }
};

// The same report as the program's own, in UTF-8 and without a byte order mark.
TEST_P(Encodings, Utf8ReportIsTheCp932ReportReadAsText)
{
    const EncodingCase& c = GetParam();
    const RunResult cp932 = Run({"--format", c.format, At("known")});
    // The options come after the folder here, so this also shows that they may follow the paths.
    std::vector<std::string> arguments = {"--format", c.format, At("known")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const RunResult utf8 = Run(arguments);
    const std::string saved = At(std::string("r.") + c.format);
    // Removes `--format` and its value and puts `-o` with a file in their place; the ending of
    // that file chooses the same format.
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    arguments.insert(arguments.begin(), {"-o", saved});
    const RunResult save = Run(arguments);

    ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
    ASSERT_EQ(save.exitCode, 0) << save.err;
    std::string expected = Cp932ToUtf8(cp932.out).value_or("not CP932");
    // The default report ends its lines in CR LF, and --lf must change nothing but that.
    if (c.lf) std::erase(expected, '\r');
    EXPECT_EQ(utf8.out, expected);
    EXPECT_EQ(test::ReadWholeFile(saved), expected);
    // Checks against a fixed text, since two reports could agree with each other and both lack the
    // name.
    EXPECT_NE(utf8.out.find("表示.c"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Reports, Encodings,
                         ::testing::Values(EncodingCase{"Csv", "csv", {"--encoding", "utf-8"}, false},
                                           EncodingCase{"CsvLf", "csv", {"--encoding=utf-8", "--lf"}, true},
                                           EncodingCase{"Xls", "xls", {"--encoding", "utf-8"}, false},
                                           EncodingCase{"TxtLf", "txt", {"--lf", "--encoding", "utf-8"}, true}),
                         LabelOf<EncodingCase>);

TEST_F(OptionsTest, Cp932AskedForIsTheDefaultReport)
{
    Write("known/表示.c", "int a;\n");
    const RunResult plain = Run({"--format", "csv", At("known")});
    const RunResult asked = Run({"--format", "csv", "--encoding", "cp932", At("known")});
    EXPECT_EQ(asked.out, plain.out);
    EXPECT_EQ(plain.out.find("表示"), std::string::npos);  // not UTF-8
}

// ---------------------------------------------------------------------------
// Messages follow the user's language; reports stay Japanese.

struct LanguageCase {
    const char* label;
    std::vector<std::string> environment;  // no LC_ALL unless given
    bool japanese;
};

class Language : public OptionsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Language, MessagesHelpAndHeadingsFollowTheLocaleReportsDoNot)
{
    Write("a.c", "int a;\n");
    Write("notes.txt", "not counted\n");
    RunSetup setup;
    // Clearing the locale leaves the choice of language to the variables of the case alone.
    setup.locale.clear();
    setup.environment = GetParam().environment;
    const bool ja = GetParam().japanese;

    const RunResult usage = Run({"--bogus"}, setup);
    const RunResult help = Run({"--help"}, setup);
    const RunResult table = Run({At("a.c"), At("notes.txt")}, setup);
    const RunResult csv = Run({"--format", "csv", At("a.c")}, setup);

    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, ja ? "ruvo-count: 不明なオプションです: --bogus\n`ruvo-count --help` で使い方を表示します\n"
                            : "ruvo-count: unknown option: --bogus\nRun 'ruvo-count --help' for usage.\n");
    // Only the start is compared, as the rest of the help may change freely.
    EXPECT_EQ(help.out.rfind(ja ? "使い方: ruvo-count" : "Usage: ruvo-count", 0), 0u) << help.out;
    EXPECT_EQ(table.out.rfind(ja ? "ソース行  " : "Source  ", 0), 0u) << table.out;
    EXPECT_EQ(table.err, "ruvo-count: " + At("notes.txt") + ": " +
                             (ja ? "指定外のファイルなので計算されませんでした。"
                                 : "not counted: not a kind of file that is counted") +
                             "\n");
    // "ファイル名," in CP932 starts the report whatever the language.
    EXPECT_EQ(csv.out.rfind("\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC,", 0), 0u);
}

// The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES, LANG.
// That is why LC_ALL=C beats a Japanese LANG, and why an empty LC_ALL lets LANG through. With none
// set the messages are English.
INSTANTIATE_TEST_SUITE_P(
    Locales, Language,
    ::testing::Values(LanguageCase{"Unset", {}, false}, LanguageCase{"C", {"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},
                      LanguageCase{"JapaneseLang", {"LANG=ja_JP.UTF-8"}, true},
                      LanguageCase{"JapaneseAll", {"LC_ALL=ja_JP.UTF-8", "LANG=C"}, true},
                      LanguageCase{"MessagesOverLang", {"LC_MESSAGES=C", "LANG=ja_JP.UTF-8"}, false},
                      LanguageCase{"EmptyAllIsUnset", {"LC_ALL=", "LANG=ja_JP.UTF-8"}, true}),
    LabelOf<LanguageCase>);

// ---------------------------------------------------------------------------
// Usage errors: one line saying what is wrong, one pointing to --help.

struct UsageCase {
    const char* label;
    std::vector<std::string> arguments;
    const char* problem;
};

class UsageErrors : public OptionsTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrors, SayWhatIsWrongInOneLineAndExitWithTwo)
{
    Write("tree/a.c", "int a;\n");
    std::vector<std::string> arguments = GetParam().arguments;
    // The folder goes first so that the options of a case stay at the end: `--exclude-dir` lacks
    // its value only while nothing follows it. It also counts as a path for --diff, so `--diff b
    // c` is refused for having three.
    arguments.insert(arguments.begin(), At("tree"));
    const RunSetup english = InLocale("C.UTF-8");

    const RunResult run = Run(arguments, english);

    EXPECT_EQ(run.exitCode, 2);
    // The folder itself could be counted, so empty output shows that the command line is checked
    // as a whole before any counting begins.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("ruvo-count: ") + GetParam().problem + "\nRun 'ruvo-count --help' for usage.\n");
    // access() gives 0 if the file exists. The case with both -o and --format must not leave a
    // report behind.
    EXPECT_NE(access(At("r.json").c_str(), F_OK), 0);
}

// `--s` is the start of both --summary and --sort, and the message lists the two. The options that
// clash with --diff come with two paths, tree and `b`, so that the clash is the only thing wrong.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownFormat", {"--format=yaml"}, "unknown format: yaml (csv, xls, txt, json or tsv)"},
        UsageCase{"AmbiguousAbbreviation", {"--s", "name"}, "ambiguous option: --s (--summary, --sort)"},
        UsageCase{"SortKey", {"--sort=size"}, "unknown sort key: size (name, source, comment, blank, total or ratio)"},
        UsageCase{"OutputAndFormat", {"-o", "r.json", "--format", "json"}, "-o and --format cannot be given together"},
        UsageCase{"LfForCp932", {"--format", "csv", "--lf"}, "--lf goes with --encoding utf-8"},
        UsageCase{"EncodingForTheTable", {"--encoding", "utf-8"},
                  "--encoding and --lf apply to csv, xls and txt reports only"},
        UsageCase{"SummaryForAReport", {"--summary", "--format", "txt"}, "--summary applies to the table and json only"},
        UsageCase{"NulWithoutList", {"-0"}, "-0 goes with --files-from"},
        UsageCase{"ValueForAFlag", {"--git=yes"}, "option --git takes no value"},
        UsageCase{"MissingValue", {"--exclude-dir"}, "option --exclude-dir needs a value"},
        UsageCase{"DiffOfOnePath", {"--diff"}, "--diff needs OLD and NEW, or one revision to compare with the work tree"},
        UsageCase{"DiffOfThreePaths", {"--diff", "b", "c"},
                  "--diff needs OLD and NEW, or one revision to compare with the work tree"},
        UsageCase{"DiffSorted", {"--diff", "b", "--sort", "name"}, "--sort cannot be used with --diff"},
        UsageCase{"DiffByName", {"--diff", "b", "--name"}, "--name cannot be used with --diff"},
        UsageCase{"DiffOfAList", {"--diff", "b", "--files-from", "-"}, "--files-from cannot be used with --diff"}),
    LabelOf<UsageCase>);

}  // namespace
}  // namespace ruvo
