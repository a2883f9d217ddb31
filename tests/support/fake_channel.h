#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/instance_channel.h"

namespace ruvo::test {

// The channel between copies of the program, with the test as the other
// copy: what is sent is kept, and the test delivers what is received.
struct FakeChannel : InstanceChannel {
    bool reachable = true;
    std::vector<std::string> sent;
    std::function<void(const std::string&)> receive;

    void Listen(std::size_t, std::function<void(const std::string&)> onMessage) override
    {
        receive = std::move(onMessage);
    }
    bool Send(const std::string& message) override
    {
        sent.push_back(message);
        return reachable;
    }
};

}  // namespace ruvo::test
