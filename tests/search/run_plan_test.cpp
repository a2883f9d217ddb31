/*
 * Checks which files a search request leads to and in what order, using real files in a temporary
 * folder. A request becomes a plan, with a callback that turns each problem into a path and a
 * short word; the plan is then either collected into a list of files or walked item by item.
 * Collecting sets the notes ahead of the files, so the test of their places walks the plan itself.
 * The last test needs no files and looks at the number of jobs alone.
 */
#include "search/run_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// What the plan tells, in its place among the files: the kind of each note.
struct Seen {
    // Collect puts the notes in here too, in brackets and ahead of the files found.
    std::vector<std::string> files;
    std::vector<std::string> notes;  // "kind path"
};

std::string KindName(PlanNote::Kind kind)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point at a
    // kind added later.
    switch (kind) {
    case PlanNote::Kind::Unreachable: return "unreachable";
    case PlanNote::Kind::UnreadableList: return "list";
    case PlanNote::Kind::Git: return "git";
    case PlanNote::Kind::BrokenLink: return "link";
    case PlanNote::Kind::Submodule: return "submodule";
    case PlanNote::Kind::LinkOutOfTree: return "outside";
    }
    return "";
}

Seen Collect(SearchRequest request)
{
    Seen seen;
    RunPlan plan(std::move(request), [](const PlanNote& note) {
        // A git note has its path in the note itself, the other kinds have it in their error.
        const std::string& path = note.kind == PlanNote::Kind::Git ? note.path : note.error.path;
        return ToldNote{path, KindName(note.kind)};
    });
    std::vector<std::string> files;
    const bool complete = CollectFiles(plan, files,
                                       {[&](const WalkItem& item) {
                                            seen.files.push_back("(" + item.piece + " " + item.path + ")");
                                        },
                                        [](std::size_t) {}});
    // Added after the walk, so the notes stand first wherever they arose. The check below needs
    // this step done: the two sizes are equal only when no note was put in, and just then the
    // collection must call itself complete.
    for (const std::string& file : files) seen.files.push_back(file);
    EXPECT_EQ(complete, seen.files.size() == files.size());
    return seen;
}

class RunPlanTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    test::TempFolder temp_;
};

// Paths given come first, in their order, then each list's; a file named is
// taken whatever its extension, a folder is searched with the excludes, and
// what cannot be taken is a note at its place.
TEST_F(RunPlanTest, GivesThePathsThenTheListsWithNotesInTheirPlaces)
{
    temp_.Write("tree/a.c", "a;\n");
    temp_.Write("tree/gen/b.c", "b;\n");
    temp_.Write("tree/c.h", "c;\n");
    temp_.Write("notes.txt", "n\n");
    // The empty line between the two paths must give neither a file nor a note.
    temp_.Write("list", At("tree/c.h") + "\n\n" + At("missing.c") + "\n");
    SearchRequest request;
    request.paths = {At("notes.txt"), At("gone.c"), At("tree")};
    request.pathLists = {At("list"), At("no-list")};
    request.excludeFolders = {"gen"};

    RunPlan plan(request, [](const PlanNote& note) { return ToldNote{note.error.path, KindName(note.kind)}; });
    std::vector<std::string> order;
    WalkAndCount(
        plan.Places(), WalkSettingsOf(plan, false),
        [&](const WalkItem& item) {
            order.push_back(item.kind == WalkItem::Kind::Note ? item.piece + " " + item.path : item.path);
            return true;
        },
        [](std::size_t, std::size_t) {});
    // c.h is there twice, once from the tree and once from the list: a file reached in two ways is
    // given twice. The file in gen is missing because of the exclude.
    const std::vector<std::string> expected = {
        At("notes.txt"),        "unreachable " + At("gone.c"),    At("tree/a.c"), At("tree/c.h"),
        At("tree/c.h"),         "unreachable " + At("missing.c"), "list " + At("no-list"),
    };
    EXPECT_EQ(order, expected);
}

// With git asked for, the folder is not searched the ordinary way instead, so a.c does not appear.
// The temporary folder must lie outside a Git work tree for this to hold.
TEST_F(RunPlanTest, AFolderInNoWorkTreeIsAGitNoteAndNothingElse)
{
    temp_.Write("plain/a.c", "a;\n");
    SearchRequest request;
    request.paths = {At("plain")};
    request.git = true;
    const Seen seen = Collect(request);
    EXPECT_EQ(seen.files, (std::vector<std::string>{"(git " + At("plain") + ")"}));
}

TEST_F(RunPlanTest, TheRulesChooseWhatAFolderSearchFinds)
{
    temp_.Write("t/a.c", "");
    temp_.Write("t/b.cc", "");
    SearchRequest request;
    request.paths = {At("t")};
    EXPECT_EQ(Collect(request).files, (std::vector<std::string>{At("t/a.c"), At("t/b.cc")}));
    // The same request under the compatible rules drops b.cc, which the default rules take.
    request.rules = CountingRules::Compatible;
    EXPECT_EQ(Collect(request).files, (std::vector<std::string>{At("t/a.c")}));
}

// Each system's own folder, at the top and deeper down, and nothing that
// only looks like one.
class VersionControlFolder : public RunPlanTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(VersionControlFolder, IsLeftOutOfAFolderSearchUnlessAskedFor)
{
    const std::string name(GetParam());
    // The name with an x added is the near miss: for .git it is .gitx, which a match on the
    // beginning of the name would leave out as well.
    for (const std::string& file : {name + "/top.c", std::string("a.c"), "src/" + name + "/deep.c", name + "x/near.c"}) {
        temp_.Write("t/" + file, "x;\n");
    }
    SearchRequest request;
    request.paths = {At("t")};
    EXPECT_EQ(Collect(request).files, (std::vector<std::string>{At("t/" + name + "x/near.c"), At("t/a.c")}));
    request.includeVcs = true;
    EXPECT_EQ(Collect(request).files,
              (std::vector<std::string>{At("t/" + name + "/top.c"), At("t/" + name + "x/near.c"), At("t/a.c"),
                                        At("t/src/" + name + "/deep.c")}));
}

INSTANTIATE_TEST_SUITE_P(Names, VersionControlFolder, ::testing::ValuesIn(kVersionControlFolders),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // A GoogleTest name cannot hold a dot, so the first character is
                             // dropped; CVS has no dot and stays whole. Another folder name
                             // without a leading dot would need the same exception.
                             return info.param == "CVS" ? std::string("CVS") : std::string(info.param.substr(1));
                         });

TEST(JobsOfTest, OnePerCoreUnlessAskedAndNeverMoreThanTheCap)
{
    // Zero asks for the default, which then serves as the number of cores, so the test holds on
    // different machines.
    const unsigned cores = JobsOf(0);
    EXPECT_GE(cores, 1u);
    EXPECT_EQ(JobsOf(1), 1u);
    // This needs a request above the cap, so it holds only while the cap is at most 100000.
    EXPECT_EQ(JobsOf(100000), kMostJobsPerCore * cores);
}

}  // namespace
}  // namespace ruvo
