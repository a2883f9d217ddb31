#pragma once

namespace ruvo {

// A window that can show that it is busy.
class BusyWindow {
public:
    virtual ~BusyWindow() = default;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// Shows the wait cursor for its own lifetime, however the work ends.
class WaitCursor {
public:
    explicit WaitCursor(BusyWindow& window) : window_(window) { window_.BeginWaitCursor(); }
    ~WaitCursor() { window_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    BusyWindow& window_;
};

}  // namespace ruvo
