#pragma once

#include <string_view>

namespace ruvo {

// Where a run's output goes, in parts as they are ready.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // False once the output has failed; nothing more need be written then.
    virtual bool Write(std::string_view bytes) = 0;
};

}  // namespace ruvo
