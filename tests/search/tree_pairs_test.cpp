/*
 * Checks how two roots are paired into entries for a comparison: folders by the path below each
 * root, two files directly with each other. The tests write files into a temporary folder and go
 * through one helper, which returns the entries or nothing, and tells through its reference
 * arguments whether the search was complete and why a pairing failed.
 */
#include "search/tree_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

class TreePairsTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }

    std::optional<std::vector<DiffEntry>> Pair(const std::string& oldRoot, const std::string& newRoot,
                                               bool& complete, PairingProblem& problem) const
    {
        SearchRequest request;
        request.paths = {At(oldRoot), At(newRoot)};
        return PairTrees(
            request, [](const PlanNote& note) { return ToldNote{note.error.path, "note"}; },
            {[](const WalkItem&) {}, [](std::size_t) {}}, complete, problem);
    }

    test::TempFolder temp_;
};

// By path below both roots, in the order of a folder search: a folder's
// files at its name's place, a file on one side only has no path on the other.
TEST_F(TreePairsTest, PairsByPathInSearchOrder)
{
    temp_.Write("old/a.c", "");
    temp_.Write("old/sub/x.c", "");
    temp_.Write("old/gone.h", "");
    temp_.Write("new/a.c", "");
    temp_.Write("new/sub/x.c", "");
    temp_.Write("new/sub.c", "");
    temp_.Write("new/B.C", "");
    bool complete = true;
    PairingProblem problem;
    const auto entries = Pair("old", "new", complete, problem);
    // Ends the test when there are no entries, before they are dereferenced below.
    ASSERT_TRUE(entries);
    EXPECT_TRUE(complete);
    struct Expected {
        std::string path;
        std::string extension;
        bool old;
        bool added;
    };
    // sub/x.c comes before sub.c because the folder sorts as sub; comparing whole paths by byte
    // would swap them, as a dot is less than a slash. B.C keeps its case in the path but has its
    // extension in small letters.
    const std::vector<Expected> expected = {
        {"B.C", ".c", false, true}, {"a.c", ".c", true, true},   {"gone.h", ".h", true, false},
        {"sub/x.c", ".c", true, true}, {"sub.c", ".c", false, true},
    };
    // The loop indexes both lists with one counter, so the sizes have to match first.
    ASSERT_EQ(entries->size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const DiffEntry& entry = (*entries)[k];
        EXPECT_EQ(entry.path, expected[k].path);
        EXPECT_EQ(entry.extension, expected[k].extension);
        EXPECT_EQ(entry.pair.oldPath, expected[k].old ? At("old/" + expected[k].path) : "");
        EXPECT_EQ(entry.pair.newPath, expected[k].added ? At("new/" + expected[k].path) : "");
    }
}

TEST_F(TreePairsTest, RootsThatCannotBeComparedSayWhy)
{
    temp_.Write("folder/a.c", "");
    temp_.Write("file.c", "");
    bool complete = true;
    PairingProblem problem;
    EXPECT_FALSE(Pair("folder", "file.c", complete, problem));
    EXPECT_EQ(problem.kind, PairingProblem::Kind::KindsDiffer);
    EXPECT_FALSE(Pair("missing", "folder", complete, problem));
    EXPECT_EQ(problem.kind, PairingProblem::Kind::Unreachable);
    EXPECT_EQ(problem.error.path, At("missing"));
    // Two files make a single entry, here even with the same file on both sides.
    const auto files = Pair("file.c", "file.c", complete, problem);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 1u);
    EXPECT_EQ((*files)[0].pair.oldPath, At("file.c"));
}

}  // namespace
}  // namespace ruvo
