#pragma once

#include <functional>
#include <thread>

namespace ruvo {

// Starts a thread running `work`; throws (std::system_error, std::bad_alloc)
// when the system has no thread to give.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
std::thread StartThread(std::function<void()> work);

// Calls `startOne` up to `count` times, each to take one worker's buffers
// and start it, and returns how many did. Under a process or memory limit a
// start fails (std::system_error, std::bad_alloc): the starting ends there,
// never a worker, and those started (or the caller) do all the work.
unsigned StartUpTo(unsigned count, const std::function<void()>& startOne);

// The cores this machine has online.
unsigned OnlineCores();

}  // namespace ruvo
