#pragma once

#include <string_view>

namespace ruvo {

// Where a run's output goes, in parts as they are ready.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // False once the output has failed; nothing more need be written then.
    virtual bool Write(std::string_view bytes) = 0;
    // Bytes meant for the output were lost on the way (`errorNumber` says
    // why): the output fails as if writing it had, and is not completed.
    virtual void Fail(int errorNumber) = 0;
};

}  // namespace ruvo
