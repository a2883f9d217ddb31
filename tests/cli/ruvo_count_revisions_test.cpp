// Runs ruvo-count --diff on revisions of a repository the test makes with
// git, and checks them against the folder comparison of their trees
// checked out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::RunCount;
using test::RunProgram;
using test::RunResult;
using test::RunSetup;
using test::PrintTo;

class Revisions : public ::testing::Test {
protected:
    // v1 and v2 of a repository: a file changed, one renamed, one deleted,
    // one added, a symbolic link that points elsewhere in v2, a script
    // known by its shebang, and a submodule.
    void SetUp() override
    {
        Git({"init", "-q", "-b", "main", At("lib")});
        Write("lib/l.c", "int l;\n");
        Git({"-C", At("lib"), "add", "-A"});
        Git({"-C", At("lib"), "commit", "-qm", "lib"});

        Git({"init", "-q", "-b", "main", At("repo")});
        Write("repo/a.c", "int a;\n/* one */\n");
        Write("repo/b.c", "int b;\nint bb;\n");
        Write("repo/gone.h", "int g; // g\n");
        Write("repo/sub/s.c", "int s;\n");
        Write("repo/tool", "#!/bin/sh\necho hi\n");
        Link("a.c", "repo/link.c");
        Git({"-C", At("repo"), "-c", "protocol.file.allow=always", "submodule", "add", "-q", At("lib"), "lib"});
        Commit("v1");
        Write("repo/a.c", "int a;\n/* two */\nint c;\n");
        Git({"-C", At("repo"), "mv", "b.c", "renamed.c"});
        Git({"-C", At("repo"), "rm", "-q", "gone.h"});
        Write("repo/sub/s.c", "int s;\n// more\n");
        Write("repo/added.cpp", "int n;\n");
        Write("repo/tool", "#!/bin/sh\necho hi\necho there\n");
        ASSERT_EQ(::unlink(At("repo/link.c").c_str()), 0);
        Link("sub/s.c", "repo/link.c");
        Commit("v2");
    }

    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    void Link(const std::string& target, const std::string& relative) const
    {
        ASSERT_EQ(::symlink(target.c_str(), At(relative).c_str()), 0);
    }
    void Commit(const std::string& tag) const
    {
        Git({"-C", At("repo"), "add", "-A"});
        Git({"-C", At("repo"), "commit", "-qm", tag});
        Git({"-C", At("repo"), "tag", tag});
    }
    // The tree of `tag` checked out into a folder of its own.
    std::string CheckedOut(const std::string& tag) const
    {
        Git({"-C", At("repo"), "worktree", "add", "-q", "--detach", At("out-" + tag), tag});
        return At("out-" + tag);
    }

    // Neither the user's nor the system's git settings, nor a repository
    // round the test's folder, apply to git or to ruvo-count.
    RunSetup Isolated(std::string directory = {}) const
    {
        RunSetup setup;
        setup.locale = "C";
        setup.directory = std::move(directory);
        setup.environment = {"HOME=" + temp_.Path(), "XDG_CONFIG_HOME=" + temp_.Path(), "GIT_CONFIG_NOSYSTEM=1",
                             "GIT_CEILING_DIRECTORIES=" + temp_.Path(), "GIT_AUTHOR_NAME=t", "GIT_AUTHOR_EMAIL=t@t",
                             "GIT_COMMITTER_NAME=t", "GIT_COMMITTER_EMAIL=t@t"};
        return setup;
    }
    void Git(const std::vector<std::string>& arguments) const
    {
        const RunResult run = RunProgram("/usr/bin/git", arguments, temp_.Path(), Isolated());
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    RunResult Count(const std::vector<std::string>& arguments, const std::string& directory) const
    {
        return RunCount(arguments, temp_.Path(), Isolated(directory));
    }

    test::TempFolder temp_;
};

TEST_F(Revisions, TwoTagsCompareAsTheFoldersOfTheirTreesCheckedOut)
{
    const std::string oldTree = CheckedOut("v1");
    const std::string newTree = CheckedOut("v2");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--summary"}, {"--rules", "compatible"}}) {
        std::vector<std::string> revisions = options;
        std::vector<std::string> folders = options;
        revisions.insert(revisions.end(), {"--diff", "v1", "v2"});
        folders.insert(folders.end(), {"--diff", oldTree, newTree});
        const RunResult compared = Count(revisions, At("repo"));
        const RunResult checkedOut = Count(folders, At("repo"));
        ASSERT_EQ(checkedOut.exitCode, 0) << checkedOut.err;
        EXPECT_EQ(compared.out, checkedOut.out) << compared.err;
        EXPECT_NE(compared.out.find("renamed.c"), std::string::npos);
        // A submodule is never passed over in silence.
        EXPECT_EQ(compared.exitCode, 1);
        EXPECT_EQ(compared.err,
                  "ruvo-count: v1/lib: submodule not counted\nruvo-count: v2/lib: submodule not counted\n");
    }
}

// Links inside the tree count as what they lead to there, through other
// links too; one to a folder is passed over as a folder search passes it;
// none is followed out of the tree, and one that leads nowhere is named.
TEST_F(Revisions, LinksAreResolvedInsideTheTreeOnly)
{
    Link("link.c", "repo/chain.c");
    Link("sub", "repo/folder.c");
    Link("../../outside.c", "repo/sub/out.c");
    Link("/etc/hostname.c", "repo/absolute.c");
    Link("nothing.c", "repo/gone.c");
    Commit("links");
    const RunResult run = Count({"--diff", "v2", "links"}, At("repo"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("  added  chain.c\n"), std::string::npos) << run.out;
    for (const char* passedOver : {"folder.c", "out.c", "absolute.c", "gone.c"}) {
        EXPECT_EQ(run.out.find(passedOver), std::string::npos) << passedOver << "\n" << run.out;
    }
    EXPECT_NE(run.err.find("links/absolute.c: symbolic link leads out of the revision: not followed\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("links/sub/out.c: symbolic link leads out of the revision: not followed\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("links/gone.c: "), std::string::npos) << run.err;
    // The checkout of the tree finds the same, as long as nothing lies outside it.
    EXPECT_EQ(Count({"--diff", CheckedOut("v2"), CheckedOut("links")}, At("repo")).out, run.out);
}

TEST_F(Revisions, ARevisionAloneComparesWithTheWorkTree)
{
    const RunResult tags = Count({"--diff", "v1", "v2"}, At("repo"));
    EXPECT_EQ(Count({"--diff", "v1"}, At("repo/sub")).out, tags.out);
    Write("repo/a.c", "int a;\n");
    const RunResult changed = Count({"--format", "json", "--diff", "v2"}, At("repo"));
    EXPECT_NE(changed.out.find("\"a.c\""), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("work tree"), std::string::npos) << changed.out;
}

TEST_F(Revisions, TheRepositoryCanBeNamedFromElsewhere)
{
    const RunResult inside = Count({"--diff", "v1", "v2"}, At("repo"));
    EXPECT_EQ(Count({"-C", At("repo/sub"), "--diff", "v1", "v2"}, temp_.Path()).out, inside.out);
    EXPECT_EQ(Count({"--git-dir", At("repo/.git"), "--diff", "v1", "v2:"}, temp_.Path()).out, inside.out);
}

// --git lists a submodule's files by its own repository, in their place;
// one not checked out is named.
TEST_F(Revisions, GitCountsTheFilesOfASubmoduleOrSaysItLeftItOut)
{
    const RunResult listed = Count({"--git", "--format", "csv", At("repo")}, At("repo"));
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(test::CsvNames(listed.out),
              (std::vector<std::string>{At("repo/a.c"), At("repo/added.cpp"), At("repo/lib/l.c"),
                                        At("repo/link.c"), At("repo/renamed.c"), At("repo/sub/s.c"),
                                        At("repo/tool")}));
    Git({"-C", At("repo"), "submodule", "deinit", "-q", "-f", "lib"});
    const RunResult left = Count({"--git", "--format", "csv", At("repo")}, At("repo"));
    EXPECT_EQ(left.exitCode, 1);
    EXPECT_EQ(left.err, "ruvo-count: " + At("repo/lib") + ": submodule not counted\n");
    EXPECT_EQ(test::CsvNames(left.out).size(), 6u);
}

// A tree that cannot be read is a failure, not a usage error, and says why.
TEST_F(Revisions, ATreeMissingFromTheObjectStoreIsNamedWithLibgit2sWords)
{
    const RunResult tree = RunProgram("/usr/bin/git", {"-C", At("repo"), "rev-parse", "v1^{tree}"}, temp_.Path(),
                                      Isolated());
    ASSERT_EQ(tree.exitCode, 0) << tree.err;
    const std::string id = tree.out.substr(0, 40);
    ASSERT_EQ(::unlink(At("repo/.git/objects/" + id.substr(0, 2) + "/" + id.substr(2)).c_str()), 0);
    const RunResult run = Count({"--diff", "v1:", "v2"}, At("repo"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ruvo-count: cannot read the git repository: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

struct ArgumentCase {
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;  // what stderr holds
};

class RevisionArguments : public Revisions, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(RevisionArguments, AreTakenByTheRulesOrRefusedWithTheReason)
{
    const ArgumentCase& c = GetParam();
    ASSERT_EQ(::mkdir(At("repo/v1").c_str(), 0700), 0);
    Write("repo/v1/a.c", "int a;\n/* one */\n");
    Git({"clone", "-q", "--bare", At("repo"), At("bare.git")});
    std::vector<std::string> arguments;
    // "@name" is a path below the test's folder.
    for (const std::string& argument : c.arguments) {
        arguments.push_back(argument.starts_with("@") ? At(argument.substr(1)) : argument);
    }
    const RunResult run = Count(arguments, At("repo"));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RevisionArguments,
    ::testing::Values(
        ArgumentCase{"AFolderThatIsAlsoARevision", {"--diff", "v1", "v2"}, 2,
                     "v1 names both a folder (or file) and a revision: write v1: for the revision or ./v1"},
        ArgumentCase{"TheRevisionWrittenWithItsColon", {"--diff", "v1:", "v2"}, 1, "submodule not counted"},
        ArgumentCase{"TheFolderWrittenAsAPath", {"--diff", "./v1", "v1:"}, 1, "v1:/lib: submodule not counted"},
        ArgumentCase{"AnUnknownRevision", {"--diff", "nosuch:", "v2"}, 2, "not a git revision: nosuch:"},
        ArgumentCase{"AnUnknownRevisionAlone", {"--diff", "nosuch"}, 2, "not a git revision: nosuch"},
        ArgumentCase{"NoRepository", {"-C", "@", "--diff", "v1"}, 2, "not in a git work tree"},
        ArgumentCase{"ABareRepositoryHasNoWorkTree", {"--git-dir", "@bare.git", "--diff", "v1"}, 2,
                     "a bare repository has no work tree"},
        ArgumentCase{"ABareRepositoryGivesItsRevisions", {"--git-dir", "@bare.git", "--diff", "v1:", "v2"}, 1,
                     "v2/lib: submodule not counted"},
        ArgumentCase{"RepositoryOptionsOnlyWithDiff", {"-C", "@repo", "@repo"}, 2, "-C and --git-dir go with --diff"}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.label; });

}  // namespace
}  // namespace ruvo
