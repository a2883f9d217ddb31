/*
 * Wraps thread creation and the core count; a start refused for want of resources becomes a
 * smaller count, not an error.
 */
#include "engine/worker_threads.h"

#include <unistd.h>

#include <new>
#include <system_error>
#include <utility>

namespace ruvo {

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

unsigned StartUpTo(unsigned count, const std::function<void()>& startOne)
{
    unsigned started = 0;
    try {
        // The count rises only after startOne returns, so a throw on the third call leaves 2.
        for (; started < count; ++started) startOne();
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return started;
}

unsigned OnlineCores()
{
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; callers still get at least 1.
    return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

}  // namespace ruvo
