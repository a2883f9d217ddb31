#pragma once

#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/worker_threads.h"

namespace ruvo {

enum class StartFailure { SystemError, NoMemory };

struct StartCase {
    const char* name;
    int allowed;  // starts that succeed before every later one fails
    StartFailure failure;
};

inline const std::vector<StartCase> kStartCases = {
    {"every start", 1000, StartFailure::SystemError},
    {"the second start fails", 1, StartFailure::SystemError},
    {"no memory for the second thread", 1, StartFailure::NoMemory},
    {"not one start", 0, StartFailure::SystemError},
    {"no memory for any thread", 0, StartFailure::NoMemory},
};

// Starts threads as the system does under a process or memory limit.
inline ThreadStarter LimitedStarter(const StartCase& c, int& attempts)
{
    return [c, &attempts](std::function<void()> work) {
        if (attempts++ >= c.allowed) {
            if (c.failure == StartFailure::NoMemory) throw std::bad_alloc();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(work));
    };
}

}  // namespace ruvo
