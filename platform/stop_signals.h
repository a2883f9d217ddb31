#pragma once

#include <string>

namespace ruvo {

// A named file that SIGINT, SIGTERM or SIGHUP should not leave behind: the
// temporary file of a replacement, from its making to its rename. Its path
// is kept in a fixed buffer that a signal handler may read. One file is
// kept at a time; a second one while it is (or a path that does not fit)
// is not, which only a process saving on several threads at once meets.
class RemovedOnStop {
public:
    explicit RemovedOnStop(const std::string& path);
    ~RemovedOnStop();
    RemovedOnStop(const RemovedOnStop&) = delete;
    RemovedOnStop& operator=(const RemovedOnStop&) = delete;

private:
    bool kept_ = false;
};

// From now on those signals remove the kept file, then end the process as
// they would have. A signal ignored from the start (nohup) stays ignored.
void RemoveKeptFileOnStopSignals();

}  // namespace ruvo
