/*
 * Runs whole comparisons of two small trees on real threads and checks what the window is told.
 * The run posts its steps to RecordingWindow, and they take effect only when the test calls
 * RunPosted, so RunToEnd keeps calling it until the run says it has ended. Temporary folders
 * supply the trees. Tests that need a certain moment, such as a file vanishing after pairing or a
 * stop before any work, pass their own thread starter to the run.
 */
#include "commands/compare_run.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/posted_steps.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// A window whose thread is the test's.
struct RecordingWindow : CompareRunWindow {
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<int> progress;
    std::vector<bool> counting;
    std::vector<std::shared_ptr<const Comparison>> shown;
    int waitBegun = 0;
    int waitEnded = 0;

    void ShowMessage(std::string_view text, std::string_view caption) override { messages.emplace_back(text, caption); }
    void SetProgress(int position) override { progress.push_back(position); }
    void BeginWaitCursor() override { ++waitBegun; }
    void EndWaitCursor() override { ++waitEnded; }
    void SetCounting(bool on) override { counting.push_back(on); }
    // Steps are queued, not called, so the vectors above change on the test's thread when it runs
    // them.
    void Post(std::function<void()> step) override { steps.Post(std::move(step)); }
    void ShowComparison(std::shared_ptr<const Comparison> comparison) override { shown.push_back(std::move(comparison)); }

    test::PostedSteps steps;
};

// Starts threads as the system does, and calls `beforeComparing` on the
// second start: the first worker's, once the files are paired.
ThreadStarter StarterCalling(std::function<void()> beforeComparing, int& starts)
{
    // The first start sees 0 and the second sees 1. The callback runs before the worker's thread
    // is made, so what it does is finished by the time that worker begins. `starts` is held by
    // reference and must outlive the starter.
    return [beforeComparing = std::move(beforeComparing), &starts](std::function<void()> work) {
        if (starts++ == 1 && beforeComparing) beforeComparing();
        return std::thread(std::move(work));
    };
}

SearchRequest StandardSearch()
{
    SearchRequest search;
    search.rules = CountingRules::Standard;
    return search;
}

class CompareRunTest : public ::testing::Test {
protected:
    // One whole run, taken to its end as the window would; the trees
    // searched as `search` says.
    void RunToEnd(CompareRun& run, const std::string& oldRoot, const std::string& newRoot,
                  SearchRequest search = StandardSearch())
    {
        // An ASSERT that fails here leaves only this helper, not the test that called it. The
        // window's records must be empty on entry, because the checks expect exactly one switch
        // on, one switch off and one wait cursor. A test that runs twice clears them in between.
        run.Run({oldRoot, newRoot}, std::move(search));
        while (run.IsRunning()) ASSERT_TRUE(window_.steps.RunPosted()) << "the run never ended";
        EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
        EXPECT_EQ(window_.waitBegun, 1);
        EXPECT_EQ(window_.waitEnded, 1);
    }

    // Each test makes its run as a local, so the run is gone before the window and folder it uses.
    test::TempFolder temp_;
    RecordingWindow window_;
};

TEST_F(CompareRunTest, PairsTheTreesAndComparesEveryKindOfFile)
{
    // The pairs cover each outcome: two lines altered or added, a file on one side only, an equal
    // pair, and one that will vanish.
    temp_.Write("old/changed.c", "a;\n// c\nb;\n");
    temp_.Write("new/changed.c", "a;\n// d\nb;\nc;\n");
    temp_.Write("old/deleted.c", "a;\nb;\n");
    temp_.Write("new/added.h", "// x\ny;\n");
    temp_.Write("old/same.c", "s;\n");
    temp_.Write("new/same.c", "s;\n");
    temp_.Write("old/sub/lost.java", "x;\n");
    const std::string lost = temp_.Write("new/sub/lost.java", "x;\ny;\n");
    // Gone once paired: unreadable when it comes to be compared.
    int starts = 0;
    // The new side of the pair is deleted as the second thread starts, when the pair is already
    // listed but not yet read. Deleted any earlier, it would show up as a deleted file instead.
    CompareRun run(window_, 2, StarterCalling([&] { std::filesystem::remove(lost); }, starts));
    RunToEnd(run, temp_.Path() + "/old", temp_.Path() + "/new");

    ASSERT_EQ(window_.shown.size(), 1u);
    EXPECT_TRUE(window_.messages.empty());
    const Comparison& comparison = *window_.shown[0];
    EXPECT_EQ(comparison.roots.oldRoot, temp_.Path() + "/old");
    EXPECT_EQ(comparison.rules, CountingRules::Standard);
    struct Expected {
        const char* path;
        DiffStatus status;
        LineChanges changes;
    };
    // Changes are given as added, changed and deleted, each as source lines then comment lines. In
    // changed.c, c; is one added source line, and // c turned into // d is one changed comment,
    // hence {1, 0} and {0, 1}. The rows are matched by position, so the order by path is checked
    // as well.
    const Expected expected[] = {
        {"added.h", DiffStatus::Added, {{1, 1}, {}, {}}},
        {"changed.c", DiffStatus::Changed, {{1, 0}, {0, 1}, {}}},
        {"deleted.c", DiffStatus::Deleted, {{}, {}, {2, 0}}},
        {"same.c", DiffStatus::Unchanged, {}},
        {"sub/lost.java", DiffStatus::Unreadable, {}},
    };
    ASSERT_EQ(comparison.entries.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(expected[k].path);
        EXPECT_EQ(comparison.entries[k].path, expected[k].path);
        EXPECT_EQ(comparison.entries[k].diff.status, expected[k].status);
        EXPECT_EQ(comparison.entries[k].diff.changes, expected[k].changes);
    }
    // Entry 4 is sub/lost.java, and the error carries the full path of the side that could not be
    // read.
    EXPECT_EQ(comparison.entries[4].diff.error.path, lost);
    const ComparisonTotals totals(comparison.entries);
    // Five entries but four files: the unreadable pair is not in the totals, while the unchanged
    // one is. Added source lines are 1 from added.h and 1 from changed.c, hence the 2.
    EXPECT_EQ(totals.all.files, 4);
    EXPECT_EQ(totals.all.changes, (LineChanges{{2, 1}, {0, 1}, {2, 0}}));
    EXPECT_EQ(totals.byExtension.at(".c").files, 3);
    EXPECT_EQ(window_.progress.front(), 0);
    EXPECT_EQ(window_.progress.back(), 100);
}

// The trees are searched as a folder search would search them: what the
// exclusions leave out is in neither.
TEST_F(CompareRunTest, TheExclusionsOfTheSearchApplyToBothTrees)
{
    // The excluded files hold the name of their side, so they would differ between the trees and
    // be listed if either tree kept them.
    for (const char* side : {"old", "new"}) {
        temp_.Write(std::string(side) + "/a.c", std::string(side) == "old" ? "a;\n" : "a;\nb;\n");
        temp_.Write(std::string(side) + "/.git/hook.c", side);
        temp_.Write(std::string(side) + "/gen/g.c", side);
    }
    SearchRequest search = StandardSearch();
    // One exclusion goes by folder name and the other by a pattern on the path, and of three pairs
    // only a.c is left.
    search.excludeFolders = {".git"};
    search.excludeGlobs = {"gen/*"};
    CompareRun run(window_);
    RunToEnd(run, temp_.Path() + "/old", temp_.Path() + "/new", search);
    ASSERT_EQ(window_.shown.size(), 1u);
    ASSERT_EQ(window_.shown[0]->entries.size(), 1u);
    EXPECT_EQ(window_.shown[0]->entries[0].path, "a.c");
}

TEST_F(CompareRunTest, TwoFilesOfAKindNotCountedAreLeftOut)
{
    CompareRun run(window_);
    // The roots here are files, not folders. They are compared with each other although their
    // names differ, and the single entry stays in the list, marked as not counted.
    RunToEnd(run, temp_.Write("a.txt", "x\n"), temp_.Write("b.txt", "y\n"));
    ASSERT_EQ(window_.shown.size(), 1u);
    ASSERT_EQ(window_.shown[0]->entries.size(), 1u);
    EXPECT_EQ(window_.shown[0]->entries[0].diff.status, DiffStatus::NotCounted);
}

TEST_F(CompareRunTest, RootsThatCannotBeComparedAreNamedWithTheReason)
{
    const std::string folder = temp_.Path() + "/tree";
    temp_.Write("tree/a.c", "a;\n");
    const std::string file = temp_.Write("one.c", "a;\n");
    const std::string missing = temp_.Path() + "/missing";
    struct Case {
        const char* name;
        std::string oldRoot;
        std::string newRoot;
        std::vector<std::string> named;
    };
    // Each case lists the texts its one message must contain: the root at fault with its reason,
    // or both roots when a folder meets a file.
    const Case cases[] = {
        {"the old root missing", missing, folder, {missing, "見つかりません"}},
        {"the new root missing", folder, missing, {missing, "見つかりません"}},
        {"a folder against a file", folder, file, {std::string(kKindsDifferMessage), folder, file}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RunToEnd expects records of a single run, so they are emptied for each case. `shown` is
        // left alone, since it has to stay empty through all of them.
        window_.messages.clear();
        window_.counting.clear();
        window_.waitBegun = window_.waitEnded = 0;
        CompareRun run(window_);
        RunToEnd(run, c.oldRoot, c.newRoot);
        EXPECT_TRUE(window_.shown.empty());
        ASSERT_EQ(window_.messages.size(), 1u);
        for (const std::string& named : c.named) {
            EXPECT_NE(window_.messages[0].first.find(named), std::string::npos) << window_.messages[0].first;
        }
        EXPECT_EQ(window_.messages[0].second, kCompareErrorCaption);
    }
}

TEST_F(CompareRunTest, AStoppedRunEndsAtOnceAndShowsNothing)
{
    // Only the new tree exists so far. Had the run gone on, it would have had a missing old root
    // to report, so the check for no messages below means something.
    for (int k = 0; k < 200; ++k) temp_.Write("new/f" + std::to_string(k) + ".c", "x;\n// y\n");
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    // The run's own thread waits at the gate until the stop is on its way.
    int starts = 0;
    const ThreadStarter gated = [&](std::function<void()> work) {
        // Only the first start is held at the gate; later ones go straight through.
        if (starts++ != 0) return std::thread(std::move(work));
        return std::thread([&, work = std::move(work)] {
            std::unique_lock<std::mutex> guard(lock);
            // The predicate covers the case where the gate is opened before this thread begins to
            // wait: the notification is lost, but `open` is already true. The lock is given up
            // before the work, so it is not held for the length of the run.
            opened.wait(guard, [&] { return open; });
            guard.unlock();
            work();
        });
    };
    CompareRun run(window_, 4, gated);
    // With its thread held at the gate the run cannot finish early, so IsRunning is sure to be
    // true here.
    run.Run({temp_.Path() + "/old", temp_.Path() + "/new"}, StandardSearch());
    EXPECT_TRUE(run.IsRunning());
    EXPECT_EQ(window_.counting, std::vector<bool>{true});
    // The gate is opened from another thread because a Stop that waits for the run's thread would
    // never return if the opening came after it. Either may come first, and the checks hold both
    // ways.
    std::thread opener([&] {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        opened.notify_one();
    });
    run.Stop();
    opener.join();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(window_.counting, (std::vector<bool>{true, false}));
    EXPECT_EQ(window_.waitEnded, 1);
    // What the run posted before it stopped finds it ended.
    const std::size_t progressBefore = window_.progress.size();
    // Runs whatever is still queued, until 200 ms pass without a step.
    while (window_.steps.RunPosted(std::chrono::milliseconds(200))) {
    }
    EXPECT_TRUE(window_.shown.empty());
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(window_.progress.size(), progressBefore);
    EXPECT_EQ(window_.counting.size(), 2u);

    // And the next run goes as any would.
    temp_.Write("old/f0.c", "x;\n");
    // The old folder exists now, so this second run on the same object has two trees to compare.
    // The records are emptied because RunToEnd expects those of one run.
    window_.counting.clear();
    window_.waitBegun = window_.waitEnded = 0;
    RunToEnd(run, temp_.Path() + "/old", temp_.Path() + "/new");
}

TEST_F(CompareRunTest, WhatCouldNotBeListedIsNamedOnceTheComparisonIsShown)
{
    temp_.Write("old/a.c", "a;\n");
    temp_.Write("new/a.c", "a;\n");
    const std::string broken = temp_.Path() + "/new/broken.c";
    // A link to nowhere can be seen in the folder but not followed, so it goes into the message
    // and gets no entry.
    ASSERT_EQ(::symlink("/nowhere/at/all.c", broken.c_str()), 0);
    CompareRun run(window_);
    RunToEnd(run, temp_.Path() + "/old", temp_.Path() + "/new");
    ASSERT_EQ(window_.shown.size(), 1u);
    EXPECT_EQ(window_.shown[0]->entries.size(), 1u);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_TRUE(window_.messages[0].first.starts_with(kLeftOutMessage));
    EXPECT_NE(window_.messages[0].first.find(broken), std::string::npos);
}

TEST_F(CompareRunTest, WithoutAThreadToRunOnItSaysSoAndNeverRuns)
{
    // The return type has to be written out, as a body that only throws would be taken to return
    // void. The error is the one std::thread itself throws when the system has no thread to give.
    const ThreadStarter refuse = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    CompareRun run(window_, 4, refuse);
    run.Run({temp_.Path(), temp_.Path()}, StandardSearch());
    // The exception must not leave Run, and the window must not be told that counting began, since
    // nothing would follow to switch it off again.
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(window_.counting.empty());
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0].first, kNoThreadMessage);
}

}  // namespace
}  // namespace ruvo
