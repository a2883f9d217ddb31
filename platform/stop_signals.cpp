/*
 * Keeps one path for a signal handler to unlink. The constructor claims the slot by moving kFree
 * to kFilling, copies the path, then publishes kKept with a release store; the handler's acquire
 * load pairs with it, so a half-copied path is not used. The destructor of the object that holds
 * the slot frees it.
 */
#include "platform/stop_signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace ruvo {

namespace {

enum KeptState : int { kFree, kFilling, kKept };

std::atomic<int> keptState{kFree};
char keptPath[PATH_MAX];
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

void RemoveKeptFileAndStop(int signalNumber)
{
    if (keptState.load(std::memory_order_acquire) == kKept) unlink(keptPath);
    // SA_RESETHAND has put the default action back, and the signal stays
    // blocked until this returns: then it ends the process as it would have.
    raise(signalNumber);
}

}  // namespace

RemovedOnStop::RemovedOnStop(const std::string& path)
{
    int expected = kFree;
    // The size test leaves room for the ending null. Losing the exchange leaves kept_ false, so
    // this object's destructor does not free a slot that another one holds.
    if (path.size() >= sizeof keptPath || !keptState.compare_exchange_strong(expected, kFilling)) return;
    std::memcpy(keptPath, path.c_str(), path.size() + 1);
    keptState.store(kKept, std::memory_order_release);
    kept_ = true;
}

RemovedOnStop::~RemovedOnStop()
{
    if (kept_) keptState.store(kFree, std::memory_order_release);
}

void RemoveKeptFileOnStopSignals()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        // A null new action only reads the present one, before anything is replaced.
        if (sigaction(signalNumber, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = RemoveKeptFileAndStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace ruvo
