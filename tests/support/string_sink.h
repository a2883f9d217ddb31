#pragma once

#include <string>
#include <string_view>

#include "results/output_sink.h"

namespace ruvo {

// Output kept in memory, to be compared whole.
class StringSink : public OutputSink {
public:
    bool Write(std::string_view bytes) override
    {
        bytes_ += bytes;
        return true;
    }
    void Fail(int errorNumber) override { failure_ = errorNumber; }
    const std::string& Bytes() const { return bytes_; }
    int Failure() const { return failure_; }

private:
    std::string bytes_;
    int failure_ = 0;
};

}  // namespace ruvo
