#pragma once

#include <functional>
#include <string_view>

#include "commands/wait_cursor.h"

namespace ruvo {

// What a run in the background (a count, a comparison) needs from the
// window it runs in.
class RunWindow : public virtual BusyWindow {
public:
    virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
    virtual void SetProgress(int position) = 0;  // 0..100
    // While a run is on, the commands that start or change something are
    // refused.
    virtual void SetCounting(bool counting) = 0;
    // Runs `step` on the window's own thread soon; called from any thread.
    virtual void Post(std::function<void()> step) = 0;
};

}  // namespace ruvo
