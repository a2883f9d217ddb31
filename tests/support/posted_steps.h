#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace ruvo::test {

// A window's event queue on the test's thread: what a run posts from any
// thread waits here until the test runs it.
class PostedSteps {
public:
    void Post(std::function<void()> step)
    {
        std::lock_guard<std::mutex> guard(lock_);
        posted_.push_back(std::move(step));
        arrived_.notify_one();
    }

    // Runs what was posted, waiting up to `wait` for a post when there is
    // none; false when nothing came.
    bool RunPosted(std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> guard(lock_);
        if (!arrived_.wait_for(guard, wait, [this] { return !posted_.empty(); })) return false;
        std::vector<std::function<void()>> steps = std::move(posted_);
        posted_.clear();
        guard.unlock();
        for (const auto& step : steps) step();
        return true;
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace ruvo::test
