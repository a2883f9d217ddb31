#pragma once

#include <string>
#include <string_view>

#include "cli/output_sink.h"

namespace ruvo {

// Output kept in memory, to be compared whole.
class StringSink : public OutputSink {
public:
    bool Write(std::string_view bytes) override
    {
        bytes_ += bytes;
        return true;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace ruvo
