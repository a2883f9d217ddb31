#include "engine/worker_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/engine/limited_starter.h"

namespace ruvo {
namespace {

// However many threads the system gives, the workers that start and the
// calling thread do every item once, and no start is tried after a refusal.
TEST(StartUpToTest, EveryItemIsDoneOnceWhateverTheStartsGiven)
{
    constexpr unsigned kWorkers = 4;
    constexpr int kItems = 200;
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        int attempts = 0;
        const ThreadStarter start = LimitedStarter(c, attempts);
        std::vector<std::atomic<int>> done(kItems);
        std::atomic<int> next{0};
        const auto work = [&] {
            for (int k; (k = next++) < kItems;) ++done[k];
        };
        std::vector<std::thread> workers;
        const unsigned started = StartUpTo(kWorkers, [&] {
            workers.push_back(start(work));
        });
        EXPECT_EQ(started, std::min<unsigned>(kWorkers, static_cast<unsigned>(c.allowed)));
        EXPECT_EQ(workers.size(), started);
        EXPECT_EQ(attempts, static_cast<int>(std::min(kWorkers, started + 1)));
        work();
        for (std::thread& worker : workers) worker.join();
        for (int k = 0; k < kItems; ++k) EXPECT_EQ(done[k].load(), 1) << k;
    }
}

}  // namespace
}  // namespace ruvo
