/*
 * Runs a CountPool over a fixed list of files and checks that its owner receives the right result
 * for each, in list order, for every case in kStartCases. The fixture writes the files and keeps
 * their paths in table order, so one index means the same file in the table, the paths and the
 * results. The ready call only raises a counter and notifies; the test's own thread waits for it
 * and then takes results through IsReady and Result.
 */
#include "engine/count_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/engine/limited_starter.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

struct PoolFile {
    std::string name;
    const char* bytes;  // nullptr: the file is not there
    CountOutcome outcome;
    // The kinds need not add up to the total: the first line of a.c is both source and comment, so
    // 2 + 1 + 1 stands beside 3 lines.
    std::int64_t source, comment, blank, total;
};

const std::vector<PoolFile>& Files()
{
    static const std::vector<PoolFile> files = {
        {"a.c", "int a; // a\n\nint b;\n", CountOutcome::Counted, 2, 1, 1, 3},
        {"notes.txt", "\ntext\n", CountOutcome::Rejected, 0, 0, 1, 2},  // up to its first non-blank line
        {"missing.c", nullptr, CountOutcome::Unreadable, 0, 0, 0, 0},
        {"page.html", "<p>\n<!-- c -->\n", CountOutcome::Counted, 1, 1, 0, 2},
        {"e.c", "", CountOutcome::Counted, 0, 0, 0, 0},
        {"f.java", "/*\n*/\nx;\n", CountOutcome::Counted, 1, 2, 0, 3},
        {"g.h", "  \n\n", CountOutcome::Counted, 0, 0, 2, 2},
        {"h.cpp", "x; /* c */\n", CountOutcome::Counted, 1, 1, 0, 1},
    };
    return files;
}

class CountPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const PoolFile& file : Files()) {
            paths_.push_back(file.bytes != nullptr ? folder_.Write(file.name, file.bytes)
                                                   : folder_.Path() + "/" + file.name);
        }
    }

    void ExpectResults(const std::vector<CountedFile>& results) const
    {
        // Stops this helper before the loop could index past the end of Files().
        ASSERT_EQ(results.size(), Files().size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            const PoolFile& file = Files()[i];
            SCOPED_TRACE(file.name);
            EXPECT_EQ(results[i].outcome, file.outcome);
            EXPECT_EQ(results[i].sourceLines, file.source);
            EXPECT_EQ(results[i].commentLines, file.comment);
            EXPECT_EQ(results[i].blankLines, file.blank);
            EXPECT_EQ(results[i].totalLines, file.total);
            EXPECT_EQ(results[i].error.path, file.outcome == CountOutcome::Unreadable ? paths_[i] : "");
        }
    }

    test::TempFolder folder_;
    std::vector<std::string> paths_;
};

// The window's way: it asks for results only on its own thread, when a
// ready call has reached it, and takes those ready in list order.
TEST_F(CountPoolTest, AnOwnerThatAsksOnlyWhenCalledGetsEveryResultWhateverThreadsStart)
{
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        // These locals are declared before the pool and so destroyed after it, since the ready
        // call refers to them.
        std::mutex lock;
        std::condition_variable arrived;
        int calls = 0;
        int attempts = 0;
        CountPool pool(
            paths_, 4, CountingRules::Compatible,
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                ++calls;
                arrived.notify_one();
            },
            LimitedStarter(c, attempts));
        std::vector<CountedFile> results;
        while (results.size() < pool.Size()) {
            {
                std::unique_lock<std::mutex> guard(lock);
                // The predicate catches a call made before the wait began. The time limit turns a
                // lost call into a failure instead of a hang.
                ASSERT_TRUE(arrived.wait_for(guard, std::chrono::seconds(10), [&] { return calls > 0; }))
                    << "no call came after " << results.size() << " results";
                // Cleared before the results are asked for, so that a call arriving during the
                // loop below still wakes the next wait.
                calls = 0;
            }
            while (results.size() < pool.Size() && pool.IsReady(results.size())) {
                results.push_back(pool.Result(results.size()));
            }
        }
        ExpectResults(results);
    }
}

}  // namespace
}  // namespace ruvo
